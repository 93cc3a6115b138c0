// The CPython stable ABI, as far as this module uses it, and small helpers
// around it.
#pragma once

#ifndef Py_LIMITED_API
#define Py_LIMITED_API 0x030A0000
#endif
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace py {

// An owned reference.
class Ref {
 public:
  Ref() noexcept = default;
  explicit Ref(PyObject* owned) noexcept : object_(owned) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    // A thread that an ending interpreter stops unwinds without the GIL; its
    // references are then left alone.
    if (object_ && Py_IsInitialized()) Py_DECREF(object_);
  }

  PyObject* get() const noexcept { return object_; }
  PyObject* release() noexcept { return std::exchange(object_, nullptr); }
  explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  PyObject* object_ = nullptr;
};

// C++ code that leads to Python catches `const std::exception&`, never `...`:
// a thread's forced unwind (its exit or cancellation, which is no
// std::exception) must pass through, whatever the C++ runtime.

// Sets up what the C++ runtime keeps for each thread to throw an exception,
// the first time a thread enters the module (and when the module is
// executed): the runtime makes it on the first throw of a thread, and when
// that throw is the std::bad_alloc of an exhausted heap the C library cannot
// allocate it and ends the process. Called where every entry point begins.
void enter_module() noexcept;

// Thrown through C++ code when a Python exception is already set.
struct ErrorAlreadySet : std::exception {};

// Thrown through C++ code to raise a Python exception of `type`.
struct Raise : std::exception {
  Raise(PyObject* type_, std::string message_) : type(type_), message(std::move(message_)) {}

  PyObject* type;
  std::string message;
};

// The exception raised for broken internal invariants; derives directly from
// BaseException so that `except Exception` does not swallow it. Nullptr, with
// the error set, when it cannot be made.
PyObject* internal_failure_type();

// Raises `type` with a message that may hold any character, NUL included.
void set_error(PyObject* type, std::string_view message) noexcept;

// Sets the Python error for the std::exception being handled.
void set_error_from_exception() noexcept;

// Adds `note` to the exception being raised, where the interpreter has
// exception notes.
void add_note(std::string_view note);

// Whether the exception being raised is an ordinary failure that may be
// discarded: an Exception other than MemoryError. An interrupt, an exit or a
// memory failure must reach the caller unchanged.
bool is_ordinary_error() noexcept;

// Clears the exception being raised and returns true when it is ordinary;
// otherwise leaves it set and returns false.
bool clear_ordinary_error() noexcept;

// Adds "while processing '<parameter>'" to the exception being raised, where
// the interpreter has exception notes.
void note_parameter(const char* parameter);

// The qualified name of an object's type ("str", "NumericSeries"), "?" when
// it has none; false when an exception that must propagate was raised.
bool type_name(PyObject* object, std::string& name);

// TypeError: "'<type>' object is not an instance of '<target>'".
void set_cast_error(PyObject* object, const char* target);

}  // namespace py
