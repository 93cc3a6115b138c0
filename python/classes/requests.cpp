// ComputeNodeWithContext, and with_context() of the series classes.
#include "python/classes/requests.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "objects/variables.hpp"

namespace py {

namespace {

// "1234567" as "1,234,567".
std::string with_separators(size_t number) {
  // Works left to right, putting a comma before digit i whenever the digits still to come,
  // counting i itself, are a multiple of three. For "1234567" that is before i=1 (6 left) and i=4
  // (3 left), giving "1,234,567"; i=0 is skipped, so "123" gets none.
  std::string digits = std::to_string(number), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The unbound names in a message: all of them, up to `listed`; else the
// first `listed`, each cut to `longest` characters and an ellipsis.
[[gnu::cold]] void raise_unbound(const std::vector<std::string_view>& names) {
  // listed bounds how many names the message shows, and longest bounds the characters kept of
  // each. Characters are counted in code points, since PyUnicode_GetLength is used below.
  constexpr size_t listed = 20;
  constexpr Py_ssize_t longest = 100;
  // With 20 names or fewer, every name is shown whole and uncut through name_list.
  if (names.size() <= listed) {
    Ref list(name_list(names));
    if (!list) throw ErrorAlreadySet{};
    PyErr_Format(PyExc_ValueError,
                 "unbound variables %R: bind them in 'variables', or pass allow_unbound=True to send them unbound",
                 list.get());
    // PyErr_Format has set the ValueError; throwing ErrorAlreadySet carries that pending error up
    // instead of returning.
    throw ErrorAlreadySet{};
  }
  // More than 20: the list is built by hand so each of the first 20 names can be cut; the rest are
  // only counted.
  Ref list(PyList_New(listed));
  Ref ellipsis(PyUnicode_FromString("\u2026"));
  if (!list || !ellipsis) throw ErrorAlreadySet{};
  for (size_t i = 0; i < listed; ++i) {
    // Decoding the UTF-8 bytes can fail and leave name null; the length test below skips a null
    // name, and the check after it raises.
    Ref name(PyUnicode_DecodeUTF8(names[i].data(), static_cast<Py_ssize_t>(names[i].size()), nullptr));
    if (name && PyUnicode_GetLength(name.get()) > longest) {
      Ref start(PyUnicode_Substring(name.get(), 0, longest));
      // A name over 100 characters becomes its first 100 plus the ellipsis; a failed substring
      // leaves name null, which the next check catches.
      name = Ref(start ? PyUnicode_Concat(start.get(), ellipsis.get()) : nullptr);
    }
    if (!name) throw ErrorAlreadySet{};
    // PyList_SetItem steals the reference, so the Ref gives its reference up.
    PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), name.release());
  }
  // The count of names not shown, with separators: for 1,025 unbound names the message says "and
  // 1,005 more".
  const std::string more = with_separators(names.size() - listed);
  PyErr_Format(PyExc_ValueError,
               "unbound variables %R and %s more: bind them in 'variables', or pass allow_unbound=True to send them "
               "unbound",
               list.get(), more.c_str());
  throw ErrorAlreadySet{};
}

}  // namespace

// Builds the request with the node as seriesNode. A missing variables or dataset_references
// argument leaves that part of the context default-constructed. Each dataset reference is
// rewritten as its name and the dataset's node, keeping the mapping's order.
wire::ComputeNodeWithContext request(wire::ComputeNode node, std::optional<VariableBindings> variables,
                                     std::optional<DatasetReferences> dataset_references, bool allow_unbound) {
  wire::ComputeNodeWithContext request{.seriesNode = std::move(node)};
  if (variables) request.context.variables = std::move(variables->map);
  if (dataset_references) {
    std::vector<wire::MapEntry<wire::String, wire::Dataset>> entries;
    entries.reserve(dataset_references->entries.size());
    for (auto& [name, dataset] : dataset_references->entries)
      entries.push_back({std::move(name), std::move(dataset.node)});
    request.context.datasetReferences = std::move(entries);
  }
  // The unbound check runs after the context is filled, so variables just bound count as bound. A
  // false return from collect_unbound_variables means a Python error is already pending.
  if (!allow_unbound) {
    std::vector<std::string_view> unbound;
    if (!wire::collect_unbound_variables(request, unbound)) throw ErrorAlreadySet{};
    if (!unbound.empty()) raise_unbound(unbound);
  }
  return request;
}

// Shared doc of with_context, so every class that adds with_context_method shows one text. Its
// raises text repeats the limit of 20 names set in raise_unbound, so the two must change together.
Doc with_context_doc() {
  return {.group = Group::requests,
          .summary = "Bind the template's variables and make the request that the compute service evaluates.",
          .details =
              "Each bound value becomes the variable value of its kind: a float a double, an int (not a "
              "bool) a 32-bit integer, a str a string, a set or frozenset of str a string set, a "
              "`datetime.timedelta` a duration, a timezone-aware `datetime.datetime` a timestamp since the "
              "epoch (both as whole seconds, the floor, and the nanoseconds beyond them), a series of the "
              "four series classes a compute node with an empty context, and a `ComputeNodeWithContext` a "
              "compute node with its own context. Bindings the series does not use are kept: the service "
              "may pass them on to derived functions. Nothing is written until `to_json()` is called.",
          .example =
              "template = NumericSeries.Reference(\"speed\") * FloatConstant.Reference(\"gain\")\n"
              "speed = NumericSeries.SelectNumeric(name=\"speed\")\n"
              "print(template.with_context({\"speed\": speed, \"gain\": 3.6}).to_json())",
          .parameters = {"Each variable's name and value. None binds none.",
                         "Each dataset reference's name and the dataset it stands for. None binds none.",
                         "Whether the request may leave variables that the series refers to unbound (see "
                         "`variables()`)."},
          .returns = "The request: the series under its tag, with its context.",
          .raises =
              "TypeError: when a value is of none of the accepted kinds (the message names the variable), "
              "when a name is not a str or when `allow_unbound` is not a bool.\n"
              "OverflowError: when an int lies outside the signed 32-bit range.\n"
              "ValueError: for a datetime without a time zone; and, unless `allow_unbound`, when the "
              "series refers to variables that are not bound (the message lists them: beyond 20, the first 20 "
              "in order and the count of the others)."};
}

Members ComputeNodeWithContext::members() { return {}; }

Doc ComputeNodeWithContext::doc() {
  return {.summary =
              "A whole request: a series together with the context that binds its variables and dataset "
              "references.",
          .details =
              "Made by `with_context` on `NumericSeries`, `CategoricalSeries`, `RangeSeries` and "
              "`StructSeries`: the form in which the compute service evaluates a series. A request can "
              "itself be bound to a variable of another request.",
          .example =
              "limit = FloatConstant.Reference(\"limit\")\n"
              "template = NumericSeries.Reference(\"speed\").threshold_ranges().gt(limit)\n"
              "request = template.with_context({\"limit\": 30.0}, allow_unbound=True)\n"
              "assert request.variables() == [\"speed\"]"};
}

}  // namespace py
