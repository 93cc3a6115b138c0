// How Python arguments become numbers, strings and nodes.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "objects/wire.hpp"
#include "python/binding.hpp"
#include "python/classes.hpp"

namespace py {

// float: anything the interpreter converts to a float.
template <>
struct Convert<double> {
  static bool from(PyObject* object, double& out) {
    out = PyFloat_AsDouble(object);
    return !(out == -1.0 && PyErr_Occurred());
  }
};

// integer: an int (or an object with __index__) in the signed 64-bit range.
template <>
struct Convert<int64_t> {
  static bool from(PyObject* object, int64_t& out) {
    out = PyLong_AsLongLong(object);
    return !(out == -1 && PyErr_Occurred());
  }
};

// string: a str, carried as UTF-8.
template <>
struct Convert<wire::String> {
  static bool from(PyObject* object, wire::String& out);
};

// --- node coercions with alternatives ------------------------------------------

// The exception being raised, taken out of the interpreter's error state.
Ref fetch_exception();

// TypeError listing why each alternative of a coercion failed.
[[gnu::cold]] void raise_no_alternative(const char* coercion, const char* const* names, const Ref* errors,
                                        size_t count);

template <class Out>
struct Alternative {
  const char* name;
  bool (*attempt)(PyObject* object, Out& out);
};

// Tries the alternatives in order and keeps the first that succeeds.
template <class Out, size_t N>
bool coerce(PyObject* object, Out& out, const char* coercion, const Alternative<Out> (&alternatives)[N]) {
  Ref errors[N];
  for (size_t i = 0; i < N; ++i) {
    if (alternatives[i].attempt(object, out)) return true;
    errors[i] = fetch_exception();
  }
  const char* names[N];
  for (size_t i = 0; i < N; ++i) names[i] = alternatives[i].name;
  raise_no_alternative(coercion, names, errors, N);
  return false;
}

// "Wrapped": exactly an instance of class C, whose node is taken.
template <class C, class Out>
bool wrapped(PyObject* object, Out& out) {
  if (!is_instance<C>(object)) {
    set_cast_error(object, C::name);
    return false;
  }
  out.node = node_of<C>(object);
  return true;
}

// IntegerConstantInput: an IntegerConstant instance, or an integer that
// becomes a 32-bit literal when the node is built (`build` may then throw
// std::out_of_range).
struct IntegerConstantInput {
  wire::IntegerConstant node;
  int64_t literal = 0;

  wire::IntegerConstant build() const;
};

template <>
struct Convert<IntegerConstantInput> {
  static bool from(PyObject* object, IntegerConstantInput& out);
};

}  // namespace py
