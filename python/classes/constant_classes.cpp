// FloatConstant, IntegerConstant, StringConstant and Duration.
#include "construction/constants.hpp"
#include "python/classes.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

// The double goes straight into the literal variant, unchecked. This is why the doc can promise
// that NaN and infinities are accepted.
Instance<FloatConstant> float_literal(double literal) { return {wire::DoubleConstant::literal(literal)}; }
// The variable's name is stored as given. Its value is bound by the service at evaluation time.
Instance<FloatConstant> float_reference(wire::String variable) {
  return {wire::DoubleConstant::variable(std::move(variable))};
}

// The literal arrives as int64_t, wider than the signed 32-bit range documented for it, and goes
// through construction::integer_constant_literal rather than straight into the wire variant like
// the float literal.
Instance<IntegerConstant> integer_literal(int64_t literal) { return {construction::integer_constant_literal(literal)}; }
// An integer variable carries only its name, the same way float_reference does.
Instance<IntegerConstant> integer_reference(wire::String variable) {
  return {wire::IntegerConstant::variable(std::move(variable))};
}

// The text is moved into the literal variant as given, with no length or content check.
Instance<StringConstant> string_literal(wire::String literal) {
  return {wire::StringConstant::literal(std::move(literal))};
}
// Same shape as string_literal, but the value is bound later under this variable name.
Instance<StringConstant> string_reference(wire::String variable) {
  return {wire::StringConstant::variable(std::move(variable))};
}

// The name is wrapped in a braced struct for the reference variant. The service supplies the
// length under that name.
Instance<Duration> duration_reference(wire::String name) { return {wire::Duration::reference({std::move(name)})}; }
// amount.build() turns the input into an IntegerConstant node, which may be a literal or a
// variable. `Duration.Seconds(IntegerConstant.Reference("n"))` therefore works the same way as
// `Seconds(30)`.
Instance<Duration> nanoseconds(IntegerConstantInput amount) { return {wire::Duration::nanoseconds({amount.build()})}; }
// The same pattern as nanoseconds. The unit is chosen only by the variant function called.
Instance<Duration> milliseconds(IntegerConstantInput amount) {
  return {wire::Duration::milliseconds({amount.build()})};
}
// Seconds, minutes, hours and days differ only in the wire variant used. No count is converted to
// another unit here.
Instance<Duration> seconds(IntegerConstantInput amount) { return {wire::Duration::seconds({amount.build()})}; }
Instance<Duration> minutes(IntegerConstantInput amount) { return {wire::Duration::minutes({amount.build()})}; }
Instance<Duration> hours(IntegerConstantInput amount) { return {wire::Duration::hours({amount.build()})}; }
Instance<Duration> days(IntegerConstantInput amount) { return {wire::Duration::days({amount.build()})}; }

// A raw number-protocol slot. It gets self as a PyObject*, recovers the Duration node with
// node_of, and returns a negate node rather than a computed length.
PyObject* duration_negative(PyObject* self) {
  // As with duration_operator, the work runs inside guarded.
  return guarded([&] { return wrap<Duration>(wire::Duration::negate({node_of<Duration>(self)})); });
}

// d1 + d2 and d1 - d2 take two durations, either of which may be a
// datetime.timedelta; anything else is NotImplemented.
template <wire::Duration (*combine)(wire::Duration, wire::Duration)>
PyObject* duration_operator(PyObject* left, PyObject* right) {
  // The nb_add and nb_subtract slots receive operands in expression order. Either left or right
  // may be the Duration, with the other possibly a timedelta, so both sides go through the same
  // conversion.
  return guarded([&]() -> PyObject* {
    // Both operands start default-constructed and are filled by duration_operand through its
    // out-parameter.
    wire::Duration first, second;
    // The || short-circuits. If the left operand fails, the right one is never converted.
    if (!duration_operand(left, first) || !duration_operand(right, second)) {
      // A failed conversion that raised a Python error is propagated as nullptr, rather than
      // hidden behind NotImplemented.
      if (PyErr_Occurred()) return nullptr;
      // A plain mismatch, such as `Duration.Seconds(1) + 5`, returns NotImplemented. Python then
      // tries the other operand's reflected method, and raises TypeError if that also declines.
      Py_RETURN_NOTIMPLEMENTED;
    }
    // combine is duration_add or duration_subtract. It gets the operands in their original order,
    // so `a - b` stays `a - b`.
    return wrap<Duration>(combine(std::move(first), std::move(second)));
  });
}

}  // namespace

// The example writes a variable-based constant to JSON, so the value can be filled in at
// evaluation time.
Doc FloatConstant::doc() {
  return {.summary =
              "An argument that is a floating-point number: either a literal value or a "
              "variable that the service binds at evaluation time.",
          .details = texts::constant_details,
          .example =
              "limit = FloatConstant.Reference(\"speed_limit\")\n"
              "template = limit.to_json()"};
}

// There are two constructors: Literal fixes the value, and Reference defers it to the service.
Members FloatConstant::members() {
  return {{
      static_method<float_literal, "Literal">("literal").doc(
          {.group = Group::constructors,
           .summary = "A fixed floating-point value.",
           .parameters = {"The value; NaN and infinities are accepted."},
           .tag = "literal"}),
      static_method<float_reference, "Reference">("variable")
          .doc({.group = Group::constructors,
                .summary = texts::constant_reference,
                .parameters = {"The name of the variable."},
                .tag = "variable"}),
  }};
}

// As with FloatConstant, this example is a Reference serialised with to_json.
Doc IntegerConstant::doc() {
  return {.summary =
              "An argument that is an integer: either a literal value or a variable that "
              "the service binds at evaluation time.",
          .details = texts::constant_details,
          .example =
              "limit = IntegerConstant.Reference(\"window_points\")\n"
              "template = limit.to_json()"};
}

// The Literal doc lists OverflowError outside the signed 32-bit range and TypeError for a float.
// These are the failure cases a caller of Literal should expect.
Members IntegerConstant::members() {
  return {{
      static_method<integer_literal, "Literal">("literal").doc(
          {.group = Group::constructors,
           .summary = "A fixed integer value.",
           .parameters = {"The value, which must fit in a signed 32-bit integer."},
           .raises = "OverflowError: when the value lies outside the signed 32-bit range\n"
                     "TypeError: for a float.",
           .tag = "literal"}),
      static_method<integer_reference, "Reference">("variable")
          .doc({.group = Group::constructors,
                .summary = texts::constant_reference,
                .parameters = {"The name of the variable."},
                .tag = "variable"}),
  }};
}

// The text counterpart of FloatConstant and IntegerConstant, with the same Literal/Reference pair.
Doc StringConstant::doc() {
  return {.summary =
              "An argument that is a text: either a literal value or a variable that the "
              "service binds at evaluation time.",
          .details = texts::constant_details,
          .example =
              "limit = StringConstant.Reference(\"channel\")\n"
              "template = limit.to_json()"};
}

// The Literal doc puts no limit on the text. Reference shares its summary text with the other
// constants through texts::constant_reference.
Members StringConstant::members() {
  return {{
      static_method<string_literal, "Literal">("literal").doc(
          {.group = Group::constructors, .summary = "A fixed text.", .parameters = {"The text."}, .tag = "literal"}),
      static_method<string_reference, "Reference">("variable")
          .doc({.group = Group::constructors,
                .summary = texts::constant_reference,
                .parameters = {"The name of the variable."},
                .tag = "variable"}),
  }};
}

// The example adds Minutes(1) and Seconds(30) to get a 90-second window. The sum is a node built
// by the add slot, not a pre-added number.
Doc Duration::doc() {
  return {.summary =
              "A length of time, fixed or bound later, for windows, shifts, padding and "
              "thresholds.",
          .details =
              "Made from a count of a unit (`Seconds(30)`), from a variable (`Reference`), "
              "or by adding, subtracting and negating other durations. A count may itself "
              "be a variable: `Duration.Seconds(IntegerConstant.Reference(\"n\"))`.",
          .example =
              "window = Duration.Minutes(1) + Duration.Seconds(30)\n"
              "rolling = NumericSeries.Reference(\"speed\").rolling_time(window).mean()"};
}

// The braced initializer has two lists: static constructors first, then number-protocol slots.
// Each operator slot has two doc entries, for `self op other` and the reflected `other op self`,
// while negation has one.
Members Duration::members() {
  return {
      {
          static_method<duration_reference, "Reference">("name").doc(
              {.group = Group::constructors,
               .summary = "A duration that the evaluating service supplies under a name.",
               .parameters = {"The name under which the service knows the duration."},
               .tag = "reference"}),
          static_method<nanoseconds, "Nanoseconds">("nanoseconds")
              .doc({.group = Group::constructors,
                    .summary = "A duration of a number of nanoseconds.",
                    .parameters = {"How many nanoseconds; it must fit in a signed 32-bit integer, and zero and "
                                   "negative counts are accepted."},
                    .raises = texts::constant_count_overflow,
                    .tag = "nanoseconds"}),
          static_method<milliseconds, "Milliseconds">("milliseconds")
              .doc({.group = Group::constructors,
                    .summary = "A duration of a number of milliseconds.",
                    .parameters = {"How many milliseconds; it must fit in a signed 32-bit integer, and zero and "
                                   "negative counts are accepted."},
                    .raises = texts::constant_count_overflow,
                    .tag = "milliseconds"}),
          static_method<seconds, "Seconds">("seconds").doc(
              {.group = Group::constructors,
               .summary = "A duration of a number of seconds.",
               .parameters = {"How many seconds; it must fit in a signed 32-bit integer, and zero and "
                              "negative counts are accepted."},
               .raises = texts::constant_count_overflow,
               .tag = "seconds"}),
          static_method<minutes, "Minutes">("minutes").doc(
              {.group = Group::constructors,
               .summary = "A duration of a number of minutes.",
               .parameters = {"How many minutes; it must fit in a signed 32-bit integer, and zero and "
                              "negative counts are accepted."},
               .raises = texts::constant_count_overflow,
               .tag = "minutes"}),
          static_method<hours, "Hours">("hours").doc(
              {.group = Group::constructors,
               .summary = "A duration of a number of hours.",
               .parameters = {"How many hours; it must fit in a signed 32-bit integer, and zero and "
                              "negative counts are accepted."},
               .raises = texts::constant_count_overflow,
               .tag = "hours"}),
          static_method<days, "Days">("days").doc(
              {.group = Group::constructors,
               .summary = "A duration of a number of days.",
               .parameters = {"How many days; it must fit in a signed 32-bit integer, and zero and "
                              "negative counts are accepted."},
               .raises = texts::constant_count_overflow,
               .tag = "days"}),
      },
      {
          plain_slot(Py_nb_negative, reinterpret_cast<void*>(duration_negative))
              .doc({{.summary = "The opposite duration: `-self`, for shifting the other way.", .tag = "negate"}}),
          operator_slot<Instance<Duration>, Instance<Duration>>(
              Py_nb_add, reinterpret_cast<void*>(duration_operator<construction::duration_add>))
              .doc({{.summary = "The sum of two durations: `self + other`.",
                     .parameters = {"The duration to add."},
                     .tag = "add"},
                    {.summary = "The sum of two durations, with this one on the right: `other + self`.",
                     .parameters = {"The duration on the left."},
                     .tag = "add"}}),
          operator_slot<Instance<Duration>, Instance<Duration>>(
              Py_nb_subtract, reinterpret_cast<void*>(duration_operator<construction::duration_subtract>))
              .doc({{.summary = "The difference of two durations: `self - other`.",
                     .parameters = {"The duration to subtract."},
                     .tag = "subtract"},
                    {.summary = "The difference of two durations, with this one on the right: `other - self`.",
                     .parameters = {"The duration on the left."},
                     .tag = "subtract"}}),
      },
  };
}

}  // namespace py
