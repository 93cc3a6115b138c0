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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "objects/json_decoding.hpp"
#include "objects/type_description.hpp"
#include "objects/variables.hpp"
#include "python/python.hpp"

namespace py {

// --- instances ---------------------------------------------------------------

template <class Node>
struct Object {
  PyObject_HEAD
  Node node;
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

// A new instance of class C holding `node`.
template <class C>
PyObject* wrap(typename C::Node node) {
  auto* object = PyObject_New(Object<typename C::Node>, C::type);
  if (!object) return nullptr;
  new (&object->node) typename C::Node(std::move(node));
  return reinterpret_cast<PyObject*>(object);
}

template <class C>
void deallocate(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  std::destroy_at(&reinterpret_cast<Object<typename C::Node>*>(self)->node);
  PyObject_Free(self);
  Py_DECREF(type);
}

// As a parameter: "class C" (exactly an instance of C); as a result: a new
// instance of C.
template <class C>
struct Instance {
  typename C::Node node;
};

// --- type stubs --------------------------------------------------------------

// What the type stub is written with: the type aliases that annotations
// name, each defined once in the order first used, and the methods that
// finish each builder class.
class Stub {
 public:
  // `name`, defined as `definition` (with a comment line when not empty).
  std::string use(std::string name, const std::string& definition, const char* comment = "");
  std::string aliases() const;

  // The instance methods of the class named `builder`, when its name ends
  // with "Builder": what finishes it, for the documentation of results.
  std::vector<std::string>& finishers(const std::string& builder) { return finishers_[builder]; }

 private:
  std::vector<std::string> names_;
  std::string aliases_;
  std::map<std::string, std::vector<std::string>> finishers_;
};

// The annotation of a parameter or result, in the stub.
using Annotate = std::string (*)(Stub& stub);
// What a parameter accepts, in words, for the documentation.
using Describe = std::string (*)();

// The documentation of a class, method or function, written beside its
// declaration and carried into the stub's docstrings. Only the prose is
// written by hand: what the declaration knows (the accepted kinds of each
// parameter, option texts, defaults, the result and what finishes a builder)
// is added when the stub is written.
struct Doc {
  std::string summary;
  std::string details;
  std::string example;                  // Python code that runs
  std::vector<std::string> parameters;  // the prose of each parameter, in order
  std::string returns;                  // when there is more to say than the result's class
  std::string raises;                   // lines "Error: when ..."
  std::string tag;                      // the wire tag of the node written, when the builder fixes it
};

// --- conversions -------------------------------------------------------------

// Convert<T>::from(object, out) converts one argument, or sets a Python
// error and returns false; Convert<T>::annotation(stub) is its type in the
// stub and Convert<T>::kinds() what it accepts, in words. A conversion may
// also declare explain_failure(), which adds notes after the parameter's own.
template <class T>
struct Convert;

template <class C>
struct Convert<Instance<C>> {
  static std::string annotation(Stub&) { return C::name; }
  static std::string kinds() { return std::string("a `") + C::name + "`"; }
  static bool from(PyObject* object, Instance<C>& out) {
    if (!is_instance<C>(object)) {
      set_cast_error(object, C::name);
      return false;
    }
    out.node = node_of<C>(object);
    return true;
  }
};

// A parameter shown with "=None": absent when omitted or None.
template <class T>
struct Convert<std::optional<T>> {
  static std::string annotation(Stub& stub) { return Convert<T>::annotation(stub) + " | None"; }
  static std::string kinds() { return Convert<T>::kinds() + ", or None"; }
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
  static std::string kinds() { return Convert<T>::kinds(); }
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
  static PyObject* to_python(Instance<C>&& result) { return wrap<C>(std::move(result.node)); }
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

enum class Callable { function, static_method, method, constructor };

struct Signature {
  std::string name;  // of the function or method, for messages
  std::vector<const char*> parameters;
  // The parameter names as str. Like the classes they are kept for the
  // process: never released, since a signature outlives the interpreter.
  // Making one that fails throws ErrorAlreadySet.
  std::vector<PyObject*> interned;
  std::vector<bool> optional;
  std::vector<std::string> defaults;  // the text after "=", empty when required
  std::string doc;                    // the text signature
  // For the stub: how it is called, and the annotations.
  Callable callable = Callable::function;
  std::vector<Annotate> annotations;
  std::vector<Describe> kinds;
  Annotate result = nullptr;
  bool parses_option_text = false;  // a parameter is an option given as text

  Signature() = default;
  Signature(const char* function, std::vector<const char*> names, std::vector<std::string> defaults,
            Callable callable, std::vector<Annotate> annotations, std::vector<Describe> kinds, Annotate result);
};

// Matches positional and keyword arguments to parameters; `slots` receives a
// borrowed reference per parameter, nullptr when omitted.
bool parse_arguments(const Signature& signature, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames, PyObject** slots);

template <class T>
inline constexpr bool parses_option_text = requires { Convert<T>::explain_failure(); };

template <class T>
std::string annotation_of(Stub& stub) {
  return Convert<T>::annotation(stub);
}

template <class T>
std::string kinds_of() {
  return Convert<T>::kinds();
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
    if (Convert<T>::from(object, out)) return true;
    note_parameter(signature.parameters[I]);
    if constexpr (requires { Convert<T>::explain_failure(); }) Convert<T>::explain_failure();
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

// The JSON of a wire value as a str; ValueError if it cannot be written.
// With `wrote_unknown`, also whether the value held an unknown part.
PyObject* json_text(const wire::TypeDescription& type, const void* value, bool* wrote_unknown = nullptr);

template <class C>
PyObject* to_json(PyObject* self, PyObject*) {
  return json_text(*wire::Described<typename C::Node>::value, &node_of<C>(self));
}

// --- reading JSON back, pickling and copying ---------------------------------

// The UTF-8 bytes of a str, bytes or other bytes-like object; `holder` keeps
// them alive (a copy for mutable buffers). TypeError for anything else.
bool json_input(PyObject* object, Ref& holder, std::string_view& text);

// Raises the failure of a decoding: ValueError with `error`, or, when `error`
// is empty, the exception that the interrupt check has set.
[[gnu::cold]] void raise_decoding_error(const std::string& error);

// As a parameter: JSON text, read by the function that takes it.
struct JsonText {
  Ref holder;  // what keeps `text` alive
  std::string_view text;
};

template <>
struct Convert<JsonText> {
  static std::string annotation(Stub& stub) {
    return stub.use("_JsonText", "str | Buffer",
                    "JSON text: a str, or UTF-8 in bytes, a bytearray or any other buffer.");
  }
  static std::string kinds() { return "a str, or UTF-8 in bytes, a bytearray or any other bytes-like object"; }
  static bool from(PyObject* object, JsonText& out) { return json_input(object, out.holder, out.text); }
};

// `json` read as a value of wire type T; a failure raises with the note of
// the parameter `text`.
template <class T>
T read_wire_value(const JsonText& json, bool allow_unknown) {
  T value{};
  std::string error;
  if (!wire::decode_json(json.text, value, error, allow_unknown)) [[unlikely]] {
    raise_decoding_error(error);
    note_parameter("text");
    throw ErrorAlreadySet{};
  }
  return value;
}

template <class C>
Instance<C> from_json(JsonText json, Default<bool, false> allow_unknown) {
  return {read_wire_value<typename C::Node>(json, allow_unknown.value)};
}

// The module's private `_from_json(class_name, text)`, which unpickles a
// node of any class; set when the module is created and kept for the process.
inline PyObject* pickled_json_reader = nullptr;

// (_from_json, (class name, JSON)): a node travels as its JSON. One private
// function rather than each class's from_json keeps pickles small and quick:
// a pickle then names one global, whatever the classes it holds. A node with
// unknown parts adds True, which reads them back (allow_unknown).
template <class C>
PyObject* reduce_to_json(PyObject* self, PyObject*) {
  static PyObject* class_name = nullptr;  // kept for the process
  if (!class_name && !(class_name = PyUnicode_InternFromString(C::name))) return nullptr;
  bool wrote_unknown = false;
  Ref text(json_text(*wire::Described<typename C::Node>::value, &node_of<C>(self), &wrote_unknown));
  if (!text) return nullptr;
  Ref arguments(wrote_unknown ? PyTuple_Pack(3, class_name, text.get(), Py_True)
                              : PyTuple_Pack(2, class_name, text.get()));
  if (!arguments) return nullptr;
  return PyTuple_Pack(2, pickled_json_reader, arguments.get());
}

// C.from_json(text) or, with allow_unknown, C.from_json(text, True).
template <class C>
PyObject* read_json(PyObject* text, bool allow_unknown) {
  PyObject* arguments[] = {text, Py_True};
  return Bound<&from_json<C>, void, "from_json">::call(nullptr, arguments, allow_unknown ? 2 : 1, nullptr);
}

inline constexpr const char* reduce_stub = "def __reduce__(self) -> tuple[object, tuple[object, ...]]";

// The documentation of the methods the layer adds to every class.
Doc reduce_doc();
Doc to_json_doc();
// Of variables(): the names a node refers to, or that a request leaves unbound.
Doc variables_doc(bool request);
Doc from_json_doc();
Doc copy_doc();

// __reduce__ for a class whose state `reduce` turns into a call that makes it
// again.
template <class C, PyObject* (*reduce)(const typename C::Node&)>
Method reduce_method() {
  return {{"__reduce__", [](PyObject* self, PyObject*) { return guarded([&] { return reduce(node_of<C>(self)); }); },
           METH_NOARGS, "__reduce__($self, /)\n--\n\n"},
          nullptr,
          reduce_stub,
          reduce_doc()};
}

// Instances never change, so a copy is the instance itself.
PyObject* same_instance(PyObject* self, PyObject*);

template <class T>
concept describes_wire_value = requires { wire::Described<T>::value; };

// --- the variables a node refers to ------------------------------------------

// A new list of str.
PyObject* name_list(const std::vector<std::string_view>& names);

// variables(): the sorted names of the context variables that the node of
// `self` refers to; of a request, those its context leaves unbound.
template <class C>
PyObject* variables(PyObject* self, PyObject*) {
  return guarded([&]() -> PyObject* {
    const typename C::Node& node = node_of<C>(self);
    std::vector<std::string_view> names;
    bool complete;
    if constexpr (std::is_same_v<typename C::Node, wire::ComputeNodeWithContext>) {
      complete = wire::collect_unbound_variables(node, names);
    } else {
      complete = wire::collect_variables(*wire::Described<typename C::Node>::value, &node, names);
    }
    return complete ? name_list(names) : nullptr;  // else the interrupt check set the error
  });
}

// The methods every class gets: copying and, for a class that holds a wire
// node, to_json, variables(), from_json and pickling as JSON.
template <class C>
std::vector<Method> layer_methods() {
  std::vector<Method> methods;
  if constexpr (describes_wire_value<typename C::Node>) {
    methods.push_back({{"to_json", to_json<C>, METH_NOARGS, "to_json($self)\n--\n\n"},
                       nullptr,
                       "def to_json(self) -> str",
                       to_json_doc()});
    methods.push_back({{"variables", variables<C>, METH_NOARGS, "variables($self)\n--\n\n"},
                       nullptr,
                       "def variables(self) -> list[str]",
                       variables_doc(std::is_same_v<typename C::Node, wire::ComputeNodeWithContext>)});
    methods.push_back(static_method<from_json<C>, "from_json">("text", "allow_unknown").doc(from_json_doc()));
    methods.push_back({{"__reduce__", reduce_to_json<C>, METH_NOARGS, "__reduce__($self, /)\n--\n\n"},
                       nullptr,
                       reduce_stub,
                       reduce_doc()});
  }
  const std::string name = C::name;
  methods.push_back({{"__copy__", same_instance, METH_NOARGS, "__copy__($self, /)\n--\n\n"},
                     nullptr,
                     "def __copy__(self) -> " + name,
                     copy_doc()});
  methods.push_back({{"__deepcopy__", same_instance, METH_O, "__deepcopy__($self, memo, /)\n--\n\n"},
                     nullptr,
                     "def __deepcopy__(self, memo: object, /) -> " + name,
                     copy_doc()});
  return methods;
}

// --- classes and the module registry -----------------------------------------

struct Members {
  std::vector<Method> methods;
  std::vector<Slot> slots;  // operators and the like
  const Signature* constructor = nullptr;  // of a class that Python can call
  Doc constructor_documentation;
  Doc documentation;  // of the class

  Members() = default;
  Members(std::vector<Method> methods_, std::vector<Slot> slots_ = {})
      : methods(std::move(methods_)), slots(std::move(slots_)) {}
  Members(std::vector<Method> methods_, Constructor constructor_)
      : methods(std::move(methods_)),
        slots{Slot{constructor_.slot}},
        constructor(constructor_.signature),
        constructor_documentation(std::move(constructor_.documentation)) {}

  // Appends the methods and slots of `more`.
  void append(Members&& more);
};

// The members of class C as declared and completed by the layer, made on
// first use and kept for the process.
template <class C>
const Members& members_of() {
  static const Members members = [] {
    Members declared = C::members();
    for (Method& method : layer_methods<C>()) declared.methods.push_back(std::move(method));
    declared.documentation = C::doc();
    return declared;
  }();
  return members;
}

// Creates the class object of a class from its members; nullptr with an
// error set when that fails.
PyTypeObject* create_class(const char* name, const Members& members, int basic_size, destructor deallocate);

// The class object of C, created on first use and kept for the process.
template <class C>
PyObject* class_object() {
  if (!C::type) {
    C::type = create_class(C::name, members_of<C>(), static_cast<int>(sizeof(Object<typename C::Node>)),
                           deallocate<C>);
    if (!C::type) return nullptr;
  }
  return reinterpret_cast<PyObject*>(C::type);
}

// Appends the stub of a class, or of a module function, to `out`.
void class_stub(const char* name, const Members& members, Stub& stub, std::string& out);
void function_stub(const Method& function, Stub& stub, std::string& out);

// Notes what finishes a builder class in `stub` (see Stub::finishers).
void note_finishers(const char* name, const Members& members, Stub& stub);

// The text of the type stub of a module with these entries.
std::string stub_text(const Doc& module, const struct Registration* entries, size_t count);

// One entry of the module: a class, or a function bound to the module.
// `create` gives a new reference and the entry's name.
struct Registration {
  PyObject* (*create)(PyObject* module, const char** name);
  // Appends the entry's stub to `out`; gives the entry's name.
  const char* (*stub)(Stub& stub, std::string& out);
  // For a class: notes what finishes it when it is a builder.
  void (*note)(Stub& stub) = nullptr;
  // For a class that holds a node: its name, and its from_json.
  const char* class_name = nullptr;
  PyObject* (*read_json)(PyObject* text, bool allow_unknown) = nullptr;
};

template <class C>
constexpr Registration class_entry() {
  auto create = [](PyObject*, const char** name) {
    *name = C::name;
    PyObject* type = class_object<C>();
    Py_XINCREF(type);
    return type;
  };
  auto stub = [](Stub& stub, std::string& out) {
    class_stub(C::name, members_of<C>(), stub, out);
    return C::name;
  };
  auto note = [](Stub& stub) { note_finishers(C::name, members_of<C>(), stub); };
  if constexpr (describes_wire_value<typename C::Node>) {
    return {create, stub, note, C::name, read_json<C>};
  } else {
    return {create, stub, note};
  }
}

// A module function declared by `declare` (which returns function<F, name>(...)).
template <Method (*declare)()>
const Method& declared_function() {
  static const Method method = declare();
  return method;
}

template <Method (*declare)()>
constexpr Registration function_entry() {
  return {[](PyObject* module, const char** name) -> PyObject* {
            const Method& method = declared_function<declare>();
            *name = method.definition.ml_name;
            Ref module_name(PyModule_GetNameObject(module));
            if (!module_name) return nullptr;
            return PyCFunction_NewEx(const_cast<PyMethodDef*>(&method.definition), module, module_name.get());
          },
          [](Stub& stub, std::string& out) {
            const Method& method = declared_function<declare>();
            function_stub(method, stub, out);
            return method.definition.ml_name;
          }};
}

}  // namespace py
