/*
 * Holds the out-of-line parts of the methods the layer adds to every class: writing a held wire
 * value as a JSON str, turning a str, bytes or other buffer into a UTF-8 view for decoding,
 * raising decoding failures, the documentation records of these methods, copying, and building
 * name lists. Each function that can fail reports it the Python way, returning nullptr or false
 * with an exception set, so the templates in the header can pass that result straight back to the
 * interpreter.
 */
#include "python/binding/layer_methods.hpp"

#include "objects/json_encoding.hpp"

namespace py {

namespace {

// TypeError for a JSON input of the wrong kind; other failures of the buffer
// protocol propagate.
[[gnu::cold]] bool not_json_input(PyObject* object) {
  // Only a TypeError from the memoryview call is rewritten into the message naming the object's
  // type; any other failure, such as a MemoryError, is left as it was raised.
  if (PyErr_ExceptionMatches(PyExc_TypeError)) {
    PyErr_Clear();
    std::string name;
    if (type_name(object, name)) {
      PyErr_Format(PyExc_TypeError, "'%s' object is not str or a bytes-like object", name.c_str());
    }
  }
  // Always false, so that json_input can return this call's result directly as its failure.
  return false;
}

}  // namespace

PyObject* json_text(const HeldValue& held, bool* wrote_unknown) {
  enter_module();
  try {
    wire::JsonBuffer out;
    // An empty error string means the encoding succeeded and `out` holds the whole text.
    std::string_view error = wire::encode_json(held.type, held.value, out, wrote_unknown, held.root_parts);
    if (!error.empty()) {
      // Here the exception is already set, so setting another would replace it.
      if (error == wire::encoding_stopped) return nullptr;  // the interrupt check set the exception
      // Too large maps to MemoryError, as to_json's documentation promises; every other encoding
      // error becomes a ValueError carrying the encoder's message.
      set_error(error == wire::encoding_too_large ? PyExc_MemoryError : PyExc_ValueError, error);
      return nullptr;
    }
    std::string_view text = out.view();
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  } catch (const std::exception&) {
    set_error_from_exception();
    return nullptr;
  }
}

bool json_input(PyObject* object, Ref& holder, std::string_view& text) {
  const char* data;
  Py_ssize_t size;
  if (PyUnicode_Check(object)) {
    // The UTF-8 buffer belongs to the str object itself, so `holder` stays empty and the caller's
    // reference to `object` keeps `text` valid.
    data = PyUnicode_AsUTF8AndSize(object, &size);
    if (!data) return false;
  } else if (PyBytes_Check(object)) {
    // The bytes object's own storage is used directly; bytes cannot change, so no copy is needed.
    if (PyBytes_AsStringAndSize(object, const_cast<char**>(&data), &size) < 0) return false;
  } else {
    // Other buffers are read through a copy: the stable ABI of the oldest
    // supported interpreter cannot hold a buffer, and a mutable one could
    // change while it is read.
    Ref view(PyMemoryView_FromObject(object));
    if (!view) return not_json_input(object);
    // PyBytes_FromObject copies the view's contents, so later changes to a bytearray cannot affect
    // `text`, which points into `holder`.
    holder = Ref(PyBytes_FromObject(view.get()));
    if (!holder || PyBytes_AsStringAndSize(holder.get(), const_cast<char**>(&data), &size) < 0) return false;
  }
  text = std::string_view(data, static_cast<size_t>(size));
  return true;
}

void raise_decoding_error(const std::string& error) {
  if (!error.empty()) {
    set_error(PyExc_ValueError, error);
  } else if (PyObject* type = internal_failure_type(); type && !PyErr_Occurred()) {
    set_error(type, "decoding stopped without a reason");
  }
}

Doc reduce_doc() {
  return {.group = Group::pickling_and_copying,
          .summary =
              "Support pickling: the object travels in a compact binary form of its tree, versioned and "
              "checked on loading as strictly as `from_json` checks JSON, in which a part shared within the "
              "tree is written once and loads shared again (a builder travels as the call that made it). "
              "Pickles written by earlier versions, which hold the JSON, still load."};
}

Doc to_json_doc() {
  return {.group = Group::reading_and_writing,
          .summary = "Render the object as one compact line of JSON, ready to send to the compute service.",
          .details =
              "With `indent` (an int of at least 0) the same tokens, byte for byte, are laid out on lines "
              "as `json.dumps(..., indent=indent, ensure_ascii=False)` lays them out; None (the default) "
              "keeps the compact text.",
          .returns = "A str holding the whole expression tree.",
          .raises =
              "MemoryError: when the text would be too large to hold.\n"
              "TypeError: when `indent` is neither None nor an int (a bool included).\n"
              "ValueError: when `indent` is negative."};
}

Doc variables_doc(bool request) {
  if (request) {
    return {.group = Group::requests,
            .summary =
                "The names of the variables that the request's series refers to and its context does not "
                "bind, each once, in bytewise order.",
            .details =
                "Empty when every variable is bound; what counts as a reference to a variable is told at "
                "`NumericSeries.variables`.",
            .returns = "A new list of str, sorted by their UTF-8 bytes."};
  }
  return {.group = Group::requests,
          .summary = "The names of the context variables that the object refers to, each once, in bytewise order.",
          .details =
              "A name counts wherever a value refers to a variable of the request's context: a constant "
              "made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or "
              "duration made by `Reference`, a filter expression's base. Names local to an expression, the "
              "names of dataset references and everything inside a bound `ComputeNodeWithContext`, which "
              "carries its own context, do not count. Shared parts of the tree are read once.",
          .returns = "A new list of str, sorted by their UTF-8 bytes."};
}

Doc from_json_doc() {
  return {.group = Group::reading_and_writing,
          .summary =
              "Read an object of this class back from the JSON that `to_json()` writes, or from any JSON "
              "text with the same meaning.",
          .details =
              "Doubles are also read from the strings \"NaN\", \"Infinity\" and \"-Infinity\" (and "
              "written back as null). By default a union tag, enum value or record field that this version "
              "does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: "
              "an unknown union variant, anywhere in the tree, becomes an object of the expected class that "
              "combines, pickles and copies like any other; unknown enum values must have the conventions' "
              "form (upper-case letters, digits and underscores, starting with a letter); unknown fields "
              "are written after the known ones. "
              "`variables()` and `with_context` cannot see names inside an unknown variant. See the "
              "\"Reading and storing\" documentation.",
          .parameters = {"The JSON, as text or as UTF-8 bytes.",
                         "Whether to keep what this version does not know rather than refuse it."},
          .returns =
              "A new object that writes the same JSON (in its canonical form) and behaves like the one that "
              "wrote it.",
          .raises =
              "ValueError: when the text is not JSON or does not describe this kind of object; the message "
              "names the position or the JSON path."};
}

Doc copy_doc() {
  return {.group = Group::pickling_and_copying,
          .summary = "Return the object itself: objects never change, so a copy is the same object."};
}

// Used for both __copy__ (no arguments) and __deepcopy__ (one memo argument, ignored); the new
// reference to self is what the caller receives.
PyObject* same_instance(PyObject* self, PyObject*) {
  Py_INCREF(self);
  return self;
}

PyObject* name_list(const std::vector<std::string_view>& names) {
  Ref list(PyList_New(static_cast<Py_ssize_t>(names.size())));
  if (!list) return nullptr;
  for (size_t i = 0; i < names.size(); ++i) {
    // The interrupt check runs once every 4096 names, after the 4096th, 8192nd and so on, so
    // Ctrl-C can stop a very long list without a check on each item.
    if (i % 4096 == 4095 && PyErr_CheckSignals() != 0) return nullptr;
    // A name that is not valid UTF-8 raises UnicodeDecodeError here; `list` is released by Ref,
    // discarding the items already set.
    PyObject* name = PyUnicode_DecodeUTF8(names[i].data(), static_cast<Py_ssize_t>(names[i].size()), nullptr);
    if (!name) return nullptr;
    // PyList_SetItem takes over the reference to `name`, so it is not released here; it also fills
    // the empty slots that PyList_New left.
    PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), name);
  }
  // release hands the list's only reference to the caller.
  return list.release();
}

}  // namespace py
