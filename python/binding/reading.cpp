// What people read of an object: its repr, tree(), _repr_html_(), equals()
// and indented JSON (see reading.hpp).
#include "python/binding/reading.hpp"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/encoded_size.hpp"
#include "objects/idle_workspace.hpp"
#include "objects/json_encoding.hpp"
#include "objects/json_indent.hpp"
#include "objects/structural_equality.hpp"
#include "objects/text_form.hpp"
#include "objects/tree_form.hpp"
#include "objects/wire.hpp"

namespace py {

namespace {

// The most code points a repr holds.
constexpr size_t repr_limit = 300;
// The most nodes of a notebook's display.
constexpr size_t html_nodes = 1000;

// Gives the walks below the record's own extra parts (root_parts, which may be nullptr) through
// wire::parts_of_record.
wire::PartsHolder root_holder(const HeldValue& held) { return wire::parts_of_record(held.value, held.root_parts); }

// With "replace", invalid UTF-8 becomes U+FFFD instead of failing, so a cut text still yields a
// str.
PyObject* text_object(const std::string& text) {
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

// The one optional argument of a method that the layer parses itself: by
// position or by its name. False with TypeError set for anything else.
bool optional_argument(const char* method, const char* name, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                       PyObject*& out) {
  // Reset first, so a caller sees nullptr when no argument was given at all.
  out = nullptr;
  if (nargs > 1) {
    PyErr_Format(PyExc_TypeError, "%s() takes at most 1 argument (%zd given)", method, nargs);
    return false;
  }
  if (nargs == 1) out = args[0];
  const Py_ssize_t keywords = kwnames ? PyTuple_Size(kwnames) : 0;
  for (Py_ssize_t k = 0; k < keywords; ++k) {
    PyObject* keyword = PyTuple_GetItem(kwnames, k);
    // Any keyword name but `name` is refused. A second `name` reaches the check below, because out
    // is already set by then.
    if (PyUnicode_CompareWithASCIIString(keyword, name) != 0) {
      PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", method, keyword);
      return false;
    }
    // Given both ways: tree(5, max_nodes=5) has nargs 1 and one keyword, so out already holds
    // args[0].
    if (out) {
      PyErr_Format(PyExc_TypeError, "argument for %s() given by name ('%s') and position (1)", method, name);
      return false;
    }
    // Vectorcall puts keyword values after the positional ones. With nargs 0 and kwnames
    // ('max_nodes',), the value is args[0].
    out = args[nargs + k];
  }
  return true;
}

// An int (not a bool) of at least 0, as a size; a value too large for one
// becomes the largest. TypeError or ValueError naming the parameter.
bool count_argument(PyObject* object, const char* name, const char* accepts, size_t& out) {
  // bool is a subclass of int, so it must be refused explicitly; True would otherwise count as 1.
  if (!PyLong_Check(object) || PyBool_Check(object)) {
    std::string type;
    // If the type name fails with an error that must propagate, that error is returned instead of
    // the TypeError.
    if (type_name(object, type)) {
      PyErr_Format(PyExc_TypeError, "%s must be an int, not '%s'", name, type.c_str());
      note_parameter(name);
      note_accepted(name, accepts, object, FailedItem{});
    }
    return false;
  }
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(object, &overflow);
  // A result of -1 with no overflow is ambiguous. Only a pending error tells a failed conversion
  // from the value -1.
  if (value == -1 && !overflow && PyErr_Occurred()) return false;
  // Negative values are refused, including those below long long (overflow -1). For example, -1
  // and -10**30 both give ValueError.
  if (overflow < 0 || (!overflow && value < 0)) {
    PyErr_Format(PyExc_ValueError, "%s must be at least 0", name);
    note_parameter(name);
    return false;
  }
  // Values above long long saturate: max_nodes=10**30 becomes SIZE_MAX instead of failing.
  out = overflow > 0 ? SIZE_MAX : static_cast<size_t>(value);
  return true;
}

// A repr's text is bounded by repr_limit: the string that holds it is kept
// for the next one.
wire::IdleWorkspace<std::string> idle_repr_text;

}  // namespace

PyObject* node_repr(const char* class_name, const HeldValue& held) {
  return guarded([&]() -> PyObject* {
    // Takes the string kept by an earlier repr and clears its text; clear() keeps the capacity for
    // reuse.
    std::unique_ptr<std::string> text = idle_repr_text.take();
    text->clear();
    // On failure the taken string is dropped rather than kept, and repr_text's error passes on as
    // nullptr.
    if (!wire::repr_text(class_name, held.type, held.value, repr_limit, *text, root_holder(held))) return nullptr;
    PyObject* const result = text_object(*text);
    // The string is returned to idle_repr_text only after text_object has copied it into the str.
    idle_repr_text.keep(std::move(text));
    return result;
  });
}

PyObject* request_repr(const wire::ComputeNodeWithContext& request, const wire::ExtraParts* root_parts) {
  return guarded([&]() -> PyObject* {
    std::string text;
    // The output is bounded by repr_limit. Each loop below checks full() and stops early, so a
    // request with many names costs no more than the bound.
    wire::TextOut out(text, repr_limit);
    out.put("ComputeNodeWithContext(");
    // The names first: they are short, and the series may fill the rest.
    const auto& variables = request.context.variables;
    if (!variables.empty()) {
      out.put("variables=[");
      bool first = true;
      for (const auto& entry : variables) {
        if (out.full()) break;
        if (!first) out.put(", ");
        first = false;
        out.put_variable(entry.key.view());
      }
      out.put("], ");
    }
    const auto& datasets = request.context.datasetReferences;
    if (!datasets.empty()) {
      out.put("dataset_references=[");
      bool first = true;
      for (const auto& entry : datasets) {
        if (out.full()) break;
        if (!first) out.put(", ");
        first = false;
        // Dataset names are written as quoted strings, while variables go through put_variable.
        out.put_quoted(entry.key.view());
      }
      out.put("], ");
    }
    out.put("series=");
    if (!out.full()) {
      // stopped means the interrupt check raised. A cut output is handled by the full() checks
      // below.
      if (wire::write_text(wire::ComputeNode_type, &request.seriesNode, out) == wire::TextStatus::stopped) {
        return nullptr;
      }
    }
    // Appends the request's fields that this version does not know, read from its root parts.
    if (!out.full()) wire::write_unknown_fields(&request, wire::parts_of_record(&request, root_parts), true, out);
    if (!out.full()) out.put(')');
    // Once the bound is reached, the text is cut back to repr_limit. A skipped part, such as the
    // closing ')', is simply absent.
    if (out.full()) wire::cut_text(text, 0, repr_limit);
    return text_object(text);
  });
}

namespace {

// The text of an argument of a builder's making call: a node as its compact
// text, a list of them, an option's text quoted, None as None.
bool argument_text(PyObject* argument, wire::TextOut& out) {
  if (argument == Py_None) {
    out.put("None");
    return true;
  }
  // A str option is quoted so it stays distinct from a node's text. A str that cannot be encoded
  // as UTF-8 (a lone surrogate) fails with the error set.
  if (PyUnicode_Check(argument)) {
    Py_ssize_t size;
    const char* text = PyUnicode_AsUTF8AndSize(argument, &size);
    if (!text) return false;
    out.put_quoted(std::string_view(text, static_cast<size_t>(size)));
    return true;
  }
  if (PyList_Check(argument)) {
    out.put('[');
    // PyList_Size is read on each pass, and the loop ends once the text is full. Nested lists
    // recurse, one level per nesting level.
    for (Py_ssize_t i = 0; i < PyList_Size(argument) && !out.full(); ++i) {
      if (i > 0) out.put(", ");
      if (!argument_text(PyList_GetItem(argument, i), out)) return false;
    }
    out.put(']');
    return true;
  }
  // An object of this module: its repr without the class name.
  Ref repr(PyObject_Repr(argument));
  if (!repr) return false;
  Ref name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(argument)), "__name__"));
  if (!name) return false;
  Py_ssize_t size, name_size;
  const char* text = PyUnicode_AsUTF8AndSize(repr.get(), &size);
  const char* type = PyUnicode_AsUTF8AndSize(name.get(), &name_size);
  if (!text || !type) return false;
  std::string_view view(text, static_cast<size_t>(size));
  // The repr 'NumericSeries(x)' with type name 'NumericSeries' becomes '(x)', and then 'x' on the
  // next line. A repr that does not begin with the type name keeps it.
  if (view.starts_with(std::string_view(type, static_cast<size_t>(name_size)))) view.remove_prefix(name_size);
  // Parentheses are stripped only when the remainder both starts with '(' and ends with ')'.
  if (view.starts_with('(') && view.ends_with(')')) view = view.substr(1, view.size() - 2);
  out.put_utf8(view);
  return true;
}

// The parameter names of a text signature "($self, a=None, b=None)"; the
// first is "$self" for a method.
std::vector<std::string> parameter_names(std::string_view signature) {
  // Trace for "($self, a=None, b=None)": dropping '(' leaves "$self" up to the first ','. Next, "
  // a=None" loses its space and default to become "a", then "b". The loop stops at ')'.
  std::vector<std::string> names;
  if (signature.starts_with('(')) signature.remove_prefix(1);
  while (!signature.empty() && signature[0] != ')') {
    size_t end = signature.find_first_of(",)");
    // With no ',' or ')' left, the rest of the text is the last parameter.
    if (end == std::string_view::npos) end = signature.size();
    std::string_view parameter = signature.substr(0, end);
    while (parameter.starts_with(' ')) parameter.remove_prefix(1);
    names.emplace_back(parameter.substr(0, parameter.find('=')));
    signature.remove_prefix(end);
    if (signature.starts_with(',')) signature.remove_prefix(1);
  }
  return names;
}

}  // namespace

PyObject* builder_repr(PyObject* self) {
  return guarded([&]() -> PyObject* {
    // The repr replays the builder's making call: __reduce__ gives (callable, args), and each
    // argument is named after the callable's text signature.
    Ref reduced(PyObject_CallMethod(self, "__reduce__", nullptr));
    if (!reduced) return nullptr;
    // Borrowed references, valid while `reduced` lives. Either is nullptr, with the error set,
    // when __reduce__ gave a shorter tuple or a non-tuple.
    PyObject* call = PyTuple_GetItem(reduced.get(), 0);
    PyObject* arguments = PyTuple_GetItem(reduced.get(), 1);
    if (!call || !arguments) return nullptr;
    Ref signature(PyObject_GetAttrString(call, "__text_signature__"));
    if (!signature) return nullptr;
    Py_ssize_t size = 2;
    // A signature that is not a str (None for a callable without one) counts as "()" of size 2.
    // The arguments are then written without names.
    const char* signature_text =
        PyUnicode_Check(signature.get()) ? PyUnicode_AsUTF8AndSize(signature.get(), &size) : "()";
    if (!signature_text) return nullptr;
    const std::vector<std::string> names = parameter_names(std::string_view(signature_text, size));
    Ref class_name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(self)), "__name__"));
    if (!class_name) return nullptr;
    const char* class_text = PyUnicode_AsUTF8AndSize(class_name.get(), &size);
    if (!class_text) return nullptr;
    std::string text;
    wire::TextOut out(text, repr_limit);
    out.put(class_text);
    out.put('(');
    bool first = true;
    for (Py_ssize_t i = 0; i < PyTuple_Size(arguments) && !out.full(); ++i) {
      PyObject* argument = PyTuple_GetItem(arguments, i);
      // Arguments past the known names get an empty name and are written unnamed.
      const std::string name = static_cast<size_t>(i) < names.size() ? names[i] : "";
      // For example, args (None, x) with signature "(a=None, b=None)" print as Name(b=<text of
      // x>).
      if (argument == Py_None) continue;  // as omitted
      if (!first) out.put(", ");
      first = false;
      // With signature "($self, n=None)" and args (node, 3), the node prints bare and the second
      // argument as n=3.
      if (!name.empty() && name[0] != '$') {  // the receiver of a method goes first, unnamed
        out.put(name);
        out.put('=');
      }
      if (!argument_text(argument, out)) return nullptr;
    }
    if (!out.full()) out.put(')');
    if (out.full()) wire::cut_text(text, 0, repr_limit);
    return text_object(text);
  });
}

PyObject* node_tree(const HeldValue& held, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* argument;
  // Arguments are checked before guarded, so a bad max_nodes raises TypeError or ValueError from
  // count_argument. An omitted max_nodes stays 1000, as in the signature.
  if (!optional_argument("tree", "max_nodes", args, nargs, kwnames, argument)) return nullptr;
  size_t max_nodes = 1000;
  if (argument && !count_argument(argument, "max_nodes", "an int of at least 0 (not a bool)", max_nodes)) {
    return nullptr;
  }
  return guarded([&]() -> PyObject* {
    std::string text;
    // This is the same walk as _repr_html_, but in text style and bounded by max_nodes distinct
    // nodes.
    if (!wire::write_tree(held.type, held.value, max_nodes, wire::TreeStyle::text, text, root_holder(held))) {
      return nullptr;
    }
    return text_object(text);
  });
}

// Notebooks call this without arguments, so the bound is the fixed html_nodes.
PyObject* node_html(const HeldValue& held) {
  return guarded([&]() -> PyObject* {
    std::string text;
    if (!wire::write_tree(held.type, held.value, html_nodes, wire::TreeStyle::html, text, root_holder(held))) {
      return nullptr;
    }
    return text_object(text);
  });
}

// Used when the fast path of equals<C> (exactly one positional argument, no keywords) does not
// apply. The result is borrowed from args.
PyObject* equals_argument(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* other;
  if (!optional_argument("equals", "other", args, nargs, kwnames, other)) return nullptr;
  // With no argument at all, equals() raises rather than comparing with nothing.
  if (!other) PyErr_SetString(PyExc_TypeError, "equals() missing required argument 'other' (pos 1)");
  return other;
}

PyObject* node_equals(const HeldValue& held, const HeldValue* other) {
  // other is nullptr when the argument is not an instance of the same class. The answer is then
  // False without any walk.
  if (!other) Py_RETURN_FALSE;
  return guarded([&]() -> PyObject* {
    // The root parts of both sides are passed in, so fields this version does not know take part
    // in the comparison.
    switch (wire::compare_values(held.type, held.value, other->value, held.root_parts, other->root_parts)) {
      case wire::Equality::equal:
        Py_RETURN_TRUE;
      case wire::Equality::different:
        Py_RETURN_FALSE;
      case wire::Equality::stopped:
        return nullptr;  // the interrupt check set the exception
    }
    return nullptr;
  });
}

PyObject* json_text_indented(const HeldValue& held, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* argument;
  if (!optional_argument("to_json", "indent", args, nargs, kwnames, argument)) return nullptr;
  // When the indent is omitted or None, the compact JSON is returned as is.
  if (!argument || argument == Py_None) return json_text(held);
  size_t indent;
  if (!count_argument(argument, "indent", "None, or an int of at least 0 (not a bool)", indent)) return nullptr;
  // The indented form is made from the compact text rather than from the tree.
  Ref compact(json_text(held));
  if (!compact) return nullptr;
  Py_ssize_t size;
  const char* data = PyUnicode_AsUTF8AndSize(compact.get(), &size);
  // The view borrows from `compact`, which lives until the function returns, past the guarded
  // block that reads it.
  if (!data) return nullptr;
  const std::string_view text(data, static_cast<size_t>(size));
  return guarded([&]() -> PyObject* {
    // A first pass gives the exact size. A size beyond the largest encoding or PY_SSIZE_T_MAX
    // raises MemoryError before anything is reserved, and the output is then reserved once.
    const std::optional<uint64_t> indented = wire::indented_size(text, indent);
    if (!indented) return nullptr;
    if (*indented > wire::largest_encoding() || *indented > PY_SSIZE_T_MAX) {
      set_error(PyExc_MemoryError, wire::encoding_too_large);
      return nullptr;
    }
    std::string out;
    out.reserve(static_cast<size_t>(*indented));
    if (!wire::indent_json(text, indent, out)) return nullptr;
    return PyUnicode_FromStringAndSize(out.data(), static_cast<Py_ssize_t>(out.size()));
  });
}

// The 300 characters in the summary is repr_limit.
Doc repr_doc() {
  return {.group = Group::inspection,
          .summary =
              "A one-line view of the object for people: its class and its tree in a compact functional "
              "form, at most 300 characters (cut with `…`).",
          .details =
              "Each node shows as its wire tag with its fields (`gt(threshold=10.0)`); a literal shows as "
              "its value (`2.0`, `'speed'`), a variable as `$name`, strings quoted with every control, "
              "line-breaking and bidirectional character escaped, and non-finite floats as `nan`, `inf` "
              "and `-inf`. Two different trees whose reprs are not cut never print alike. A builder shows "
              "the call that made it; a `ComputeNodeWithContext` the names it binds and its series. The "
              "cost follows the length of the text, not the size of the tree.",
          .example = "print(repr(NumericSeries.Reference(\"speed\") * 2))"};
}

// The documented raises match count_argument: TypeError for a non-int or a bool, ValueError for a
// negative value.
Doc tree_doc() {
  return {.group = Group::inspection,
          .summary = "The tree of the object as indented text, one node per line, in the vocabulary of its repr.",
          .details =
              "Each node shows its tag and the fields that hold no node; the fields that do follow on the "
              "lines below, indented, each with its path (`input=`, `inputs[1]=`). A node that occurs more "
              "than once is written in full the first time, with a label (`#1 ...`), and as its label "
              "after that, so a tree that shares its parts prints at the cost of its distinct nodes. "
              "`max_nodes` (an int of at least 0) is the most distinct nodes written; when more remain, "
              "the last line is \"… N more nodes\", N counting the distinct nodes not written.",
          .example = "x = NumericSeries.Reference(\"x\")\nfor _ in range(3):\n    x = x + x\nprint(x.tree())",
          .returns = "A str of lines separated by newlines.",
          .raises =
              "TypeError: when `max_nodes` is not an int (a bool included).\n"
              "ValueError: when `max_nodes` is negative."};
}

// The 1,000 nodes in the summary is html_nodes.
Doc repr_html_doc() {
  return {.group = Group::inspection,
          .summary =
              "The tree of `tree()` as HTML for notebooks: nested, collapsible `<details>` elements, the "
              "first two levels open, at most 1,000 nodes.",
          .details = "Every text is escaped and the HTML holds no script.",
          .returns = "A str of HTML."};
}

// "Never raises for any other" rests on equals<C>: any object of another class reaches node_equals
// as nullptr and gives False.
Doc equals_doc() {
  return {.group = Group::inspection,
          .summary = "Whether `other` is an object of the same class that writes the same JSON.",
          .details =
              "Compares the trees themselves, without writing them: parts shared by both are equal at "
              "once, and each pair of distinct nodes is compared at most once, so trees that share their "
              "parts compare at the cost of their distinct nodes. Never raises for any `other` (only "
              "`MemoryError` and what a signal handler raises get through). `==` is left as it is: on "
              "numeric series it builds a `BooleanSeries`.",
          .example =
              "a = NumericSeries.Reference(\"speed\") * 2\n"
              "assert a.equals(NumericSeries.from_json(a.to_json()))\n"
              "assert not a.equals(a.to_json())",
          .returns = "True or False."};
}

}  // namespace py
