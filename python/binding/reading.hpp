// What people read of an object, added by the layer: a repr for every
// class; tree(), _repr_html_(), equals() and to_json(indent) for every class
// that holds a node. The walks are in objects/ (text_form, tree_form,
// structural_equality, json_indent); reading.cpp turns their results into
// Python objects and exceptions.
#pragma once

#include <type_traits>

#include "objects/type_description.hpp"
#include "python/binding/calls.hpp"

namespace wire {
struct ComputeNodeWithContext;
}

namespace py {

// The wire value an instance holds: its type, its bytes and, for a record
// held outside any node, the parts of it this version does not know.
struct HeldValue {
  const wire::TypeDescription& type;
  const void* value;
  const wire::ExtraParts* root_parts = nullptr;
};

template <class C>
HeldValue held(PyObject* self) {
  return {*wire::Described<typename C::Node>::value, &node_of<C>(self), root_parts_of<C>(self)};
}

// The JSON of a wire value as a str (layer_methods.cpp; see there).
PyObject* json_text(const HeldValue& held, bool* wrote_unknown = nullptr);

// `Name(text)`: the compact text of a value, at most 300 code points.
PyObject* node_repr(const char* class_name, const HeldValue& held);
// `ComputeNodeWithContext(variables=[...], dataset_references=[...], series=...)`.
PyObject* request_repr(const wire::ComputeNodeWithContext& request, const wire::ExtraParts* root_parts);
// A builder: its class and the arguments of the call that made it, read from
// its __reduce__.
PyObject* builder_repr(PyObject* self);
// tree(max_nodes=1000), and _repr_html_().
PyObject* node_tree(const HeldValue& held, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
PyObject* node_html(const HeldValue& held);
// The one argument `other` of equals(), by position or name; nullptr with
// TypeError set when it is missing or comes with others.
PyObject* equals_argument(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
// equals(other): `other` is what an instance of the same class holds, or
// nullptr for anything else.
PyObject* node_equals(const HeldValue& held, const HeldValue* other);
// to_json(indent=None) with its argument.
PyObject* json_text_indented(const HeldValue& held, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);

// The documentation of these methods.
Doc repr_doc();
Doc tree_doc();
Doc repr_html_doc();
Doc equals_doc();

template <class C>
PyObject* to_json_method(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  if (nargs == 0 && !kwnames) return json_text(held<C>(self));
  return json_text_indented(held<C>(self), args, nargs, kwnames);
}

template <class C>
PyObject* repr(PyObject* self) {
  if constexpr (std::is_same_v<typename C::Node, wire::ComputeNodeWithContext>) {
    return request_repr(node_of<C>(self), root_parts_of<C>(self));
  } else if constexpr (requires { wire::Described<typename C::Node>::value; }) {
    return node_repr(C::name, held<C>(self));
  } else {
    return builder_repr(self);
  }
}

template <class C>
PyObject* tree(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return node_tree(held<C>(self), args, nargs, kwnames);
}

template <class C>
PyObject* repr_html(PyObject* self, PyObject*) {
  return node_html(held<C>(self));
}

template <class C>
PyObject* equals(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* other = nargs == 1 && !kwnames ? args[0] : equals_argument(args, nargs, kwnames);
  if (!other) return nullptr;
  if (!is_instance<C>(other)) return node_equals(held<C>(self), nullptr);
  const HeldValue held_other = held<C>(other);
  return node_equals(held<C>(self), &held_other);
}

template <class Function>
PyCFunction method_pointer(Function function) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

// The methods of this kind for class C, which holds a wire node.
template <class C>
std::vector<Method> reading_methods() {
  return {
      {{"tree", method_pointer(tree<C>), METH_FASTCALL | METH_KEYWORDS, "tree($self, max_nodes=1000)\n--\n\n"},
       nullptr,
       "def tree(self, max_nodes: int = 1000) -> str",
       tree_doc()},
      {{"_repr_html_", repr_html<C>, METH_NOARGS, "_repr_html_($self)\n--\n\n"},
       nullptr,
       "def _repr_html_(self) -> str",
       repr_html_doc()},
      {{"equals", method_pointer(equals<C>), METH_FASTCALL | METH_KEYWORDS, "equals($self, other)\n--\n\n"},
       nullptr,
       "def equals(self, other: object) -> bool",
       equals_doc()},
  };
}

}  // namespace py
