// The class registry: the members of each class as declared and completed
// by the layer, its class object, and the entries of the module.
#pragma once

#include <string>
#include <vector>

#include "python/binding/layer_methods.hpp"

namespace py {

// --- classes and the module registry -----------------------------------------

struct Members {
  std::vector<Method> methods;
  std::vector<Slot> slots;                 // operators and the like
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
    declared.slots.push_back(plain_slot(Py_tp_repr, reinterpret_cast<void*>(repr<C>)).doc({repr_doc()}));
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
    C::type = create_class(C::name, members_of<C>(), static_cast<int>(sizeof(Object<typename C::Node>)), deallocate<C>);
    if (!C::type) return nullptr;
  }
  return reinterpret_cast<PyObject*>(C::type);
}

// One entry of the module: a class, or a function bound to the module.
// `create` gives a new reference and the entry's name.
struct Registration {
  PyObject* (*create)(PyObject* module, const char** name);
  // Appends the entry's stub to `out`; gives the entry's name.
  const char* (*stub)(Stub& stub, std::string& out);
  // For a class: notes what finishes it when it is a builder.
  void (*note)(Stub& stub) = nullptr;
  // For a class that holds a node: its name, its from_json, and the reader
  // of its pickle payload (pickling.hpp).
  const char* class_name = nullptr;
  PyObject* (*read_json)(PyObject* text, bool allow_unknown) = nullptr;
  // For a class: what finishes `object` when it is an instance of this
  // builder class; empty otherwise.
  std::vector<std::string> (*finishers)(PyObject* object) = nullptr;
  PyObject* (*read_binary)(std::string_view payload, size_t start) = nullptr;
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
  auto finishers = [](PyObject* object) {
    return C::type && Py_TYPE(object) == C::type ? finishing_methods(C::name, members_of<C>())
                                                 : std::vector<std::string>{};
  };
  if constexpr (describes_wire_value<typename C::Node>) {
    return {create, stub, note, C::name, read_json<C>, finishers, read_binary<C>};
  } else {
    return {create, stub, note, nullptr, nullptr, finishers};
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
            // Kept for the process, like the function's signature.
            static const std::string doc = runtime_doc(method, documentation_stub());
            static PyMethodDef definition = {method.definition.ml_name, method.definition.ml_meth,
                                             method.definition.ml_flags, doc.c_str()};
            Ref module_name(PyModule_GetNameObject(module));
            if (!module_name) return nullptr;
            return PyCFunction_NewEx(&definition, module, module_name.get());
          },
          [](Stub& stub, std::string& out) {
            const Method& method = declared_function<declare>();
            function_stub(method, stub, out);
            return method.definition.ml_name;
          }};
}

}  // namespace py
