/*
 * Holds the non-template half of the Python binding layer. A Signature is built once per binding:
 * it writes the text signature and interns the parameter names. parse_arguments then uses those
 * names and the optional flags on every call to fill one slot per parameter. call_with_tuple turns
 * tuple-and-dict calls, such as those reaching a constructor's tp_new, into the same fastcall
 * layout. The rest turns a wire value into JSON text and reads JSON input, raises decoding
 * failures, builds an immutable heap class from its Members, and supplies the docstrings and
 * helpers of the methods the layer adds to every class.
 */
#include "python/binding.hpp"

#include "objects/json_encoding.hpp"

namespace py {

// Reads defaults[i] for each name, so there must be one default text per parameter. An empty text
// means the parameter is required. Example: method "derivative" with a required time_unit and a
// second parameter defaulting to "None" gives "derivative($self, time_unit,
// negative_values_configuration=None)\n--\n\n", the header format from which the interpreter reads
// __text_signature__.
Signature::Signature(const char* function, std::vector<const char*> names, std::vector<std::string> defaults_,
                     Callable callable_, std::vector<Annotate> annotations_, std::vector<Describe> kinds_,
                     Annotate result_)
    : name(function),
      parameters(std::move(names)),
      defaults(std::move(defaults_)),
      callable(callable_),
      annotations(std::move(annotations_)),
      kinds(std::move(kinds_)),
      result(result_) {
  const bool is_method = callable == Callable::method;
  doc = name + (is_method ? "($self" : "(");
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0 || is_method) doc += ", ";
    doc += parameters[i];
    optional.push_back(!defaults[i].empty());
    if (optional.back()) doc += "=" + defaults[i];
    // The interned str lets same_name match by identity when the caller's keyword names are
    // interned too. On failure the exception stays set and ErrorAlreadySet carries it out; names
    // interned earlier stay in the vector.
    interned.push_back(PyUnicode_InternFromString(parameters[i]));
    if (!interned.back()) throw ErrorAlreadySet();
  }
  doc += ")\n--\n\n";
}

namespace {

// The identity test is the fast path. PyUnicode_Compare reports failure as -1 with an exception,
// which is cleared so a failed comparison counts as a mismatch rather than leaking an error.
bool same_name(PyObject* keyword, PyObject* parameter) {
  if (keyword == parameter) return true;
  int compared = PyUnicode_Compare(keyword, parameter);
  if (compared == -1 && PyErr_Occurred()) PyErr_Clear();
  return compared == 0;
}

// Counts the required parameters to choose the wording. Example: two parameters, one optional,
// three given gives "f() takes at most 2 positional arguments (3 given)". It always returns false
// so callers can return its result directly.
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

// TypeError for a JSON input of the wrong kind; other failures of the buffer
// protocol propagate.
[[gnu::cold]] bool not_json_input(PyObject* object) {
  // Only a TypeError is rewritten, to name the object's type. If type_name itself fails, its error
  // is left set instead.
  if (PyErr_ExceptionMatches(PyExc_TypeError)) {
    PyErr_Clear();
    std::string name;
    if (type_name(object, name)) {
      PyErr_Format(PyExc_TypeError, "'%s' object is not str or a bytes-like object", name.c_str());
    }
  }
  return false;
}

}  // namespace

// The caller must pass `count` slots, all nullptr, because nullptr is what marks a parameter as
// not yet given. Keyword values follow the positional ones in `args`, so keyword k sits at
// args[nargs + k].
bool parse_arguments(const Signature& signature, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                     PyObject** slots) {
  const size_t count = signature.parameters.size();
  // Checked before copying, so positional arguments never write past the `count` slots.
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
      // A filled slot means a positional argument (or an earlier keyword) already gave this
      // parameter.
      if (slots[i]) {
        PyErr_Format(PyExc_TypeError, "argument for %s() given by name ('%s') and position (%zu)",
                     signature.name.c_str(), signature.parameters[i], i + 1);
        return false;
      }
      slots[i] = args[nargs + k];
    }
  }
  // Omitted optional parameters stay nullptr, and conversion then leaves their default in place.
  for (size_t i = 0; i < count; ++i) {
    if (!slots[i] && !signature.optional[i]) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s' (pos %zu)", signature.name.c_str(),
                   signature.parameters[i], i + 1);
      return false;
    }
  }
  return true;
}

// Flattens a tuple and a dict into the fastcall layout: positional values, then keyword values,
// with their names in a tuple. `self` is passed as nullptr.
PyObject* call_with_tuple(PyObject* (*call)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*), PyObject* args,
                          PyObject* kwargs) {
  const Py_ssize_t nargs = PyTuple_Size(args);
  const Py_ssize_t nkwargs = kwargs ? PyDict_Size(kwargs) : 0;
  // Example: two positional and one keyword argument give a vector of three and a kwnames tuple of
  // one.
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
    // Stopping at nkwargs keeps every write inside the vector even if the dict yields more entries
    // than were counted.
    while (i < nkwargs && PyDict_Next(kwargs, &position, &key, &value)) {
      if (!PyUnicode_Check(key)) {
        PyErr_SetString(PyExc_TypeError, "keywords must be strings");
        return nullptr;
      }
      // PyTuple_SetItem takes over the new references, so the borrowed pointers copied into
      // `vector` stay valid while the two tuples live.
      PyTuple_SetItem(kwnames.get(), i, Py_NewRef(key));
      PyTuple_SetItem(values.get(), i, Py_NewRef(value));
      vector[nargs + i++] = value;
    }
  }
  return call(nullptr, vector.data(), nargs, kwnames.get());
}

// encoding_stopped means an exception is already set. encoding_too_large becomes MemoryError and
// any other encoder message becomes ValueError. A thrown C++ exception is converted as well.
PyObject* json_text(const wire::TypeDescription& type, const void* value, bool* wrote_unknown) {
  try {
    wire::JsonBuffer out;
    std::string_view error = wire::encode_json(type, value, out, wrote_unknown);
    if (!error.empty()) {
      if (error == wire::encoding_stopped) return nullptr;  // the interrupt check set the exception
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

// For str and bytes, `text` points into the object itself and `holder` is left untouched, so the
// object must outlive `text`. Only other buffers are copied into `holder`.
bool json_input(PyObject* object, Ref& holder, std::string_view& text) {
  const char* data;
  Py_ssize_t size;
  if (PyUnicode_Check(object)) {
    data = PyUnicode_AsUTF8AndSize(object, &size);
    if (!data) return false;
  } else if (PyBytes_Check(object)) {
    if (PyBytes_AsStringAndSize(object, const_cast<char**>(&data), &size) < 0) return false;
  } else {
    // Other buffers are read through a copy: the stable ABI of the oldest
    // supported interpreter cannot hold a buffer, and a mutable one could
    // change while it is read.
    Ref view(PyMemoryView_FromObject(object));
    // Objects that do not support the buffer protocol fail here, normally with the TypeError that
    // not_json_input rewrites.
    if (!view) return not_json_input(object);
    holder = Ref(PyBytes_FromObject(view.get()));
    if (!holder || PyBytes_AsStringAndSize(holder.get(), const_cast<char**>(&data), &size) < 0) return false;
  }
  text = std::string_view(data, static_cast<size_t>(size));
  return true;
}

// When the decoder gave no message and no exception is set, the internal failure type is raised so
// the caller never returns nullptr without an error. If that type is unavailable, nothing is set
// here.
void raise_decoding_error(const std::string& error) {
  if (!error.empty()) {
    set_error(PyExc_ValueError, error);
  } else if (PyObject* type = internal_failure_type(); type && !PyErr_Occurred()) {
    set_error(type, "decoding stopped without a reason");
  }
}

// Methods are moved out of `more` and slots are copied; the constructor and documentation of
// `more` are not taken.
void Members::append(Members&& more) {
  for (Method& method : more.methods) methods.push_back(std::move(method));
  slots.insert(slots.end(), more.slots.begin(), more.slots.end());
}

// The method table and the qualified name are allocated and never freed, so they last as long as
// the class that points to them. The slot array is local and only read during creation.
PyTypeObject* create_class(const char* name, const Members& members, int basic_size, destructor deallocate) {
  // Kept for the process, like the class.
  auto& definitions = *new std::vector<PyMethodDef>;
  for (const Method& method : members.methods) definitions.push_back(method.definition);
  // The all-null entry ends the method table, just as the {0, nullptr} slot ends the slot list.
  definitions.push_back({nullptr, nullptr, 0, nullptr});
  std::vector<PyType_Slot> slots;
  for (const Slot& slot : members.slots) slots.push_back(slot.slot);
  // With a constructor, the class docstring is the constructor's text signature. Without one, the
  // class gets an empty docstring and cannot be instantiated.
  const char* doc = members.constructor ? members.constructor->doc.c_str() : "";
  slots.push_back({Py_tp_methods, definitions.data()});
  slots.push_back({Py_tp_dealloc, reinterpret_cast<void*>(deallocate)});
  slots.push_back({Py_tp_doc, const_cast<char*>(doc)});
  slots.push_back({0, nullptr});
  // The part before the last dot becomes the class's __module__ and the rest its __name__.
  const std::string& qualified = *new std::string(std::string("_compute.") + name);
  // Immutable, like the interpreter's own types: no one can replace a
  // method or __new__, so every instance holds the node its class made.
  unsigned flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE |
                   (members.constructor ? 0 : Py_TPFLAGS_DISALLOW_INSTANTIATION);
  // An itemsize of 0 gives fixed-size instances of basic_size bytes, the size of Object<Node>.
  PyType_Spec definition{qualified.c_str(), basic_size, 0, flags, slots.data()};
  auto* type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&definition));
  // Some interpreters fail here without an exception when an allocation
  // fails: that is the only way this can fail.
  if (!type && !PyErr_Occurred()) PyErr_NoMemory();
  return type;
}

Doc reduce_doc() {
  return {.summary = "Support pickling: the object travels as its JSON (a builder as the call that made it), so a "
                     "pickle stays readable as long as the JSON format does."};
}

Doc to_json_doc() {
  return {.summary = "Render the object as one compact line of JSON, ready to send to the compute service.",
          .returns = "A str holding the whole expression tree.",
          .raises = "MemoryError: when the text would be too large to hold."};
}

// `request` chooses the wording for a node that carries its own context, whose variables() lists
// only the names it leaves unbound.
Doc variables_doc(bool request) {
  if (request) {
    return {.summary = "The names of the variables that the request's series refers to and its context does not "
                       "bind, each once, in bytewise order.",
            .details = "Empty when every variable is bound; what counts as a reference to a variable is told at "
                       "`NumericSeries.variables`.",
            .returns = "A new list of str, sorted by their UTF-8 bytes."};
  }
  return {.summary = "The names of the context variables that the object refers to, each once, in bytewise order.",
          .details = "A name counts wherever a value refers to a variable of the request's context: a constant "
                     "made by `Reference` (`FloatConstant`, `IntegerConstant`, `StringConstant`), a series or "
                     "duration made by `Reference`, a filter expression's base. Names local to an expression, the "
                     "names of dataset references and everything inside a bound `ComputeNodeWithContext`, which "
                     "carries its own context, do not count. Shared parts of the tree are read once.",
          .returns = "A new list of str, sorted by their UTF-8 bytes."};
}

Doc from_json_doc() {
  return {.summary = "Read an object of this class back from the JSON that `to_json()` writes, or from any JSON "
                     "text with the same meaning.",
          .details = "Doubles are also read from the strings \"NaN\", \"Infinity\" and \"-Infinity\" (and "
                     "written back as null). By default a union tag, enum value or record field that this version "
                     "does not know is refused. With `allow_unknown=True` it is kept and written back unchanged: "
                     "an unknown union variant, anywhere in the tree, becomes an object of the expected class that "
                     "combines, pickles and copies like any other; unknown enum values must have the conventions' "
                     "form (upper-case letters, digits and underscores, starting with a letter); unknown fields "
                     "are written after the known ones, except that the record the object itself is refuses them. "
                     "`variables()` and `with_context` cannot see names inside an unknown variant. See the "
                     "\"Reading and storing\" documentation.",
          .parameters = {"The JSON, as text or as UTF-8 bytes.",
                         "Whether to keep what this version does not know rather than refuse it."},
          .returns = "A new object that writes the same JSON (in its canonical form) and behaves like the one that "
                     "wrote it.",
          .raises = "ValueError: when the text is not JSON or does not describe this kind of object; the message "
                    "names the position or the JSON path."};
}

Doc copy_doc() {
  return {.summary = "Return the object itself: objects never change, so a copy is the same object."};
}

// Serves both __copy__ and __deepcopy__; the second argument (null or the memo) is ignored, and a
// new reference to `self` is returned.
PyObject* same_instance(PyObject* self, PyObject*) {
  Py_INCREF(self);
  return self;
}

// Names are decoded as strict UTF-8, in the given order. A decoding failure returns nullptr, and
// Ref releases the partly filled list; each decoded str is handed over to the list by
// PyList_SetItem.
PyObject* name_list(const std::vector<std::string_view>& names) {
  Ref list(PyList_New(static_cast<Py_ssize_t>(names.size())));
  if (!list) return nullptr;
  for (size_t i = 0; i < names.size(); ++i) {
    PyObject* name = PyUnicode_DecodeUTF8(names[i].data(), static_cast<Py_ssize_t>(names[i].size()), nullptr);
    if (!name) return nullptr;
    PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), name);
  }
  return list.release();
}

}  // namespace py
