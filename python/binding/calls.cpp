#include "python/binding/calls.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace py {

const char* indefinite_article(std::string_view word) {
  // Names and wire tags that start with "u" are read with a "yu" sound
  // (union, unit, udf): only a, e, i and o take "an".
  const char first = word.empty() ? 'x' : static_cast<char>(word[0] | 0x20);
  return first == 'a' || first == 'e' || first == 'i' || first == 'o' ? "an" : "a";
}

std::string describe_kinds(const Kind* kinds, size_t count, bool documentation) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " or " : ", ";
    const Kind& kind = kinds[i];
    text += std::string(indefinite_article(kind.name)) + " ";
    const char* quote = documentation && kind.code ? "`" : "";
    text += std::string(quote) + kind.name + quote;
    if (documentation && *kind.remark) text += std::string(" ") + kind.remark;
  }
  return text;
}

std::string plural_kinds(const Kind* kinds, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " or " : ", ";
    const Kind& kind = kinds[i];
    if (kind.plural) {
      text += kind.plural;
    } else {
      text += kind.name;
      if (!std::string_view(kind.name).ends_with('s')) text += 's';
    }
  }
  return text;
}

void tell_failed_item(PyObject* item, std::string place) {
  if (!failed_item) return;
  failed_item->item = Ref(Py_NewRef(item));
  failed_item->place = std::move(place);
}

namespace {

// The name of an object's type, without the scopes that its qualified name
// adds ("Sneaky", not "test.<locals>.Sneaky"); "?" when it has none.
std::string short_type_name(PyObject* object) {
  Ref name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), "__name__"));
  Py_ssize_t size;
  const char* text = name ? PyUnicode_AsUTF8AndSize(name.get(), &size) : nullptr;
  if (!text) {
    clear_ordinary_error();
    return "?";
  }
  return std::string(text, static_cast<size_t>(size));
}

// "float (2.5)", "str", "None": the type of what was given, and the value of
// a plain number whose text is short.
std::string given_text(PyObject* object) {
  if (object == Py_None) return "None";
  std::string text = short_type_name(object);
  if (PyLong_CheckExact(object) || PyFloat_CheckExact(object) || PyBool_Check(object)) {
    Ref repr(PyObject_Repr(object));
    Py_ssize_t size = 0;
    const char* data = repr ? PyUnicode_AsUTF8AndSize(repr.get(), &size) : nullptr;
    if (data && size <= 40) {
      text += " (" + std::string(data, static_cast<size_t>(size)) + ")";
    } else if (!data) {
      clear_ordinary_error();
    }
  }
  return text;
}

}  // namespace

void note_accepted(const char* parameter, const std::string& accepts, PyObject* given, const FailedItem& failed) {
  if (!PyErr_ExceptionMatches(PyExc_TypeError) && !PyErr_ExceptionMatches(PyExc_OverflowError)) return;
  // The texts are made with the exception put aside, since describing the
  // object calls into Python, and it is put back on every way out.
  struct PutAside {
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    bool keep = true;
    PutAside() { PyErr_Fetch(&type, &value, &traceback); }
    ~PutAside() {
      if (keep) {
        PyErr_Restore(type, value, traceback);
      } else {
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
      }
    }
  };
  std::string note, finishing;
  {
    PutAside error;
    try {
      note = "'" + std::string(parameter) + "' accepts " + accepts + "; got ";
      PyObject* culprit = given;
      if (failed.item) {
        culprit = failed.item.get();
        const std::string container = given_text(given);
        note += given_text(culprit) + " " + failed.place + " of " + indefinite_article(container) + " " + container;
      } else {
        note += given_text(given);
      }
      if (std::vector<std::string> finishers = builder_finishers(culprit); !finishers.empty()) {
        const std::string name = short_type_name(culprit);
        finishing = std::string(indefinite_article(name)) + " " + name + " is finished with ";
        for (size_t i = 0; i < finishers.size(); ++i) {
          if (i > 0) finishing += i + 1 == finishers.size() ? " or " : ", ";
          finishing += "." + finishers[i] + "()";
        }
      }
    } catch (const std::exception&) {
      return;  // no memory for the texts: the error stays as it is
    }
    // An interrupt while describing takes the place of the error.
    if (PyErr_Occurred() && !clear_ordinary_error()) {
      error.keep = false;
      return;
    }
  }
  add_note(note);
  if (!finishing.empty()) add_note(finishing);
}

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
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", signature.name.c_str(), keyword);
        return false;
      }
      if (slots[i] && i >= static_cast<size_t>(nargs)) {
        // Two keywords with one text: str subclasses that hash apart can
        // both reach the call.
        PyErr_Format(PyExc_ValueError, "duplicate keyword name '%s'", signature.parameters[i]);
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
