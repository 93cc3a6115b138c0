/*
 * Builds the pickle of a held node and reports failed reads of one. reduce_to_binary writes the
 * format version, the class name and the node's binary encoding into one buffer, and returns the
 * reader with those bytes as its only argument. raise_payload_error turns a failed decode into a
 * Python exception.
 */
#include "python/binding/pickling.hpp"

#include "objects/binary_encoding.hpp"
#include "objects/json_encoding.hpp"

namespace py {

PyObject* reduce_to_binary(std::string_view class_name, const wire::TypeDescription& type, const void* value,
                           const wire::ExtraParts* root_parts) {
  return guarded([&]() -> PyObject* {
    wire::BinaryOutput out;
    out.reserve(10);
    out.put_varint(binary_format_version);
    out.put_text(class_name);
    const std::string_view error = wire::encode_binary(type, value, out, root_parts);
    if (!error.empty()) {
      // Only a real encoding error becomes ValueError. encoding_stopped means the interrupt check
      // has already raised, so that exception is kept.
      if (error != wire::encoding_stopped) set_error(PyExc_ValueError, error);
      // else the interrupt check has set the exception
      return nullptr;
    }
    const std::string_view payload = out.view();
    Ref bytes(PyBytes_FromStringAndSize(payload.data(), static_cast<Py_ssize_t>(payload.size())));
    if (!bytes) return nullptr;
    Ref arguments(PyTuple_Pack(1, bytes.get()));
    if (!arguments) return nullptr;
    return PyTuple_Pack(2, pickled_binary_reader, arguments.get());
  });
}

void raise_payload_error(const std::string& error) {
  if (!error.empty()) {
    set_error(PyExc_ValueError, "Invalid pickle payload: " + error);
  } else if (PyObject* type = internal_failure_type(); type && !PyErr_Occurred()) {
    // The reason is empty and no exception is pending, so InternalFailure is raised to make sure
    // the nullptr result still carries an error.
    set_error(type, "decoding stopped without a reason");
  }
}

}  // namespace py
