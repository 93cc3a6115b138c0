#include "python/coercion.hpp"

#include <string>

#include "construction/constants.hpp"

namespace py {

bool Convert<wire::String>::from(PyObject* object, wire::String& out) {
  if (!PyUnicode_Check(object)) {
    set_cast_error(object, "str");
    return false;
  }
  Py_ssize_t size;
  const char* text = PyUnicode_AsUTF8AndSize(object, &size);
  if (!text) return false;
  out = wire::String(std::string_view(text, static_cast<size_t>(size)));
  return true;
}

Ref fetch_exception() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  Py_XDECREF(type);
  Py_XDECREF(traceback);
  return Ref(value);
}

namespace {

// "TypeName: message", then ", caused by ..." for each cause in turn.
void describe(PyObject* exception, std::string& text) {
  for (int depth = 0; exception && exception != Py_None && depth < 100; ++depth) {
    if (depth > 0) text += ", caused by ";
    Ref name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(exception)), "__name__"));
    Ref message(PyObject_Str(exception));
    const char* name_text = name ? PyUnicode_AsUTF8AndSize(name.get(), nullptr) : nullptr;
    const char* message_text = message ? PyUnicode_AsUTF8AndSize(message.get(), nullptr) : nullptr;
    if (!name_text || !message_text) PyErr_Clear();
    text += name_text ? name_text : "?";
    text += ": ";
    text += message_text ? message_text : "?";
    Ref cause(PyObject_GetAttrString(exception, "__cause__"));
    if (!cause) PyErr_Clear();
    exception = cause.get();  // kept alive by the exception that holds it
  }
}

}  // namespace

void raise_no_alternative(const char* coercion, const char* const* names, const Ref* errors, size_t count) {
  std::string message = std::string("failed to extract enum ") + coercion + " ('";
  for (size_t i = 0; i < count; ++i) {
    if (i) message += " | ";
    message += names[i];
  }
  message += "')";
  for (size_t i = 0; i < count; ++i) {
    message += std::string("\n- variant ") + names[i] + " (" + names[i] + "): TypeError: failed to extract field " +
               coercion + "::" + names[i] + ".0, caused by ";
    describe(errors[i].get(), message);
  }
  PyErr_SetString(PyExc_TypeError, message.c_str());
}

namespace {

bool integer_literal(PyObject* object, IntegerConstantInput& out) {
  out.node = wire::IntegerConstant();
  return Convert<int64_t>::from(object, out.literal);
}

}  // namespace

bool Convert<IntegerConstantInput>::from(PyObject* object, IntegerConstantInput& out) {
  static constexpr Alternative<IntegerConstantInput> alternatives[] = {
      {"Wrapped", wrapped<IntegerConstant, IntegerConstantInput>},
      {"Integer", integer_literal},
  };
  return coerce(object, out, "IntegerConstantInput", alternatives);
}

wire::IntegerConstant IntegerConstantInput::build() const {
  return node ? node : construction::integer_constant_literal(literal);
}

}  // namespace py
