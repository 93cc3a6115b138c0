#include "python/binding/calls.hpp"

#include <vector>

namespace py {

namespace {

bool same_name(PyObject* keyword, PyObject* parameter) {
  if (keyword == parameter) return true;
  int compared = PyUnicode_Compare(keyword, parameter);
  if (compared == -1 && PyErr_Occurred()) PyErr_Clear();
  return compared == 0;
}

[[gnu::cold]] bool too_many_positional(const Signature& signature, Py_ssize_t nargs) {
  size_t required = 0;
  for (bool optional : signature.optional) required += !optional;
  size_t most = signature.parameters.size();
  if (most == 0) {
    PyErr_Format(PyExc_TypeError, "%s() takes no arguments (%zd given)", signature.name.c_str(), nargs);
  } else {
    PyErr_Format(PyExc_TypeError, "%s() takes %s %zu positional argument%s (%zd given)", signature.name.c_str(),
                 required < most ? "at most" : "exactly", most, most == 1 ? "" : "s", nargs);
  }
  return false;
}

}  // namespace

bool parse_arguments(const Signature& signature, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                     PyObject** slots) {
  const size_t count = signature.parameters.size();
  if (static_cast<size_t>(nargs) > count) return too_many_positional(signature, nargs);
  for (Py_ssize_t i = 0; i < nargs; ++i) slots[i] = args[i];
  if (kwnames) {
    const Py_ssize_t keywords = PyTuple_Size(kwnames);
    for (Py_ssize_t k = 0; k < keywords; ++k) {
      PyObject* keyword = PyTuple_GetItem(kwnames, k);
      size_t i = 0;
      while (i < count && !same_name(keyword, signature.interned[i])) ++i;
      if (i == count) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", signature.name.c_str(),
                     keyword);
        return false;
      }
      if (slots[i]) {
        PyErr_Format(PyExc_TypeError, "argument for %s() given by name ('%s') and position (%zu)",
                     signature.name.c_str(), signature.parameters[i], i + 1);
        return false;
      }
      slots[i] = args[nargs + k];
    }
  }
  for (size_t i = 0; i < count; ++i) {
    if (!slots[i] && !signature.optional[i]) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s' (pos %zu)", signature.name.c_str(),
                   signature.parameters[i], i + 1);
      return false;
    }
  }
  return true;
}

PyObject* call_with_tuple(PyObject* (*call)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*), PyObject* args,
                          PyObject* kwargs) {
  const Py_ssize_t nargs = PyTuple_Size(args);
  const Py_ssize_t nkwargs = kwargs ? PyDict_Size(kwargs) : 0;
  std::vector<PyObject*> vector(static_cast<size_t>(nargs + nkwargs));
  for (Py_ssize_t i = 0; i < nargs; ++i) vector[i] = PyTuple_GetItem(args, i);
  // The dict may be the caller's own, which a conversion can change: the
  // names and values are held here until the call ends.
  Ref kwnames, values;
  if (nkwargs) {
    kwnames = Ref(PyTuple_New(nkwargs));
    values = Ref(PyTuple_New(nkwargs));
    if (!kwnames || !values) return nullptr;
    Py_ssize_t position = 0, i = 0;
    PyObject *key, *value;
    while (i < nkwargs && PyDict_Next(kwargs, &position, &key, &value)) {
      if (!PyUnicode_Check(key)) {
        PyErr_SetString(PyExc_TypeError, "keywords must be strings");
        return nullptr;
      }
      PyTuple_SetItem(kwnames.get(), i, Py_NewRef(key));
      PyTuple_SetItem(values.get(), i, Py_NewRef(value));
      vector[nargs + i++] = value;
    }
  }
  return call(nullptr, vector.data(), nargs, kwnames.get());
}

}  // namespace py
