// The prose that several declarations share: parameter texts and raise texts
// of the documentation, each written once.
#pragma once

namespace py::texts {

// Raise texts.
inline constexpr const char* count_overflow =
    "OverflowError: when a Python int given for a count lies outside the signed 32-bit range.";
// Differs from count_overflow by also naming a TypeError for a float; the newline puts each raised
// exception on its own line of the raises text.
inline constexpr const char* constant_count_overflow =
    "OverflowError: when the count lies outside the signed 32-bit range\nTypeError: for a float.";
// Matches the three kinds that Convert<SeriesInput> accepts: numeric, categorical and struct
// series.
inline constexpr const char* inputs_type_error =
    "TypeError: when an input is not a numeric, categorical or struct series.";
// Python's three-argument pow(a, b, m) hands the modulus to the power slot; this text documents
// the refusal.
inline constexpr const char* modulus_type_error =
    "TypeError: when `pow()` is given a modulus: a series has no modular power.";

// The operands of the operators and module functions of NumericSeries.
inline constexpr const char* operand = "A series, a number or a constant; a number gives a constant series.";
inline constexpr const char* arithmetic_operand = "A series, a number or a constant; numbers become constant series.";
// For reflected operators such as 2 + s, where the plain value is on the left.
inline constexpr const char* left_operand = "The number or constant on the left; it becomes a constant series.";
inline constexpr const char* compared_operand = "A series, a number or a constant to compare with.";
inline constexpr const char* compared_series = "The series to compare; numbers become constant series.";
inline constexpr const char* combined_series = "The series to combine; numbers become constant series.";
// Goes with ambiguous_truth, which makes bool() of a BooleanSeries raise TypeError.
inline constexpr const char* comparison_result =
    "The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` and `|`, and pass them to `ranges`, "
    "`filter_where` or `IfElse`.";

// The minimums of the methods that make time ranges from a condition.
inline constexpr const char* min_points =
    "The fewest consecutive points that must satisfy the condition for a range to count. None sets no minimum.";
// Together with min_points and range_start, this gives the three parameter texts of
// BooleanSeries.ranges.
inline constexpr const char* min_duration =
    "The shortest time the condition must hold for a range to count. None sets no minimum.";
inline constexpr const char* range_start =
    "Where a range begins when a minimum applies: where the condition starts to hold, or where the minimum is met. "
    "None leaves it to the service.";

// Other parameters.
inline constexpr const char* time_shift =
    "How far to move; a positive duration moves points later, a negative one earlier.";
inline constexpr const char* prominence =
    "How far an extremum must stand out from its surroundings to count. None counts every one.";
inline constexpr const char* rust_source = "The Rust source of the function, passed to the service unchanged.";
inline constexpr const char* percentile = "Which percentile, from 0 to 100 (50 is the median).";
inline constexpr const char* resource_identifier = "The resource identifier, passed on unchanged.";

// The constant classes FloatConstant, IntegerConstant and StringConstant.
inline constexpr const char* constant_details =
    "Pass it wherever the module accepts a value of this kind; a plain Python value becomes a literal on its own, so "
    "this class is mostly needed for variables.";
// Shared by the constant classes to describe what Reference makes, next to constant_details.
inline constexpr const char* constant_reference =
    "A variable, bound by the evaluating service, that stands for the value.";

}  // namespace py::texts
