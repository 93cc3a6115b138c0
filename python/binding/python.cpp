#include "python/binding/python.hpp"

#include <new>
#include <stdexcept>

#include "objects/sorting.hpp"

namespace py {

PyObject* internal_failure_type() {
  // Kept for the process; made again if making it failed.
  static PyObject* type = nullptr;
  if (!type) {
    type = PyErr_NewExceptionWithDoc("_compute.InternalFailure", "An internal invariant of the module does not hold.",
                                     PyExc_BaseException, nullptr);
  }
  return type;
}

namespace {

// Initial-exec, like every thread-local of the module: the loader sets it up
// with the thread, so that its use needs no memory.
[[gnu::tls_model("initial-exec")]] thread_local bool thread_entered = false;

[[gnu::noinline]] void prepare_thread() noexcept {
  // The runtime's per-thread exception state (in libstdc++ and libc++abi
  // alike), and everything else a first throw sets up.
  static_cast<void>(std::uncaught_exceptions());
  try {
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

void enter_module() noexcept {
  if (thread_entered) [[likely]]
    return;
  thread_entered = true;
  prepare_thread();
}

void set_error(PyObject* type, std::string_view message) noexcept {
  PyObject* text = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
  if (!text) return;
  PyErr_SetObject(type, text);
  Py_DECREF(text);
}

void set_error_from_exception() noexcept {
  try {
    throw;
  } catch (const ErrorAlreadySet&) {
  } catch (const wire::Stopped&) {
    // The interrupt check has set the exception of a signal handler.
    if (!PyErr_Occurred()) {
      if (PyObject* type = internal_failure_type()) PyErr_SetString(type, "stopped without a reason");
    }
  } catch (const Raise& raise) {
    set_error(raise.type, raise.message);
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::out_of_range& error) {
    PyErr_SetString(PyExc_OverflowError, error.what());
  } catch (const std::exception& error) {
    if (PyObject* type = internal_failure_type()) PyErr_SetString(type, error.what());
  }
}

bool is_ordinary_error() noexcept {
  return PyErr_ExceptionMatches(PyExc_Exception) && !PyErr_ExceptionMatches(PyExc_MemoryError);
}

bool clear_ordinary_error() noexcept {
  if (!is_ordinary_error()) return false;
  PyErr_Clear();
  return true;
}

namespace {

// Adds the note made by `make` (a new str, or nullptr with an error set) to
// the exception being raised. When the note cannot be added for an ordinary
// failure the exception stays as it was; any other failure (an interrupt)
// propagates instead.
template <class Make>
void add_note_with(Make make) {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (value && PyObject_HasAttrString(value, "add_note")) {
    Ref note(make());
    Ref result(note ? PyObject_CallMethod(value, "add_note", "O", note.get()) : nullptr);
    if (!result && !clear_ordinary_error()) {
      Py_XDECREF(type);
      Py_XDECREF(value);
      Py_XDECREF(traceback);
      return;
    }
  }
  PyErr_Restore(type, value, traceback);
}

}  // namespace

void add_note(std::string_view note) {
  add_note_with([&] { return PyUnicode_DecodeUTF8(note.data(), static_cast<Py_ssize_t>(note.size()), "replace"); });
}

void note_parameter(const char* parameter) {
  add_note_with([&] { return PyUnicode_FromFormat("while processing '%s'", parameter); });
}

bool type_name(PyObject* object, std::string& name) {
  name = "?";
  Ref qualified(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), "__qualname__"));
  Py_ssize_t size;
  const char* text = qualified ? PyUnicode_AsUTF8AndSize(qualified.get(), &size) : nullptr;
  if (!text) return clear_ordinary_error();
  name.assign(text, static_cast<size_t>(size));
  return true;
}

void set_cast_error(PyObject* object, const char* target) {
  if (object == Py_None) {
    PyErr_Format(PyExc_TypeError, "'None' is not an instance of '%s'", target);
  } else {
    std::string name;
    if (!type_name(object, name)) return;
    PyErr_Format(PyExc_TypeError, "'%s' object is not an instance of '%s'", name.c_str(), target);
  }
}

}  // namespace py
