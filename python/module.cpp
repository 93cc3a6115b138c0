// The module `_compute`: its registry of classes and functions, in the order
// in which they are registered and listed in __all__.
#include "python/classes.hpp"

namespace py {

namespace {

constexpr Registration registry[] = {
    class_entry<IntegerConstant>(),
    class_entry<StringConstant>(),
    class_entry<Duration>(),
    class_entry<FloatConstant>(),
};

int add_to_all(PyObject* module, const char* name) {
  Ref all(PyObject_GetAttrString(module, "__all__"));
  if (!all) {
    PyErr_Clear();
    all = Ref(PyList_New(0));
    if (!all || PyModule_AddObjectRef(module, "__all__", all.get()) < 0) return -1;
  }
  Ref text(PyUnicode_FromString(name));
  return text ? PyList_Append(all.get(), text.get()) : -1;
}

int execute(PyObject* module) {
  if (!PyModule_Check(module)) {
    PyErr_SetString(PyExc_TypeError, "expected a module");
    return -1;
  }
  for (const Registration& entry : registry) {
    const char* name = nullptr;
    Ref object(entry.create(module, &name));
    if (!object || PyModule_AddObjectRef(module, name, object.get()) < 0 || add_to_all(module, name) < 0) return -1;
  }
  return 0;
}

PyModuleDef_Slot slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(execute)},
    {0, nullptr},
};

PyModuleDef definition = {
    PyModuleDef_HEAD_INIT, "_compute", "", 0, nullptr, slots, nullptr, nullptr, nullptr,
};

}  // namespace

}  // namespace py

extern "C" PyMODINIT_FUNC PyInit__compute() { return PyModuleDef_Init(&py::definition); }
