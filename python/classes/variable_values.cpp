/*
 * Converts the mapping a request binds to its variables into wire variable values.
 * Convert<VariableBindings>::from reads the mapping through read_mapping and hands each name and
 * value to variable_value. variable_value tries the Python kinds in a fixed order and passes each
 * value to one reader per kind. The readers of sets, timedeltas and datetimes call the base types'
 * own methods, so subclass overrides do not change what is sent. The datetime types are looked up
 * only when a value is none of the earlier kinds, and every refusal raises a Python error that
 * names the variable.
 */
#include "python/classes/variable_values.hpp"

#include <limits>
#include <vector>

#include "python/classes.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

// What a variable can be bound to, in words.
constexpr const char* accepted_kinds =
    "a float, an int (not a bool), a str, a set or frozenset of str, a datetime.timedelta, a timezone-aware "
    "datetime.datetime, a NumericSeries, CategoricalSeries, RangeSeries or StructSeries, or a "
    "ComputeNodeWithContext";

// An instance of one of the series classes C as a node with an empty context.
template <class... C>
bool series_value(PyObject* value, wire::VariableValue& out) {
  // Each class of the pack is tried in turn by the fold below, which stops at the first match and
  // leaves out untouched when none matches.
  auto take = [&]<class Class>() {
    if (!is_instance<Class>(value)) return false;
    out = wire::VariableValue::computeNode({.seriesNode = compute_node(node_of<Class>(value))});
    return true;
  };
  return (take.template operator()<C>() || ...);
}

[[gnu::cold]] void refuse_kind(PyObject* name, PyObject* value) {
  std::string kind;
  // If the type name cannot be read, that error is left in place of the TypeError.
  if (!type_name(value, kind)) return;
  PyErr_Format(PyExc_TypeError, "variable %R cannot be bound to a '%s': a variable takes %s", name, kind.c_str(),
               accepted_kinds);
}

bool integer_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
  int overflow = 0;
  // Ints beyond 64 bits set overflow instead of raising. Example: 2**31 comes back as 2147483648
  // and fails the INT32_MAX test below, while 2**70 sets overflow; both raise the same
  // OverflowError.
  long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
  if (number == -1 && PyErr_Occurred()) return false;
  if (overflow || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
    PyErr_Format(PyExc_OverflowError, "variable %R: integer value exceeds i32 range", name);
    return false;
  }
  out = wire::VariableValue::integer(static_cast<int32_t>(number));
  return true;
}

bool string_set_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
  // The set's own contents, whatever a subclass makes of __iter__.
  PyObject* base = reinterpret_cast<PyObject*>(PyFrozenSet_Check(value) ? &PyFrozenSet_Type : &PySet_Type);
  Ref iterator(PyObject_CallMethod(base, "__iter__", "O", value));
  if (!iterator) return false;
  std::vector<wire::String> strings;
  SignalPoll poll;
  // PyIter_Next returns null both at the end and on error, so PyErr_Occurred after the loop tells
  // the two apart; an empty set gives an empty stringSet.
  while (Ref item{PyIter_Next(iterator.get())}) {
    // str subclasses pass; any other item stops the whole binding.
    if (!PyUnicode_Check(item.get())) {
      std::string kind;
      if (!type_name(item.get(), kind)) return false;
      PyErr_Format(PyExc_TypeError, "variable %R: a set bound to a variable holds only str, not '%s'", name,
                   kind.c_str());
      return false;
    }
    if (!Convert<wire::String>::from(item.get(), strings.emplace_back()) || !poll.keep_going()) return false;
  }
  if (PyErr_Occurred()) return false;
  out = wire::VariableValue::stringSet(std::move(strings));
  return true;
}

bool duration_value(PyObject* value, wire::VariableValue& out) {
  int64_t seconds, nanos;
  // Example: timedelta(seconds=-1.5) is days=-1, seconds=86398, microseconds=500000, which gives
  // seconds=-2 and nanos=500000000.
  if (!seconds_and_nanos(value, seconds, nanos)) return false;
  out = wire::VariableValue::duration({.seconds = seconds, .nanos = nanos});
  return true;
}

// The methods of datetime itself, whatever a subclass makes of them.
bool timestamp_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
  auto* datetime = reinterpret_cast<PyObject*>(datetime_types.datetime);
  Ref offset(PyObject_CallMethod(datetime, "utcoffset", "O", value));
  if (!offset) return false;
  // utcoffset gives None for a naive datetime, which is refused rather than read as local or UTC
  // time.
  if (offset.get() == Py_None) {
    PyErr_Format(PyExc_ValueError,
                 "variable %R: a datetime without a time zone is ambiguous; give it one (tzinfo=datetime.timezone.utc)",
                 name);
    return false;
  }
  // The base datetime subtraction of the UTC epoch from an aware value gives a timedelta, which is
  // read like a duration: 1970-01-01 00:00:01.5 UTC gives seconds 1 and nanos 500000000.
  Ref since_epoch(PyObject_CallMethod(datetime, "__sub__", "OO", value, datetime_types.epoch));
  if (!since_epoch) return false;
  int64_t seconds, nanos;
  if (!seconds_and_nanos(since_epoch.get(), seconds, nanos)) return false;
  out = wire::VariableValue::timestamp({.seconds = seconds, .nanos = nanos});
  return true;
}

bool variable_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
  // bool is checked first because it is an int subclass and would otherwise be bound as an
  // integer.
  if (PyBool_Check(value)) {
    refuse_kind(name, value);
    return false;
  }
  if (PyFloat_Check(value)) {
    out = wire::VariableValue::double_(PyFloat_AsDouble(value));
    return true;
  }
  if (PyLong_Check(value)) return integer_value(name, value, out);
  if (PyUnicode_Check(value)) {
    wire::String text;
    if (!Convert<wire::String>::from(value, text)) return false;
    out = wire::VariableValue::string(std::move(text));
    return true;
  }
  if (PyAnySet_Check(value)) return string_set_value(name, value, out);
  // The series classes go before ComputeNodeWithContext and become compute nodes with no context.
  if (series_value<NumericSeries, CategoricalSeries, RangeSeries, StructSeries>(value, out)) return true;
  if (is_instance<ComputeNodeWithContext>(value)) {
    out = wire::VariableValue::computeNode(node_of<ComputeNodeWithContext>(value));
    // A ComputeNodeWithContext brings its own root parts, which are placed into the value at
    // position 0.
    const wire::PlacedParts placed[] = {{0, root_parts_of<ComputeNodeWithContext>(value)}};
    wire::place_parts(out, placed);
    return true;
  }
  // datetime is imported only here, after every kind that does not need it.
  if (!prepare_datetime_types()) return false;
  if (PyObject_TypeCheck(value, datetime_types.timedelta)) return duration_value(value, out);
  if (PyObject_TypeCheck(value, datetime_types.datetime)) return timestamp_value(name, value, out);
  refuse_kind(name, value);
  return false;
}

}  // namespace

std::string Convert<VariableBindings>::annotation(Stub& stub) {
  return "Mapping[str, " +
         stub.use("_VariableValue",
                  "(\n    float\n    | int\n    | str\n    | set[str]\n    | frozenset[str]\n"
                  "    | datetime.timedelta\n    | datetime.datetime\n    | NumericSeries\n    | CategoricalSeries\n"
                  "    | RangeSeries\n    | StructSeries\n    | ComputeNodeWithContext\n)",
                  "A value bound to a variable of a request: a float, an int (not a bool), a str, a set of\n# str, "
                  "a timedelta, a timezone-aware datetime, a series or a request.") +
         "]";
}

// accepts and kinds reuse accepted_kinds, the same text that ends the TypeError raised by
// refuse_kind.
std::string Convert<VariableBindings>::accepts() { return std::string("a mapping from str to ") + accepted_kinds; }

std::string Convert<VariableBindings>::kinds() {
  return std::string("a mapping (a dict or any other) from str to ") + accepted_kinds;
}

bool Convert<VariableBindings>::from(PyObject* object, VariableBindings& out) {
  std::vector<wire::MapEntry<wire::String, wire::VariableValue>> entries;
  // read_mapping walks the mapping and labels its failures with the noun variable; each value goes
  // through variable_value.
  if (!read_mapping(object, entries, "variable", [](PyObject* name, PyObject* value, wire::VariableValue& converted) {
        return variable_value(name, value, converted);
      })) {
    return false;
  }
  out.map = std::move(entries);
  return true;
}

}  // namespace py
