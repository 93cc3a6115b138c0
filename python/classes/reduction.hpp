// Pickling of the builder classes: a builder reduces to the public call that
// makes it, with its held nodes (which pickle as their JSON) and option texts
// as the arguments.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "construction/options.hpp"
#include "python/binding/calls.hpp"

namespace py {

// (getattr(owner, name), (arguments...)); takes the new references in
// `arguments`, any of which may be nullptr after a failure.
PyObject* call_reduction(PyTypeObject* owner, const char* name, std::initializer_list<PyObject*> arguments);

// A part of a builder's state as an argument of that call, a new reference:
// an instance of class C, None when absent, a list of instances, or an
// option's text.
template <class C>
PyObject* argument(const typename C::Node& node) {
  return wrap<C>(node);
}

template <class C>
PyObject* argument(const std::optional<typename C::Node>& node) {
  return node ? wrap<C>(*node) : Py_NewRef(Py_None);
}

template <class C>
PyObject* argument(const std::vector<typename C::Node>& nodes) {
  Ref list(PyList_New(static_cast<Py_ssize_t>(nodes.size())));
  if (!list) return nullptr;
  for (size_t i = 0; i < nodes.size(); ++i) {
    PyObject* item = wrap<C>(nodes[i]);
    if (!item) return nullptr;
    PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), item);
  }
  return list.release();
}

template <class E>
PyObject* option_argument(const std::optional<E>& value) {
  if (!value) return Py_NewRef(Py_None);
  std::string_view text = construction::Option<E>::texts[static_cast<size_t>(*value)];
  return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

}  // namespace py
