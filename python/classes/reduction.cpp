/*
 * Builds the (callable, arguments) pair a builder's pickling returns: the owner class's named
 * attribute and a tuple of the given new references. Each argument is held in a Ref first, so a
 * null one releases the rest.
 */
#include "python/classes/reduction.hpp"

namespace py {

PyObject* call_reduction(PyTypeObject* owner, const char* name, std::initializer_list<PyObject*> arguments) {
  std::vector<Ref> held;
  held.reserve(arguments.size());
  for (PyObject* argument : arguments) held.emplace_back(argument);
  for (const Ref& argument : held) {
    if (!argument) return nullptr;
  }
  Ref call(PyObject_GetAttrString(reinterpret_cast<PyObject*>(owner), name));
  if (!call) return nullptr;
  Ref tuple(PyTuple_New(static_cast<Py_ssize_t>(held.size())));
  if (!tuple) return nullptr;
  for (size_t i = 0; i < held.size(); ++i) PyTuple_SetItem(tuple.get(), static_cast<Py_ssize_t>(i), held[i].release());
  return PyTuple_Pack(2, call.get(), tuple.get());
}

}  // namespace py
