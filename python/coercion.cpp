/*
 * Turns Python arguments into wire nodes and raises errors in the module's own wording. Node
 * inputs go through tables of Alternative entries that coerce tries in order, so a series, a plain
 * number or a constant each becomes the right node. A timedelta becomes the Duration of the
 * largest exact unit. Strings, sequences and mappings are read with helpers that call the base
 * types' own methods. The datetime and collections.abc lookups are made on first use and kept in
 * process globals, and each prepare function must succeed before those globals are read. Other
 * helpers build error messages from exception chains, option texts and mapping keys.
 */
#include "python/coercion.hpp"

#include <bit>
#include <string>
#include <unordered_set>

#include "construction/constants.hpp"

namespace py {

std::string Convert<double>::annotation(Stub& stub) {
  return stub.use("_Float", "float | SupportsFloat | SupportsIndex",
                  "float: anything the interpreter converts to a float (float, int, bool, or an\n"
                  "# object with __float__ or __index__).");
}

// This stub alias notes that a float is refused, unlike the _Float alias above, which takes ints
// and bools.
std::string Convert<int64_t>::annotation(Stub& stub) {
  return stub.use("_Integer", "int | SupportsIndex",
                  "integer: an int (or bool, or an object with __index__) in the signed 64-bit\n"
                  "# range; a float is refused.");
}

bool Convert<wire::String>::from(PyObject* object, wire::String& out) {
  // str subclasses pass this check; anything else gets a cast error that names str.
  if (!PyUnicode_Check(object)) {
    set_cast_error(object, "str");
    return false;
  }
  Py_ssize_t size;
  const char* text = PyUnicode_AsUTF8AndSize(object, &size);
  if (!text) return false;
  // Wire string lengths are limited to 32 bits, so a str whose UTF-8 form exceeds 4 GiB raises
  // OverflowError.
  if (static_cast<uint64_t>(size) > UINT32_MAX) {
    PyErr_SetString(PyExc_OverflowError, "string longer than 4 GiB");
    return false;
  }
  out = wire::String(std::string_view(text, static_cast<size_t>(size)));
  return true;
}

// Takes the pending exception, normalizes it so the value is an exception instance, and returns
// that value alone; the error indicator is clear afterwards.
Ref fetch_exception() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  Py_XDECREF(type);
  Py_XDECREF(traceback);
  return Ref(value);
}

namespace {

// Appends the text of a str, or "?"; false when an exception that must
// propagate was raised while getting it.
bool append_text(PyObject* object, std::string& text) {
  Py_ssize_t size = 0;
  // A null object stands for a failed name or str() lookup earlier in describe; both that case and
  // a failed UTF-8 read add ? and then decide whether the pending error may be dropped.
  const char* data = object ? PyUnicode_AsUTF8AndSize(object, &size) : nullptr;
  if (!data) {
    text += '?';
    return clear_ordinary_error();
  }
  text.append(data, static_cast<size_t>(size));
  return true;
}

// "TypeName: message", then ", caused by ..." for each cause in turn; false
// when an exception that must propagate was raised meanwhile.
bool describe(PyObject* first, std::string& text) {
  Ref exception(Py_XNewRef(first));
  // The walk ends at a missing or None __cause__ or after 100 exceptions, so a chain whose causes
  // loop back still ends.
  for (int depth = 0; exception && exception.get() != Py_None && depth < 100; ++depth) {
    if (depth > 0) text += ", caused by ";
    Ref name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(exception.get())), "__name__"));
    if (!append_text(name.get(), text)) return false;
    text += ": ";
    Ref message(PyObject_Str(exception.get()));
    if (!append_text(message.get(), text)) return false;
    // Held here: a property may give a new object on every access.
    Ref cause(PyObject_GetAttrString(exception.get(), "__cause__"));
    // A failed __cause__ lookup leaves cause null; an ordinary error is cleared, and the null
    // cause ends the loop.
    if (!cause && !clear_ordinary_error()) return false;
    exception = std::move(cause);
  }
  return true;
}

}  // namespace

void raise_no_alternative(const char* coercion, const char* const* names, const Ref* errors, size_t count) {
  // Example: coercion X with names A and B gives failed to extract enum X ('A | B'), followed by
  // one line per variant, each with that variant's error chain.
  std::string message = std::string("failed to extract enum ") + coercion + " ('";
  for (size_t i = 0; i < count; ++i) {
    if (i) message += " | ";
    message += names[i];
  }
  message += "')";
  for (size_t i = 0; i < count; ++i) {
    message += std::string("\n- variant ") + names[i] + " (" + names[i] + "): TypeError: failed to extract field " +
               coercion + "::" + names[i] + ".0, caused by ";
    // An error from describe that must propagate is left in place of the TypeError.
    if (!describe(errors[i].get(), message)) return;
  }
  set_error(PyExc_TypeError, message);
}

// --- node coercions --------------------------------------------------------------

namespace {

// coerce tries these entries in order, so an existing NumericSeries is taken as it is before any
// number conversion; a FloatConstant becomes a constant series whose value is that constant.
constexpr Alternative<NumericSeriesInput> numeric_series_input[] = {
    wrapped<NumericSeries, NumericSeriesInput>(),
    {"Number",
     [](PyObject* object, NumericSeriesInput& out) {
       double value;
       if (!Convert<double>::from(object, value)) return false;
       out.node = number_series(value);
       return true;
     }},
    {"FloatConstant",
     [](PyObject* object, NumericSeriesInput& out) {
       if (!is_instance<FloatConstant>(object)) return false;
       out.node = constant_series(node_of<FloatConstant>(object));
       return true;
     },
     cast_error<FloatConstant>},
    {"ConstantNumericSeries",
     [](PyObject* object, NumericSeriesInput& out) {
       if (!is_instance<ConstantNumericSeries>(object)) return false;
       out.node = wire::NumericSeries::constant(node_of<ConstantNumericSeries>(object));
       return true;
     },
     cast_error<ConstantNumericSeries>},
};

// Unlike numeric_series_input, this table has no NumericSeries entry: only numbers and constants
// can give a ConstantNumericSeries.
constexpr Alternative<ConstantNumericSeriesInput> constant_numeric_series_input[] = {
    wrapped<ConstantNumericSeries, ConstantNumericSeriesInput>(),
    {"Number",
     [](PyObject* object, ConstantNumericSeriesInput& out) {
       double value;
       if (!Convert<double>::from(object, value)) return false;
       out.node = wire::ConstantNumericSeries::double_(wire::DoubleConstant::literal(value));
       return true;
     }},
    {"FloatConstant",
     [](PyObject* object, ConstantNumericSeriesInput& out) {
       if (!is_instance<FloatConstant>(object)) return false;
       out.node = wire::ConstantNumericSeries::double_(node_of<FloatConstant>(object));
       return true;
     },
     cast_error<FloatConstant>},
};

constexpr Alternative<FloatConstantInput> float_constant_input[] = {
    wrapped<FloatConstant, FloatConstantInput>(),
    {"Number",
     [](PyObject* object, FloatConstantInput& out) {
       double value;
       if (!Convert<double>::from(object, value)) return false;
       out.node = wire::DoubleConstant::literal(value);
       return true;
     }},
};

constexpr Alternative<StringConstantInput> string_constant_input[] = {
    wrapped<StringConstant, StringConstantInput>(),
    {"String",
     [](PyObject* object, StringConstantInput& out) {
       wire::String text;
       if (!Convert<wire::String>::from(object, text)) return false;
       out.node = wire::StringConstant::literal(std::move(text));
       return true;
     }},
};

constexpr Alternative<IntegerConstantInput> integer_constant_input[] = {
    wrapped<IntegerConstant, IntegerConstantInput>(),
    {"Integer",
     [](PyObject* object, IntegerConstantInput& out) {
       // The node is reset to empty so that build() later takes the literal path; the 32-bit check
       // waits until then, and here any 64-bit int passes.
       out.node = wire::IntegerConstant();
       return Convert<int64_t>::from(object, out.literal);
     }},
};

}  // namespace

bool Convert<NumericSeriesInput>::from(PyObject* object, NumericSeriesInput& out) {
  return coerce(object, out, "NumericSeriesInput", numeric_series_input);
}

std::string Convert<NumericSeriesInput>::annotation(Stub& stub) {
  return stub.use("_NumericInput",
                  "NumericSeries | " + Convert<double>::annotation(stub) + " | FloatConstant | ConstantNumericSeries");
}

bool numeric_operand(PyObject* object, wire::NumericSeries& out) {
  // Plain numbers are the common operand and are never instances of the
  // module's classes, so the number alternative can go first for them.
  if (PyFloat_CheckExact(object) || PyLong_CheckExact(object)) {
    // Only exact float and int take this path; bool and int subclasses go through coerce. Example:
    // 10**400 makes PyLong_AsDouble raise OverflowError.
    double value = PyLong_CheckExact(object) ? PyLong_AsDouble(object) : PyFloat_AsDouble(object);
    // -1.0 is also an ordinary value, so only a pending error marks failure; that error goes
    // through clear_ordinary_error and false is returned.
    if (value == -1.0 && PyErr_Occurred()) {
      clear_ordinary_error();
      return false;
    }
    out = number_series(value);
    return true;
  }
  NumericSeriesInput input;
  if (!coerce(object, input, "NumericSeriesInput", numeric_series_input, false)) return false;
  out = std::move(input.node);
  return true;
}

bool Convert<ConstantNumericSeriesInput>::from(PyObject* object, ConstantNumericSeriesInput& out) {
  return coerce(object, out, "ConstantNumericSeriesInput", constant_numeric_series_input);
}

std::string Convert<ConstantNumericSeriesInput>::annotation(Stub& stub) {
  return stub.use("_ConstantNumericInput",
                  "ConstantNumericSeries | " + Convert<double>::annotation(stub) + " | FloatConstant");
}

bool Convert<FloatConstantInput>::from(PyObject* object, FloatConstantInput& out) {
  return coerce(object, out, "FloatConstantInput", float_constant_input);
}

std::string Convert<FloatConstantInput>::annotation(Stub& stub) {
  return stub.use("_FloatInput", "FloatConstant | " + Convert<double>::annotation(stub));
}

bool Convert<StringConstantInput>::from(PyObject* object, StringConstantInput& out) {
  return coerce(object, out, "StringConstantInput", string_constant_input);
}

std::string Convert<StringConstantInput>::annotation(Stub& stub) {
  return stub.use("_StringInput", "StringConstant | str");
}

bool Convert<IntegerConstantInput>::from(PyObject* object, IntegerConstantInput& out) {
  return coerce(object, out, "IntegerConstantInput", integer_constant_input);
}

std::string Convert<IntegerConstantInput>::annotation(Stub& stub) {
  return stub.use("_IntegerInput", "IntegerConstant | " + Convert<int64_t>::annotation(stub),
                  "A literal must lie in the signed 32-bit range when the node is built.");
}

wire::IntegerConstant IntegerConstantInput::build() const {
  // An IntegerConstant argument keeps its node; a plain int leaves the node empty and becomes a
  // literal node here, so 5 gives the literal 5.
  return node ? node : construction::integer_constant_literal(literal);
}

bool Convert<SeriesInput>::from(PyObject* object, SeriesInput& out) {
  // The classes are checked in this order, and a CategoricalSeries becomes the enum variant.
  if (is_instance<CategoricalSeries>(object)) {
    out.node = wire::Series::enum_(node_of<CategoricalSeries>(object));
  } else if (is_instance<NumericSeries>(object)) {
    out.node = wire::Series::numeric(node_of<NumericSeries>(object));
  } else if (is_instance<StructSeries>(object)) {
    out.node = wire::Series::struct_(node_of<StructSeries>(object));
  } else {
    PyErr_SetString(PyExc_TypeError,
                    "Expected one of: enum (Class(CategoricalSeries)), numeric (Class(NumericSeries)), "
                    "struct (Class(StructSeries))");
    return false;
  }
  return true;
}

std::string Convert<SeriesInput>::annotation(Stub& stub) {
  return stub.use("_SeriesInput", "CategoricalSeries | NumericSeries | StructSeries");
}

// --- datetime ----------------------------------------------------------------------

DatetimeTypes datetime_types;

bool prepare_datetime_types() {
  // epoch is set last and only on success, so it marks the lookup as done; a failure leaves the
  // globals empty and the next call tries again.
  if (datetime_types.epoch) return true;
  // The import may run other code or let another thread in: whichever lookup
  // ends first is kept.
  Ref module(PyImport_ImportModule("datetime"));
  if (!module) return false;
  Ref timedelta(PyObject_GetAttrString(module.get(), "timedelta"));
  Ref datetime(timedelta ? PyObject_GetAttrString(module.get(), "datetime") : nullptr);
  Ref timezone(datetime ? PyObject_GetAttrString(module.get(), "timezone") : nullptr);
  Ref utc(timezone ? PyObject_GetAttrString(timezone.get(), "utc") : nullptr);
  // Each step runs only if the one before it succeeded, so the exception of the first failing step
  // is the one reported; epoch is 1970-01-01 00:00 in UTC.
  Ref epoch(utc ? PyObject_CallFunction(datetime.get(), "iiiiiiiO", 1970, 1, 1, 0, 0, 0, 0, utc.get()) : nullptr);
  if (!epoch) return false;
  // These checks guard the later casts to PyTypeObject*, since a module attribute could have been
  // replaced by any object.
  if (!PyType_Check(timedelta.get()) || !PyType_Check(datetime.get())) {
    PyErr_SetString(PyExc_TypeError, "datetime.timedelta and datetime.datetime must be classes");
    return false;
  }
  // Another call may have filled the globals during the import; its values are kept and these
  // references are dropped.
  if (datetime_types.epoch) return true;
  // The globals take over the references and hold them for the rest of the process.
  datetime_types = {reinterpret_cast<PyTypeObject*>(timedelta.release()),
                    reinterpret_cast<PyTypeObject*>(datetime.release()), epoch.release()};
  return true;
}

namespace {

// An int attribute of a timedelta as the class itself defines it, whatever a
// subclass makes of it.
bool timedelta_field(PyObject* delta, const char* name, int64_t& out) {
  // The descriptor comes from the timedelta class and its __get__ is called on the instance, so a
  // subclass property of the same name is not used.
  Ref descriptor(PyObject_GetAttrString(reinterpret_cast<PyObject*>(datetime_types.timedelta), name));
  Ref value(descriptor ? PyObject_CallMethod(descriptor.get(), "__get__", "O", delta) : nullptr);
  if (!value) return false;
  out = PyLong_AsLongLong(value.get());
  // -1 is a valid value, so only a pending error marks failure.
  return !(out == -1 && PyErr_Occurred());
}

// The whole timedelta in nanoseconds: |days| <= 999999999 takes it beyond
// 64 bits.
bool timedelta_nanoseconds(PyObject* delta, __int128& out) {
  int64_t days, seconds, microseconds;
  if (!timedelta_field(delta, "days", days) || !timedelta_field(delta, "seconds", seconds) ||
      !timedelta_field(delta, "microseconds", microseconds)) {
    return false;
  }
  // Example: timedelta(days=-1, seconds=86399) gives (-86400 + 86399) * 10**9 = -1,000,000,000
  // nanoseconds.
  out = (static_cast<__int128>(days) * 86400 + seconds) * 1'000'000'000 + static_cast<__int128>(microseconds) * 1000;
  return true;
}

// "3,000,001,000".
std::string grouped(__int128 value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic gives the magnitude of the most negative __int128 as well.
  unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
  std::string digits;
  int count = 0;
  do {
    // A comma goes in before every third digit counted from the right, except the first: 1234
    // gives 4, 3 and 2, then a comma, then 1, so 1,234.
    if (count++ % 3 == 0 && !digits.empty()) digits.insert(digits.begin(), ',');
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude);
  return negative ? "-" + digits : digits;
}

// One unit a Duration can be expressed in: its length in nanoseconds, the symbol used in the error
// text, and the builder of its wire variant.
struct DurationUnit {
  int64_t nanoseconds;
  const char* symbol;
  wire::Duration (*make)(wire::IntegerConstant count);
};

// Ordered from largest to smallest, as timedelta_duration requires. There is no microsecond unit,
// so a timedelta of whole microseconds that are not whole milliseconds ends in nanoseconds.
constexpr DurationUnit duration_units[] = {
    {86'400'000'000'000, "days", [](wire::IntegerConstant n) { return wire::Duration::days({std::move(n)}); }},
    {3'600'000'000'000, "h", [](wire::IntegerConstant n) { return wire::Duration::hours({std::move(n)}); }},
    {60'000'000'000, "min", [](wire::IntegerConstant n) { return wire::Duration::minutes({std::move(n)}); }},
    {1'000'000'000, "s", [](wire::IntegerConstant n) { return wire::Duration::seconds({std::move(n)}); }},
    {1'000'000, "ms", [](wire::IntegerConstant n) { return wire::Duration::milliseconds({std::move(n)}); }},
    {1, "ns", [](wire::IntegerConstant n) { return wire::Duration::nanoseconds({std::move(n)}); }},
};

// A timedelta as the Duration of the largest unit that divides it with a
// 32-bit count. The first unit that divides it decides: every smaller unit
// gives a larger count.
bool timedelta_duration(PyObject* delta, wire::Duration& out) {
  __int128 total;
  if (!timedelta_nanoseconds(delta, total)) return false;
  for (const DurationUnit& unit : duration_units) {
    // Example: timedelta(hours=36) is not a whole number of days, but it is 36 hours.
    if (total % unit.nanoseconds != 0) continue;
    const __int128 count = total / unit.nanoseconds;
    // A zero timedelta stops at days with a count of 0.
    if (count >= INT32_MIN && count <= INT32_MAX) {
      out = unit.make(construction::integer_constant_literal(static_cast<int64_t>(count)));
      return true;
    }
    // The error shows the timedelta's repr as the base class writes it. Example:
    // timedelta(microseconds=3000001) is 3,000,001,000 ns, which exceeds INT32_MAX, so the
    // ValueError names that count.
    Ref text(PyObject_CallMethod(reinterpret_cast<PyObject*>(datetime_types.timedelta), "__repr__", "O", delta));
    if (!text) return false;
    PyErr_Format(PyExc_ValueError,
                 "%U has no exact Duration: %s %s does not fit in 32 bits, and no larger unit divides it", text.get(),
                 grouped(count).c_str(), unit.symbol);
    return false;
  }
  return false;  // unreachable: nanoseconds divide every timedelta
}

}  // namespace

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

bool duration_operand(PyObject* object, wire::Duration& out) {
  if (is_instance<Duration>(object)) {
    out = node_of<Duration>(object);
    return true;
  }
  if (!prepare_datetime_types()) return false;
  // Anything other than a timedelta returns false with no exception set; a timedelta that fails
  // here returns false with the error timedelta_duration raised.
  return PyObject_TypeCheck(object, datetime_types.timedelta) && timedelta_duration(object, out);
}

bool Convert<Instance<Duration>>::from(PyObject* object, Instance<Duration>& out) {
  if (duration_operand(object, out.node)) return true;
  // The generic cast error is raised only when nothing is pending, so an error such as the
  // ValueError of timedelta_duration survives.
  if (!PyErr_Occurred()) set_cast_error(object, "Duration");
  return false;
}

std::string Convert<Instance<Duration>>::annotation(Stub& stub) {
  return stub.use("_DurationInput", "Duration | datetime.timedelta",
                  "A timedelta becomes the Duration of the largest unit that represents it exactly.");
}

// --- option text -------------------------------------------------------------------

void raise_option_error(std::string_view text, std::string_view option) {
  // Example: text x and option Unit give Failed to convert 'x' to Unit enum:, followed by what
  // construction::parse_error says about x.
  std::string message = "Failed to convert '" + std::string(text) + "' to " + std::string(option) +
                        " enum: " + construction::parse_error(text);
  set_error(PyExc_ValueError, message);
}

void note_accepted_texts(const std::string_view* texts, size_t count) {
  std::string note = "expected one of: ";
  // Example: texts a and b give the note expected one of: 'a', 'b'.
  for (size_t i = 0; i < count; ++i) {
    if (i) note += ", ";
    note += "'";
    note += texts[i];
    note += "'";
  }
  add_note(note);
}

bool object_text(PyObject* object, Ref& holder, std::string_view& text) {
  // holder keeps the str alive because text points into its UTF-8 buffer; text is valid only while
  // holder lives.
  holder = Ref(PyObject_Str(object));
  if (!holder) return false;
  Py_ssize_t size;
  const char* data = PyUnicode_AsUTF8AndSize(holder.get(), &size);
  if (!data) return false;
  text = std::string_view(data, static_cast<size_t>(size));
  return true;
}

// --- collections -------------------------------------------------------------------

namespace {

// collections.abc.Sequence and Mapping, kept for the process like the
// classes.
PyObject* sequence_abc = nullptr;
PyObject* mapping_abc = nullptr;

}  // namespace

bool prepare_conversions() {
  if (sequence_abc && mapping_abc) return true;
  // The import may run other code, this module's included, or let another
  // thread in: whichever lookup ends first is kept, and a failed one is
  // tried again on the next use.
  Ref module(PyImport_ImportModule("collections.abc"));
  // Each lookup runs only if the one before it succeeded.
  Ref sequence(module ? PyObject_GetAttrString(module.get(), "Sequence") : nullptr);
  Ref mapping(sequence ? PyObject_GetAttrString(module.get(), "Mapping") : nullptr);
  if (!mapping) return false;
  // Each global is set only if it is still empty; a reference that is not stored is dropped with
  // its Ref.
  if (!sequence_abc) sequence_abc = sequence.release();
  if (!mapping_abc) mapping_abc = mapping.release();
  return true;
}

bool sequence_iterator(PyObject* object, Ref& iterator) {
  // str is refused first because it passes the sequence checks below and would be read as a list
  // of characters.
  if (PyUnicode_Check(object)) {
    PyErr_SetString(PyExc_TypeError, "Can't extract `str` to `Vec`");
    return false;
  }
  // list, tuple and types with the sequence protocol skip the collections.abc check, which catches
  // classes registered as Sequence.
  if (!PyList_Check(object) && !PyTuple_Check(object) && !PySequence_Check(object)) {
    if (!prepare_conversions()) return false;
    int is_sequence = PyObject_IsInstance(object, sequence_abc);
    if (is_sequence < 0) return false;
    if (!is_sequence) {
      set_cast_error(object, "Sequence");
      return false;
    }
  }
  iterator = Ref(PyObject_GetIter(object));
  return static_cast<bool>(iterator);
}

bool MappingItems::open(PyObject* object) {
  mapping_ = object;
  // PyDict_Check accepts dict subclasses, so they take the dict path below too.
  is_dict_ = PyDict_Check(object);
  if (is_dict_) {
    // The dict's own items, whatever a subclass makes of items().
    Ref items(PyObject_CallMethod(reinterpret_cast<PyObject*>(&PyDict_Type), "items", "O", object));
    if (!items) return false;
    iterator_ = Ref(PyObject_GetIter(items.get()));
    return static_cast<bool>(iterator_);
  }
  if (!prepare_conversions()) return false;
  int is_mapping = PyObject_IsInstance(object, mapping_abc);
  if (is_mapping < 0) return false;
  if (!is_mapping) {
    set_cast_error(object, "dict");
    return false;
  }
  // Other mappings are walked through keys(), and next looks up each value with a subscript.
  Ref keys(PyObject_CallMethod(object, "keys", nullptr));
  if (!keys) return false;
  iterator_ = Ref(PyObject_GetIter(keys.get()));
  return static_cast<bool>(iterator_);
}

bool MappingItems::next(Ref& key, Ref& value) {
  // poll_ is asked before each item; when it says stop, next returns false just as it does at the
  // end or on error, so only a pending error tells these cases apart.
  if (!poll_.keep_going()) return false;
  if (is_dict_) {
    Ref item(PyIter_Next(iterator_.get()));
    if (!item) return false;
    // PyTuple_GetItem returns borrowed references, so new ones are taken before item is released.
    key = Ref(Py_NewRef(PyTuple_GetItem(item.get(), 0)));
    value = Ref(Py_NewRef(PyTuple_GetItem(item.get(), 1)));
  } else {
    key = Ref(PyIter_Next(iterator_.get()));
    if (!key) return false;
    value = Ref(PyObject_GetItem(mapping_, key.get()));
    if (!value) return false;
  }
  // Once any key is not exactly str, inexact_key_ stays true.
  inexact_key_ = inexact_key_ || !PyUnicode_CheckExact(key.get());
  return true;
}

void tell_failed_value(PyObject* value, PyObject* key) {
  if (!failed_item) return;
  // The key's text is made with the conversion's exception put aside, held
  // here so that a failed allocation on the way loses no reference.
  PyObject *type, *error, *traceback;
  PyErr_Fetch(&type, &error, &traceback);
  Ref held_type(type), held_error(error), held_traceback(traceback);
  std::string place = "at key ?";
  Ref repr(PyObject_Repr(key));
  Py_ssize_t size = 0;
  const char* data = repr ? PyUnicode_AsUTF8AndSize(repr.get(), &size) : nullptr;
  if (data) {
    // A repr of more than 60 bytes keeps its first 57 and adds ..., so the key text is at most 60
    // bytes.
    place = "at key " + (size <= 60 ? std::string(data, static_cast<size_t>(size)) : std::string(data, 57) + "...");
  } else if (!clear_ordinary_error()) {
    return;  // an interrupt while making the text takes the place of the failure
  }
  // The conversion's error is put back before tell_failed_item is called.
  PyErr_Restore(held_type.release(), held_error.release(), held_traceback.release());
  tell_failed_item(value, std::move(place));
}

bool refuse_duplicates(const std::vector<std::string_view>& names, const char* noun) {
  std::unordered_set<std::string_view> seen;
  seen.reserve(names.size());
  SignalPoll poll;
  for (std::string_view name : names) {
    if (!poll.keep_going()) return false;
    // The views must stay valid until this returns, and the first name seen twice stops the scan.
    // Example: names a, b, a with noun variable raise duplicate variable name 'a' at the third
    // name.
    if (seen.insert(name).second) continue;
    // The replace handler keeps invalid UTF-8 from failing the decode; if the decode still fails,
    // its error is left instead.
    Ref text(PyUnicode_DecodeUTF8(name.data(), static_cast<Py_ssize_t>(name.size()), "replace"));
    if (text) PyErr_Format(PyExc_ValueError, "duplicate %s name %R", noun, text.get());
    return false;
  }
  return true;
}

}  // namespace py
