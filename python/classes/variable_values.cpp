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

// What the conversions take from the datetime module, looked up on first use
// and kept for the process.
struct DatetimeTypes {
  PyTypeObject* timedelta = nullptr;
  PyTypeObject* datetime = nullptr;
  PyObject* epoch = nullptr;  // 1970-01-01 00:00 UTC
};

DatetimeTypes datetime_types;

bool prepare_datetime_types() {
  if (datetime_types.epoch) return true;
  // The import may run other code or let another thread in: whichever lookup
  // ends first is kept.
  Ref module(PyImport_ImportModule("datetime"));
  if (!module) return false;
  Ref timedelta(PyObject_GetAttrString(module.get(), "timedelta"));
  Ref datetime(timedelta ? PyObject_GetAttrString(module.get(), "datetime") : nullptr);
  Ref timezone(datetime ? PyObject_GetAttrString(module.get(), "timezone") : nullptr);
  Ref utc(timezone ? PyObject_GetAttrString(timezone.get(), "utc") : nullptr);
  Ref epoch(utc ? PyObject_CallFunction(datetime.get(), "iiiiiiiO", 1970, 1, 1, 0, 0, 0, 0, utc.get()) : nullptr);
  if (!epoch) return false;
  if (!PyType_Check(timedelta.get()) || !PyType_Check(datetime.get())) {
    PyErr_SetString(PyExc_TypeError, "datetime.timedelta and datetime.datetime must be classes");
    return false;
  }
  if (datetime_types.epoch) return true;
  datetime_types = {reinterpret_cast<PyTypeObject*>(timedelta.release()),
                    reinterpret_cast<PyTypeObject*>(datetime.release()), epoch.release()};
  return true;
}

// An int attribute of a timedelta as the class itself defines it, whatever a
// subclass makes of it.
bool timedelta_field(PyObject* delta, const char* name, int64_t& out) {
  Ref descriptor(PyObject_GetAttrString(reinterpret_cast<PyObject*>(datetime_types.timedelta), name));
  Ref value(descriptor ? PyObject_CallMethod(descriptor.get(), "__get__", "O", delta) : nullptr);
  if (!value) return false;
  out = PyLong_AsLongLong(value.get());
  return !(out == -1 && PyErr_Occurred());
}

// A timedelta as whole seconds (the floor) and the nanoseconds beyond them.
bool seconds_and_nanos(PyObject* delta, int64_t& seconds, int64_t& nanos) {
  int64_t days, day_seconds, microseconds;
  if (!timedelta_field(delta, "days", days) || !timedelta_field(delta, "seconds", day_seconds) ||
      !timedelta_field(delta, "microseconds", microseconds)) {
    return false;
  }
  // A timedelta keeps |days| <= 999999999, 0 <= seconds < 86400 and
  // 0 <= microseconds < 10**6.
  seconds = days * 86400 + day_seconds;
  nanos = microseconds * 1000;
  return true;
}

// An instance of one of the series classes C as a node with an empty context.
template <class... C>
bool series_value(PyObject* value, wire::VariableValue& out) {
  auto take = [&]<class Class>() {
    if (!is_instance<Class>(value)) return false;
    out = wire::VariableValue::computeNode({.seriesNode = compute_node(node_of<Class>(value))});
    return true;
  };
  return (take.template operator()<C>() || ...);
}

[[gnu::cold]] void refuse_kind(PyObject* name, PyObject* value) {
  std::string kind;
  if (!type_name(value, kind)) return;
  PyErr_Format(PyExc_TypeError, "variable %R cannot be bound to a '%s': a variable takes %s", name, kind.c_str(),
               accepted_kinds);
}

bool integer_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
  int overflow = 0;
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
  Ref iterator(PyObject_GetIter(value));
  if (!iterator) return false;
  std::vector<wire::String> strings;
  SignalPoll poll;
  while (Ref item{PyIter_Next(iterator.get())}) {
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
  if (!seconds_and_nanos(value, seconds, nanos)) return false;
  out = wire::VariableValue::duration({.seconds = seconds, .nanos = nanos});
  return true;
}

// The methods of datetime itself, whatever a subclass makes of them.
bool timestamp_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
  auto* datetime = reinterpret_cast<PyObject*>(datetime_types.datetime);
  Ref offset(PyObject_CallMethod(datetime, "utcoffset", "O", value));
  if (!offset) return false;
  if (offset.get() == Py_None) {
    PyErr_Format(PyExc_ValueError,
                 "variable %R: a datetime without a time zone is ambiguous; give it one (tzinfo=datetime.timezone.utc)",
                 name);
    return false;
  }
  Ref since_epoch(PyObject_CallMethod(datetime, "__sub__", "OO", value, datetime_types.epoch));
  if (!since_epoch) return false;
  int64_t seconds, nanos;
  if (!seconds_and_nanos(since_epoch.get(), seconds, nanos)) return false;
  out = wire::VariableValue::timestamp({.seconds = seconds, .nanos = nanos});
  return true;
}

bool variable_value(PyObject* name, PyObject* value, wire::VariableValue& out) {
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
  if (series_value<NumericSeries, CategoricalSeries, RangeSeries, StructSeries>(value, out)) return true;
  if (is_instance<ComputeNodeWithContext>(value)) {
    out = wire::VariableValue::computeNode(node_of<ComputeNodeWithContext>(value));
    return true;
  }
  if (!prepare_datetime_types()) return false;
  if (PyObject_TypeCheck(value, datetime_types.timedelta)) return duration_value(value, out);
  if (PyObject_TypeCheck(value, datetime_types.datetime)) return timestamp_value(name, value, out);
  refuse_kind(name, value);
  return false;
}

}  // namespace

std::string Convert<VariableBindings>::annotation(Stub& stub) {
  return "dict[str, " +
         stub.use("_VariableValue",
                  "(\n    float\n    | int\n    | str\n    | set[str]\n    | frozenset[str]\n"
                  "    | datetime.timedelta\n    | datetime.datetime\n    | NumericSeries\n    | CategoricalSeries\n"
                  "    | RangeSeries\n    | StructSeries\n    | ComputeNodeWithContext\n)",
                  "A value bound to a variable of a request: a float, an int (not a bool), a str, a set of\n# str, "
                  "a timedelta, a timezone-aware datetime, a series or a request.") +
         "]";
}

std::string Convert<VariableBindings>::kinds() { return std::string("a dict from str to ") + accepted_kinds; }

bool Convert<VariableBindings>::from(PyObject* object, VariableBindings& out) {
  Ref iterator;
  if (!dict_items(object, iterator)) return false;
  std::vector<wire::MapEntry<wire::String, wire::VariableValue>> entries;
  SignalPoll poll;
  while (Ref item{PyIter_Next(iterator.get())}) {
    PyObject* name = PyTuple_GetItem(item.get(), 0);
    auto& [key, value] = entries.emplace_back();
    if (!Convert<wire::String>::from(name, key) || !variable_value(name, PyTuple_GetItem(item.get(), 1), value) ||
        !poll.keep_going()) {
      return false;
    }
  }
  if (PyErr_Occurred()) return false;
  out.map = std::move(entries);
  return true;
}

}  // namespace py
