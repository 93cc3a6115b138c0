// The declarative layer between Python and C++ functions.
//
// A Python class is a C++ struct naming its wire node type and its methods:
//
//   struct FloatConstant {
//     using Node = wire::DoubleConstant;
//     static constexpr const char* name = "FloatConstant";
//     static inline PyTypeObject* type;
//     static Members members();
//   };
//
// and each method is one line that names a C++ function, its Python name and
// its parameters:
//
//   static_method<literal, "Literal">("literal")
//   method<FloatConstant, derivative, "derivative">("time_unit", "negative_values_configuration")
//
// The parameter types of the C++ function choose the conversions (Convert<T>
// below and in coercion.hpp); its return type chooses the result. Argument
// parsing, conversion, exception notes, C++ exceptions, the text signature
// and the line of the type stub all come from the declaration. A function
// may be bound under several names: each binding keeps its own signature.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "objects/node.hpp"
#include "objects/type_description.hpp"
#include "objects/unknown_parts.hpp"
#include "python/binding/python.hpp"
#include "python/binding/stub.hpp"

namespace py {

// --- instances ---------------------------------------------------------------

// A record that an instance holds itself, outside any node (a RangeMap, a
// request): what this version does not know of it is kept beside it, as the
// parts of a root record (objects/unknown_parts.hpp).
template <class Node>
concept root_record = !std::is_base_of_v<wire::Handle, Node> && requires { wire::Described<Node>::value; };

template <class Node>
struct RootParts {};

template <root_record Node>
struct RootParts<Node> {
  std::shared_ptr<const wire::ExtraParts> parts;  // null when there are none
};

template <class Node>
struct Object {
  PyObject_HEAD Node node;
  [[no_unique_address]] RootParts<Node> root;
};

// The node held by an instance of class C (the caller knows the type).
template <class C>
const typename C::Node& node_of(PyObject* instance) {
  return reinterpret_cast<Object<typename C::Node>*>(instance)->node;
}

template <class C>
bool is_instance(PyObject* object) {
  return Py_TYPE(object) == C::type;
}

// The memory of released instances of one size, kept for the next instances
// (of any class of that size): an operator's result, released soon after,
// then costs the interpreter's allocator nothing. At most a few dozen blocks;
// used under the interpreter lock, which every allocation and release of an
// instance holds.
template <size_t size>
struct InstanceMemory {
#ifdef COMPUTE_ADDRESS_SANITIZER
  static constexpr uint32_t kept = 0;  // AddressSanitizer sees every release
#else
  static constexpr uint32_t kept = 64;
#endif
  struct Block {
    Block* next;
  };
  static inline Block* first = nullptr;
  static inline uint32_t count = 0;

  static void* take() {
    if (Block* block = first) {
      first = block->next;
      --count;
      return block;
    }
    return PyObject_Malloc(size);
  }
  static void give_back(void* memory) {
    if (count == kept) return PyObject_Free(memory);
    auto* block = static_cast<Block*>(memory);
    block->next = first;
    first = block;
    ++count;
  }
};

// The parts of the root record of an instance of class C; null for a class
// that holds a node, or when there are none.
template <class C>
const wire::ExtraParts* root_parts_of(PyObject* instance) {
  if constexpr (root_record<typename C::Node>) {
    return reinterpret_cast<Object<typename C::Node>*>(instance)->root.parts.get();
  } else {
    return nullptr;
  }
}

// A new instance of class C holding `node` (and the parts of its root).
template <class C>
PyObject* wrap(typename C::Node node, RootParts<typename C::Node> root = {}) {
  using Layout = Object<typename C::Node>;
  void* memory = InstanceMemory<sizeof(Layout)>::take();
  if (!memory) return PyErr_NoMemory();
  auto* object = reinterpret_cast<Layout*>(PyObject_Init(static_cast<PyObject*>(memory), C::type));
  new (&object->node) typename C::Node(std::move(node));
  new (&object->root) RootParts<typename C::Node>(std::move(root));
  return reinterpret_cast<PyObject*>(object);
}

template <class C>
void deallocate(PyObject* self) {
  using Layout = Object<typename C::Node>;
  PyTypeObject* type = Py_TYPE(self);
  auto* object = reinterpret_cast<Layout*>(self);
  std::destroy_at(&object->root);
  std::destroy_at(&object->node);
  InstanceMemory<sizeof(Layout)>::give_back(self);
  Py_DECREF(type);
}

// As a parameter: "class C" (exactly an instance of C); as a result: a new
// instance of C.
template <class C>
struct Instance {
  typename C::Node node;
  [[no_unique_address]] RootParts<typename C::Node> root;
};

// --- conversions -------------------------------------------------------------

// One kind of value that a parameter accepts: its name ("int", "number",
// "NumericSeries"), whether the documentation writes it as code (a class),
// a remark that the documentation adds after it, and its plural when adding
// "s" does not make it.
struct Kind {
  const char* name;
  bool code = false;
  const char* remark = "";
  const char* plural = nullptr;
};

// "a" or "an", for the word that follows.
const char* indefinite_article(std::string_view word);

// "a `NumericSeries`, a number (remark) or a `FloatConstant`" for the
// documentation, or without backquotes and remarks for the notes of errors.
std::string describe_kinds(const Kind* kinds, size_t count, bool documentation);
// "NumericSeries, numbers or FloatConstants".
std::string plural_kinds(const Kind* kinds, size_t count);

// Convert<T>::from(object, out) converts one argument, or sets a Python
// error and returns false; Convert<T>::annotation(stub) is its type in the
// stub. What it accepts is either a list of kinds, Convert<T>::accepted, or
// for a composite conversion Convert<T>::kinds() (for the documentation),
// accepts() and plural() (plain words, for the notes of errors); see
// kinds_of, accepts_of and plural_of. A conversion may also declare
// explain_failure(), which adds notes after the parameter's own.
template <class T>
struct Convert;

template <class T>
std::string kinds_of() {
  if constexpr (requires { Convert<T>::accepted; }) {
    return describe_kinds(Convert<T>::accepted, std::size(Convert<T>::accepted), true);
  } else {
    return Convert<T>::kinds();
  }
}

template <class T>
std::string accepts_of() {
  if constexpr (requires { Convert<T>::accepted; }) {
    return describe_kinds(Convert<T>::accepted, std::size(Convert<T>::accepted), false);
  } else {
    return Convert<T>::accepts();
  }
}

template <class T>
std::string plural_of() {
  if constexpr (requires { Convert<T>::accepted; }) {
    return plural_kinds(Convert<T>::accepted, std::size(Convert<T>::accepted));
  } else if constexpr (requires { Convert<T>::plural(); }) {
    return Convert<T>::plural();
  } else {
    return "items that are each " + Convert<T>::accepts();
  }
}

// The item of a collection whose conversion failed, and where it sits ("at
// index 3", "at key 'x'"): what the note of a parameter names as given. A
// collection's conversion tells it through `failed_item`, which each
// parameter's conversion points at its own record (one per thread: a
// conversion may run Python code that lets other threads in).
struct FailedItem {
  Ref item;
  std::string place;
};

// Trivially destructible and in the initial-exec model: nothing to set up
// or tear down per thread, so no allocation that could fail.
inline thread_local FailedItem* failed_item [[gnu::tls_model("initial-exec")]] = nullptr;

// Points `failed_item` at a parameter's record while it lives, and back at
// the outer one (of a call made while converting) after, even when a C++
// exception passes.
class FailedItemScope {
 public:
  explicit FailedItemScope(FailedItem& record) : outer_(std::exchange(failed_item, &record)) {}
  FailedItemScope(const FailedItemScope&) = delete;
  FailedItemScope& operator=(const FailedItemScope&) = delete;
  ~FailedItemScope() { failed_item = outer_; }

 private:
  FailedItem* outer_;
};

// Tells the parameter's record that `item` failed at `place`.
void tell_failed_item(PyObject* item, std::string place);

// Adds "'<parameter>' accepts <accepts>; got <what>" to a TypeError or
// OverflowError being raised, and for an unfinished builder given where
// something else is expected, what finishes it.
[[gnu::cold]] void note_accepted(const char* parameter, const std::string& accepts, PyObject* given,
                                 const FailedItem& failed);

// The finishing methods of the builder class of `object`; empty when it is
// no builder. Defined with the module's registry.
std::vector<std::string> builder_finishers(PyObject* object);

template <class C>
struct Convert<Instance<C>> {
  static constexpr Kind accepted[] = {{C::name, true}};
  static std::string annotation(Stub&) { return C::name; }
  static bool from(PyObject* object, Instance<C>& out) {
    if (!is_instance<C>(object)) {
      set_cast_error(object, C::name);
      return false;
    }
    out.node = node_of<C>(object);
    out.root = reinterpret_cast<Object<typename C::Node>*>(object)->root;
    return true;
  }
};

// A parameter shown with "=None": absent when omitted or None.
template <class T>
struct Convert<std::optional<T>> {
  static std::string annotation(Stub& stub) { return Convert<T>::annotation(stub) + " | None"; }
  static std::string kinds() { return kinds_of<T>() + ", or None"; }
  static std::string accepts() { return accepts_of<T>() + ", or None"; }
  static std::string plural() { return plural_of<T>() + " or None"; }
  static bool from(PyObject* object, std::optional<T>& out) {
    if (object == Py_None) return true;
    return Convert<T>::from(object, out.emplace());
  }
  static void explain_failure()
    requires requires { Convert<T>::explain_failure(); }
  {
    Convert<T>::explain_failure();
  }
};

// A parameter shown with "=<fallback>", which it takes when omitted. T is
// a value that Convert<T> reads directly and writes with Convert<T>::literal
// (an integer, an option); None is not accepted.
template <class T, auto fallback>
struct Default {
  T value = fallback;
};

template <class T, auto fallback>
struct Convert<Default<T, fallback>> {
  static std::string annotation(Stub& stub) { return Convert<T>::annotation(stub); }
  static std::string kinds() { return kinds_of<T>(); }
  static std::string accepts() { return accepts_of<T>(); }
  static std::string plural() { return plural_of<T>(); }
  static bool from(PyObject* object, Default<T, fallback>& out) { return Convert<T>::from(object, out.value); }
  static void explain_failure()
    requires requires { Convert<T>::explain_failure(); }
  {
    Convert<T>::explain_failure();
  }
};

// The text after "=" of a parameter that may be omitted; empty for a
// required one. Convert<T>::literal(value) writes a default value.
template <class T>
struct DefaultText {
  static std::string text() { return ""; }
};
template <class T>
struct DefaultText<std::optional<T>> {
  static std::string text() { return "None"; }
};
template <class T, auto fallback>
struct DefaultText<Default<T, fallback>> {
  static std::string text() { return Convert<T>::literal(fallback); }
};

// How a bound C++ function's parameter of type P is taken from Python:
// Parameter<P>::Input is converted from the argument, and
// Parameter<P>::take(input) gives the P once every argument is converted.
// By default P is its own input; coercion.hpp maps the node types.
template <class P>
struct Parameter {
  using Input = P;
  static P take(P&& input) { return std::move(input); }
};

// --- results -----------------------------------------------------------------

template <class R>
struct Result;

template <class C>
struct Result<Instance<C>> {
  static std::string annotation(Stub&) { return C::name; }
  static PyObject* to_python(Instance<C>&& result) { return wrap<C>(std::move(result.node), std::move(result.root)); }
};

// A new reference, or nullptr with an error set.
template <>
struct Result<PyObject*> {
  static PyObject* to_python(PyObject* result) { return result; }
};

// --- calls -------------------------------------------------------------------

// Runs `body` (which returns a new reference or nullptr), turning a C++
// exception into the matching Python one.
template <class Body>
PyObject* guarded(Body&& body) {
  enter_module();
  try {
    return body();
  } catch (const std::exception&) {
    set_error_from_exception();
    return nullptr;
  }
}

// A name given as a template argument: the Python name of a binding.
template <size_t N>
struct Name {
  char text[N];
  consteval Name(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Matches positional and keyword arguments to parameters; `slots` receives a
// borrowed reference per parameter, nullptr when omitted.
bool parse_arguments(const Signature& signature, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                     PyObject** slots);

template <class T>
inline constexpr bool parses_option_text = requires { Convert<T>::explain_failure(); };

template <class T>
std::string annotation_of(Stub& stub) {
  return Convert<T>::annotation(stub);
}

template <class R>
std::string result_annotation(Stub& stub) {
  return Result<R>::annotation(stub);
}

// A method of a class (or a module function): its definition, either the
// signature of a binding or the stub line of a method the layer writes, and
// its documentation.
struct Method {
  PyMethodDef definition;
  const Signature* signature = nullptr;
  std::string stub;  // for a method without a signature: "def name(...) -> result"
  Doc documentation;

  Method doc(Doc text) && {
    documentation = std::move(text);
    return std::move(*this);
  }
};

// The binding of F under the name `name`; F takes the node of a `Receiver`
// instance first when Receiver is not void.
template <auto F, class Receiver, Name name, class = decltype(F)>
struct Bound;

template <auto F, class Receiver, Name name, class R, class... A>
struct Bound<F, Receiver, name, R (*)(A...)> {
  static constexpr bool is_method = !std::is_void_v<Receiver>;
  static constexpr size_t arity = sizeof...(A) - (is_method ? 1 : 0);

  static inline Signature signature;

  static PyObject* call(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    enter_module();
    std::array<PyObject*, arity + 1> slots{};
    if (!parse_arguments(signature, args, nargs, kwnames, slots.data())) return nullptr;
    return invoke(self, slots.data(), std::make_index_sequence<arity>());
  }

 private:
  template <size_t I>
  using Taken = std::decay_t<std::tuple_element_t<I + (is_method ? 1 : 0), std::tuple<A...>>>;
  template <size_t I>
  using Argument = typename Parameter<Taken<I>>::Input;

  template <size_t... I>
  static PyObject* invoke(PyObject* self, PyObject** slots, std::index_sequence<I...>) {
    try {
      std::tuple<Argument<I>...> arguments;
      if (!(convert<I>(slots[I], std::get<I>(arguments)) && ...)) return nullptr;
      // Taken in parameter order (a braced list keeps it), after every
      // conversion: taking may throw, as for an integer literal out of range.
      std::tuple<Taken<I>...> taken{Parameter<Taken<I>>::take(std::move(std::get<I>(arguments)))...};
      if constexpr (is_method) {
        return Result<R>::to_python(F(node_of<Receiver>(self), std::move(std::get<I>(taken))...));
      } else {
        return Result<R>::to_python(F(std::move(std::get<I>(taken))...));
      }
    } catch (const std::exception&) {
      set_error_from_exception();
      return nullptr;
    }
  }

  template <size_t I, class T>
  static bool convert(PyObject* object, T& out) {
    if (!object) return true;  // an omitted parameter keeps its default
    FailedItem failed;
    {
      FailedItemScope scope(failed);
      if (Convert<T>::from(object, out)) return true;
    }
    note_parameter(signature.parameters[I]);
    if constexpr (requires { Convert<T>::explain_failure(); }) Convert<T>::explain_failure();
    note_accepted(signature.parameters[I], accepts_of<T>(), object, failed);
    return false;
  }

 public:
  template <class... Names>
  static Method define(Callable callable, int flags, Names... names) {
    static_assert(sizeof...(Names) == arity, "one name per parameter");
    auto [defaults, annotations, kinds] = [&]<size_t... I>(std::index_sequence<I...>) {
      return std::tuple{std::vector<std::string>{DefaultText<Argument<I>>::text()...},
                        std::vector<Annotate>{annotation_of<Argument<I>>...},
                        std::vector<Describe>{kinds_of<Argument<I>>...}};
    }(std::make_index_sequence<arity>());
    signature = Signature(name.text, {names...}, std::move(defaults), callable, std::move(annotations),
                          std::move(kinds), result_annotation<R>);
    signature.parses_option_text = [&]<size_t... I>(std::index_sequence<I...>) {
      return (parses_option_text<Argument<I>> || ... || false);
    }(std::make_index_sequence<arity>());
    return {{name.text, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(call)),
             METH_FASTCALL | METH_KEYWORDS | flags, signature.doc.c_str()},
            &signature};
  }
};

// A module function.
template <auto F, Name name, class... Names>
Method function(Names... names) {
  return Bound<F, void, name>::define(Callable::function, 0, names...);
}

// A static method of a class.
template <auto F, Name name, class... Names>
Method static_method(Names... names) {
  return Bound<F, void, name>::define(Callable::static_method, METH_STATIC, names...);
}

// An instance method of class C; F receives the node of `self` first.
template <class C, auto F, Name name, class... Names>
Method method(Names... names) {
  return Bound<F, C, name>::define(Callable::method, 0, names...);
}

// Calls a vectorcall-style function with tuple and dict arguments.
PyObject* call_with_tuple(PyObject* (*call)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*), PyObject* args,
                          PyObject* kwargs);

// A class called like a function: F builds the instance. Gives the Py_tp_new
// slot and the signature, whose text is the class docstring.
struct Constructor {
  PyType_Slot slot;
  const Signature* signature;
  Doc documentation;

  Constructor doc(Doc text) && {
    documentation = std::move(text);
    return std::move(*this);
  }
};

template <auto F, Name name, class... Names>
Constructor constructor(Names... names) {
  using Binding = Bound<F, void, name>;
  Binding::define(Callable::constructor, 0, names...);
  newfunc make = [](PyTypeObject*, PyObject* args, PyObject* kwargs) {
    return call_with_tuple(Binding::call, args, kwargs);
  };
  return {{Py_tp_new, reinterpret_cast<void*>(make)}, &Binding::signature};
}

// An operator or other slot of a class, with the stub lines it gives: the
// slot number names the methods, the operand and result their annotations.
struct Slot {
  PyType_Slot slot;
  Annotate operand = nullptr;
  Annotate result = nullptr;
  std::vector<Doc> documentation;  // one per method the slot gives, in order

  Slot doc(std::vector<Doc> texts) && {
    documentation = std::move(texts);
    return std::move(*this);
  }
};

template <class Operand, class R>
Slot operator_slot(int number, void* function) {
  return {{number, function}, annotation_of<Operand>, result_annotation<R>};
}

// A slot whose stub lines need no annotation (__hash__, __bool__, __neg__ of
// the class itself).
inline Slot plain_slot(int number, void* function) { return {{number, function}}; }

}  // namespace py
