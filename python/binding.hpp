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
// and each method is one line that names a C++ function and its parameters:
//
//   static_method<literal>("Literal", "literal")
//   method<FloatConstant, derivative>("derivative", "time_unit", "negative_values_configuration")
//
// The parameter types of the C++ function choose the conversions (Convert<T>
// below and in coercion.hpp); its return type chooses the result. Argument
// parsing, conversion, exception notes, C++ exceptions and the text signature
// all come from the declaration.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "objects/json_decoding.hpp"
#include "objects/type_description.hpp"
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

// --- conversions -------------------------------------------------------------

// Convert<T>::from(object, out) converts one argument, or sets a Python
// error and returns false. A conversion may also declare explain_failure(),
// which adds notes after the parameter's own.
template <class T>
struct Convert;

template <class C>
struct Convert<Instance<C>> {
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

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

// --- results -----------------------------------------------------------------

template <class R>
struct Result;

template <class C>
struct Result<Instance<C>> {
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
  } catch (ForcedUnwind&) {
    throw;  // the thread is ending: let the unwind go on
  } catch (...) {
    set_error_from_exception();
    return nullptr;
  }
}

struct Signature {
  std::string name;  // of the function or method, for messages
  std::vector<const char*> parameters;
  // The parameter names as str. Like the classes they are kept for the
  // process: never released, since a signature outlives the interpreter.
  // Making one that fails throws ErrorAlreadySet.
  std::vector<PyObject*> interned;
  std::vector<bool> optional;
  std::string doc;  // the text signature

  Signature() = default;
  Signature(const char* function, std::vector<const char*> names, std::vector<bool> optional, bool is_method);
};

// Matches positional and keyword arguments to parameters; `slots` receives a
// borrowed reference per parameter, nullptr when omitted.
bool parse_arguments(const Signature& signature, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames, PyObject** slots);

template <auto F, class Receiver = void, class = decltype(F)>
struct Bound;

template <auto F, class Receiver, class R, class... A>
struct Bound<F, Receiver, R (*)(A...)> {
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
  using Argument = std::decay_t<std::tuple_element_t<I + (is_method ? 1 : 0), std::tuple<A...>>>;

  template <size_t... I>
  static PyObject* invoke(PyObject* self, PyObject** slots, std::index_sequence<I...>) {
    try {
      std::tuple<Argument<I>...> arguments;
      if (!(convert<I>(slots[I], std::get<I>(arguments)) && ...)) return nullptr;
      if constexpr (is_method) {
        return Result<R>::to_python(F(node_of<Receiver>(self), std::move(std::get<I>(arguments))...));
      } else {
        return Result<R>::to_python(F(std::move(std::get<I>(arguments))...));
      }
    } catch (ForcedUnwind&) {
      throw;
    } catch (...) {
      set_error_from_exception();
      return nullptr;
    }
  }

  template <size_t I, class T>
  static bool convert(PyObject* object, T& out) {
    if (!object) return true;  // an omitted optional parameter
    if (Convert<T>::from(object, out)) return true;
    note_parameter(signature.parameters[I]);
    if constexpr (requires { Convert<T>::explain_failure(); }) Convert<T>::explain_failure();
    return false;
  }

 public:
  template <class... Names>
  static PyMethodDef define(const char* name, int flags, Names... names) {
    static_assert(sizeof...(Names) == arity, "one name per parameter");
    std::vector<bool> optional = [&]<size_t... I>(std::index_sequence<I...>) {
      return std::vector<bool>{is_optional<Argument<I>>...};
    }(std::make_index_sequence<arity>());
    signature = Signature(name, {names...}, std::move(optional), is_method);
    return {name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(call)),
            METH_FASTCALL | METH_KEYWORDS | flags, signature.doc.c_str()};
  }
};

// A module function.
template <auto F, class... Names>
PyMethodDef function(const char* name, Names... names) {
  return Bound<F>::define(name, 0, names...);
}

// A static method of a class.
template <auto F, class... Names>
PyMethodDef static_method(const char* name, Names... names) {
  return Bound<F>::define(name, METH_STATIC, names...);
}

// An instance method of class C; F receives the node of `self` first.
template <class C, auto F, class... Names>
PyMethodDef method(const char* name, Names... names) {
  return Bound<F, C>::define(name, 0, names...);
}

// Calls a vectorcall-style function with tuple and dict arguments.
PyObject* call_with_tuple(PyObject* (*call)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*), PyObject* args,
                          PyObject* kwargs);

// A class called like a function: F builds the instance. Gives the Py_tp_new
// slot and the class docstring, which carries the text signature.
struct Constructor {
  PyType_Slot slot;
  const char* doc;
};

template <auto F, class... Names>
Constructor constructor(const char* name, Names... names) {
  using Binding = Bound<F>;
  Binding::define(name, 0, names...);
  newfunc make = [](PyTypeObject*, PyObject* args, PyObject* kwargs) {
    return call_with_tuple(Binding::call, args, kwargs);
  };
  return {{Py_tp_new, reinterpret_cast<void*>(make)}, Binding::signature.doc.c_str()};
}

// The JSON of a wire value as a str; ValueError if it cannot be written.
PyObject* json_text(const wire::TypeDescription& type, const void* value);

template <class C>
PyObject* to_json(PyObject* self, PyObject*) {
  return json_text(*wire::Described<typename C::Node>::value, &node_of<C>(self));
}

// to_json(), the JSON of the node held by `self`.
template <class C>
PyMethodDef to_json_method() {
  return {"to_json", to_json<C>, METH_NOARGS, "to_json($self)\n--\n\n"};
}

// --- reading JSON back, pickling and copying ---------------------------------

// The UTF-8 bytes of a str, bytes or other bytes-like object; `holder` keeps
// them alive (a copy for mutable buffers). TypeError for anything else.
bool json_input(PyObject* object, Ref& holder, std::string_view& text);

// Raises the failure of a decoding: ValueError with `error`, or, when `error`
// is empty, the exception that the interrupt check has set.
[[gnu::cold]] void raise_decoding_error(const std::string& error);

// As a parameter: JSON text read as a value of wire type T.
template <class T>
struct FromJson {
  T value;
};

template <class T>
struct Convert<FromJson<T>> {
  static bool from(PyObject* object, FromJson<T>& out) {
    Ref holder;
    std::string_view text;
    if (!json_input(object, holder, text)) return false;
    std::string error;
    if (wire::decode_json(text, out.value, error)) return true;
    raise_decoding_error(error);
    return false;
  }
};

template <class C>
Instance<C> from_json(FromJson<typename C::Node> json) {
  return {std::move(json.value)};
}

// The module's private `_from_json(class_name, text)`, which unpickles a
// node of any class; set when the module is created and kept for the process.
inline PyObject* pickled_json_reader = nullptr;

// (_from_json, (class name, JSON)): a node travels as its JSON. One private
// function rather than each class's from_json keeps pickles small and quick:
// a pickle then names one global, whatever the classes it holds.
template <class C>
PyObject* reduce_to_json(PyObject* self, PyObject*) {
  static PyObject* class_name = nullptr;  // kept for the process
  if (!class_name && !(class_name = PyUnicode_InternFromString(C::name))) return nullptr;
  Ref text(to_json<C>(self, nullptr));
  if (!text) return nullptr;
  Ref arguments(PyTuple_Pack(2, class_name, text.get()));
  if (!arguments) return nullptr;
  return PyTuple_Pack(2, pickled_json_reader, arguments.get());
}

// C.from_json(text).
template <class C>
PyObject* read_json(PyObject* text) {
  return Bound<&from_json<C>>::call(nullptr, &text, 1, nullptr);
}

// __reduce__ for a class whose state `reduce` turns into a call that makes it
// again.
template <class C, PyObject* (*reduce)(const typename C::Node&)>
PyMethodDef reduce_method() {
  return {"__reduce__", [](PyObject* self, PyObject*) { return guarded([&] { return reduce(node_of<C>(self)); }); },
          METH_NOARGS, "__reduce__($self, /)\n--\n\n"};
}

// Instances never change, so a copy is the instance itself.
PyObject* same_instance(PyObject* self, PyObject*);

template <class T>
concept describes_wire_value = requires { wire::Described<T>::value; };

// The methods every class gets: copying and, for a class that holds a wire
// node, from_json and pickling as JSON.
template <class C>
std::vector<PyMethodDef> travel_methods() {
  std::vector<PyMethodDef> methods = {
      {"__copy__", same_instance, METH_NOARGS, "__copy__($self, /)\n--\n\n"},
      {"__deepcopy__", same_instance, METH_O, "__deepcopy__($self, memo, /)\n--\n\n"},
  };
  if constexpr (describes_wire_value<typename C::Node>) {
    methods.push_back(static_method<from_json<C>>("from_json", "text"));
    methods.push_back({"__reduce__", reduce_to_json<C>, METH_NOARGS, "__reduce__($self, /)\n--\n\n"});
  }
  return methods;
}

// --- classes and the module registry -----------------------------------------

struct Members {
  std::vector<PyMethodDef> methods;
  std::vector<PyType_Slot> slots;  // operators and the like
  const char* doc = "";
  bool callable = false;  // has a Py_tp_new slot among `slots`

  Members() = default;
  Members(std::vector<PyMethodDef> methods_, std::vector<PyType_Slot> slots_ = {})
      : methods(std::move(methods_)), slots(std::move(slots_)) {}
  // A class that Python can call to make an instance.
  Members(std::vector<PyMethodDef> methods_, Constructor constructor)
      : methods(std::move(methods_)), slots{constructor.slot}, doc(constructor.doc), callable(true) {}
};

// The class object of C, created on first use and kept for the process.
template <class C>
PyObject* class_object() {
  if (!C::type) {
    static Members members = [] {
      Members declared = C::members();
      for (const PyMethodDef& method : travel_methods<C>()) declared.methods.push_back(method);
      declared.methods.push_back({nullptr, nullptr, 0, nullptr});
      return declared;
    }();
    std::vector<PyType_Slot> slots = members.slots;
    slots.push_back({Py_tp_methods, members.methods.data()});
    slots.push_back({Py_tp_dealloc, reinterpret_cast<void*>(deallocate<C>)});
    slots.push_back({Py_tp_doc, const_cast<char*>(members.doc)});
    slots.push_back({0, nullptr});
    static std::string qualified = std::string("_compute.") + C::name;
    // Immutable, like the interpreter's own types: no one can replace a
    // method or __new__, so every instance holds the node its class made.
    unsigned flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE |
                     (members.callable ? 0 : Py_TPFLAGS_DISALLOW_INSTANTIATION);
    PyType_Spec definition{qualified.c_str(), static_cast<int>(sizeof(Object<typename C::Node>)), 0, flags, slots.data()};
    C::type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&definition));
    // Some interpreters fail here without an exception when an allocation
    // fails: that is the only way this can fail.
    if (!C::type && !PyErr_Occurred()) PyErr_NoMemory();
    if (!C::type) return nullptr;
  }
  return reinterpret_cast<PyObject*>(C::type);
}

// One entry of the module: a class, or a function bound to the module.
// `create` gives a new reference and the entry's name.
struct Registration {
  PyObject* (*create)(PyObject* module, const char** name);
  // For a class that holds a node: its name, and its from_json.
  const char* class_name = nullptr;
  PyObject* (*read_json)(PyObject* text) = nullptr;
};

template <class C>
constexpr Registration class_entry() {
  auto create = [](PyObject*, const char** name) {
    *name = C::name;
    PyObject* type = class_object<C>();
    Py_XINCREF(type);
    return type;
  };
  if constexpr (describes_wire_value<typename C::Node>) {
    return {create, C::name, read_json<C>};
  } else {
    return {create};
  }
}

// A module function declared by `declare` (which returns function<F>(...)).
template <PyMethodDef (*declare)()>
constexpr Registration function_entry() {
  return {[](PyObject* module, const char** name) -> PyObject* {
    static PyMethodDef definition = declare();
    *name = definition.ml_name;
    Ref module_name(PyModule_GetNameObject(module));
    if (!module_name) return nullptr;
    return PyCFunction_NewEx(&definition, module, module_name.get());
  }};
}

}  // namespace py
