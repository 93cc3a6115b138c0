// NumericSeries: static constructors, operators and comparisons, and the
// module functions over numeric series.
#include "python/classes/numeric_series.hpp"

#include <stdexcept>

#include "construction/boolean_series.hpp"
#include "construction/numeric_series.hpp"
#include "python/classes.hpp"
#include "python/classes/requests.hpp"
#include "python/classes/texts.hpp"
#include "python/coercion.hpp"
#include "python/module_functions.hpp"

namespace py {

namespace {

// --- static constructors -------------------------------------------------------

Instance<NumericSeries> reference(wire::String name) { return {wire::NumericSeries::raw({std::move(name)})}; }

// The property name goes into a SelectProperty through a designated initializer. The optional
// dataset goes through node_if and is stored in the dataset field afterwards, so a call with
// dataset None still builds a selection; per the doc, it is then read against the evaluation
// context's dataset.
Instance<NumericSeries> select_numeric_property(wire::String property_name, std::optional<Instance<Dataset>> dataset) {
  wire::SelectProperty property{.propertyName = std::move(property_name)};
  property.dataset = node_if(std::move(dataset));
  return {wire::NumericSeries::selectNumericProperty(std::move(property))};
}

// inputs arrives as a StringMapping keyed by property texts; parse_keys turns each key into a
// RefpropProperty. The substance and the output arrive already as their enum types and are passed
// through untouched.
Instance<NumericSeries> refprop(StringMapping<NumericSeriesInput, "property", construction::RefpropProperty> inputs,
                                construction::RefpropSubstance substance, construction::RefpropProperty output) {
  auto parsed = parse_keys<construction::RefpropProperty>(std::move(inputs));
  // The pairs keep the order in which parse_keys yields them; the method's doc says the mapping's
  // order does not matter. reserve sizes the vector to the parsed count, so filling it never
  // reallocates.
  std::vector<std::pair<construction::RefpropProperty, wire::NumericSeries>> states;
  states.reserve(parsed.size());
  // Only the node of each input instance is kept. Each node is moved out, so parsed is not read
  // again after this loop.
  for (auto& [property, input] : parsed) states.emplace_back(property, std::move(input.node));
  return {construction::numeric_series_refprop(std::move(states), substance, output)};
}

// Unwraps both instances to their nodes and moves them into the construction call. Per its doc,
// the static NumericAggregation is the same as calling numeric_aggregation on the builder.
Instance<NumericSeries> numeric_aggregation(Instance<NumericAggregationBuilder> input,
                                            Instance<NumericAggregationOperator> aggregation_operator) {
  return {
      construction::numeric_series_numeric_aggregation(std::move(input.node), std::move(aggregation_operator.node))};
}

// --- operators -----------------------------------------------------------------

// Throws when converting an operand raised an exception that must propagate.
void propagate_operand_error() {
  // A failed operand conversion has two outcomes: a plain type mismatch leaves no Python error
  // set, while a real exception raised during conversion does set one. Only the second is thrown,
  // so that exception reaches the caller instead of being hidden behind NotImplemented.
  if (PyErr_Occurred()) throw ErrorAlreadySet();
}

// The operands of a binary operator in the order written, when one is a
// NumericSeries and the other a numeric input; false (with no error set)
// when the operator does not apply to them.
bool operands(PyObject* left, PyObject* right, wire::NumericSeries& first, wire::NumericSeries& second) {
  // First tries the series on the left. For s + 2, right converts into second and first takes s's
  // node, so both are filled in the order written. That order matters for subtract, divide, floor
  // divide, modulo and power.
  if (is_instance<NumericSeries>(left)) {
    if (numeric_operand(right, second)) {
      first = node_of<NumericSeries>(left);
      return true;
    }
    // If right did not convert and no error is pending, control falls through to the right-hand
    // test rather than giving up, since right may still be a NumericSeries.
    propagate_operand_error();
  }
  // For 2 - s, left converts into first and second takes s's node. first therefore still holds the
  // written left operand, and the result is 2 - s, not s - 2.
  if (is_instance<NumericSeries>(right)) {
    if (numeric_operand(left, first)) {
      second = node_of<NumericSeries>(right);
      return true;
    }
    propagate_operand_error();
  }
  // Returns false with no error set; binary_operator then answers NotImplemented, so Python tries
  // the other operand's reflected method or raises TypeError.
  return false;
}

// The operands of the common cases, without the general conversion: a
// NumericSeries with a NumericSeries, an int or a float (exact types); false
// for any other pair, with the operands left as they were or set anew later.
inline bool plain_operands(PyObject* left, PyObject* right, wire::NumericSeries& first, wire::NumericSeries& second) {
  // A fast path for the common cases that compares exact types with Py_TYPE. Subclasses of
  // NumericSeries, and numbers that plain_number does not take, fall to the general operands path.
  PyTypeObject* const series = NumericSeries::type;
  if (Py_TYPE(left) == series) {
    if (Py_TYPE(right) == series) {
      // Both operands are plain series, so no number conversion is needed; first is filled just
      // below.
      second = node_of<NumericSeries>(right);
    } else if (!plain_number(right, second)) {
      // Returns false as soon as right is neither a series nor a plain number; first is not
      // touched on this path.
      return false;
    }
    first = node_of<NumericSeries>(left);
    return true;
  }
  // With left not a series, the fast path applies only when right is exactly a NumericSeries and
  // left is a plain number, for example 2.5 * s.
  if (Py_TYPE(right) != series || !plain_number(left, first)) return false;
  second = node_of<NumericSeries>(right);
  return true;
}

// The construction function is a template argument, so each arithmetic slot gets its own
// instantiation with the builder fixed at compile time and no runtime dispatch.
template <wire::NumericSeries (*build)(wire::NumericSeries, wire::NumericSeries)>
PyObject* binary_operator(PyObject* left, PyObject* right) {
  return guarded([&]() -> PyObject* {
    wire::NumericSeries first, second;
    // The fast path runs first; operands runs only when it fails, and operands sets first and
    // second itself on success. If both fail, the lambda answers NotImplemented.
    if (!plain_operands(left, right, first, second) && !operands(left, right, first, second)) [[unlikely]]
      Py_RETURN_NOTIMPLEMENTED;
    // The operands are moved into build, and the resulting node is wrapped as a new NumericSeries;
    // neither input series is changed.
    return wrap<NumericSeries>(build(std::move(first), std::move(second)));
  });
}

// A series has no modular power: pow(a, b, m) is refused as for floats.
PyObject* power(PyObject* base, PyObject* exponent, PyObject* modulus) {
  // Python calls this slot for both ** and pow(). The modulus is Py_None unless pow was called
  // with a third argument.
  return guarded([&]() -> PyObject* {
    wire::NumericSeries first, second;
    // The operand check comes before the modulus check, so pow(s, "x", 5) answers NotImplemented
    // rather than the modulus TypeError.
    if (!plain_operands(base, exponent, first, second) && !operands(base, exponent, first, second))
      Py_RETURN_NOTIMPLEMENTED;
    // Any modulus other than None is refused with TypeError, which mirrors what Python does for
    // floats.
    if (modulus != Py_None) {
      PyErr_SetString(PyExc_TypeError, "pow() 3rd argument not allowed with a NumericSeries");
      // Returning nullptr with an error set tells the interpreter that an exception was raised.
      return nullptr;
    }
    // Unlike the other arithmetic slots, power is not built through binary_operator, because the
    // slot takes a third argument. It uses construction::numeric_series_power.
    return wrap<NumericSeries>(construction::numeric_series_power(std::move(first), std::move(second)));
  });
}

PyObject* negative(PyObject* self) {
  // The slot is installed on NumericSeries, so self is that type here. The node is handed to the
  // wire negate factory inside braces.
  return guarded([&] { return wrap<NumericSeries>(wire::NumericSeries::negate({node_of<NumericSeries>(self)})); });
}

using Comparison = wire::BooleanSeries (*)(wire::NumericSeries, wire::NumericSeries);

// Maps each of Python's six rich-comparison codes to the construction function that builds the
// matching BooleanSeries.
Comparison comparison(int op) {
  switch (op) {
    case Py_LT:
      return construction::boolean_series_less_than;
    case Py_LE:
      return construction::boolean_series_less_than_or_equal_to;
    case Py_EQ:
      return construction::boolean_series_equal_to;
    case Py_NE:
      return construction::boolean_series_not_equal_to;
    case Py_GT:
      return construction::boolean_series_greater_than;
    case Py_GE:
      return construction::boolean_series_greater_than_or_equal_to;
  }
  // Reached only for an op value outside the six Py_* codes.
  throw std::logic_error("invalid compareop");
}

// `self` is always the left operand: the interpreter mirrors `3 < s` into
// `s > 3`.
PyObject* compare(PyObject* self, PyObject* other, int op) {
  return guarded([&]() -> PyObject* {
    // The builder is chosen before any operand conversion, so an unknown op throws before other is
    // touched.
    Comparison build = comparison(op);
    wire::NumericSeries right;
    // Any value numeric_operand accepts becomes the right side. On a mismatch with no pending
    // error, NotImplemented lets Python fall back; for == and != that fallback is the identity
    // comparison, which gives the plain False and True described in the slot docs.
    if (!numeric_operand(other, right)) {
      propagate_operand_error();
      Py_RETURN_NOTIMPLEMENTED;
    }
    // The result is wrapped as a BooleanSeries rather than a NumericSeries. self's node is always
    // the left argument of build.
    return wrap<BooleanSeries>(build(node_of<NumericSeries>(self), std::move(right)));
  });
}

template <class F>
void* slot(F function) {
  // Type-slot tables store every slot function as a void pointer. This helper lets a function of
  // any signature be passed there.
  return reinterpret_cast<void*>(function);
}

// An arithmetic operator: one operand a NumericSeries, the other any numeric input.
template <class F>
Slot arithmetic(int number, F function) {
  // The operand type NumericSeriesInput and the result type Instance<NumericSeries> are fixed here
  // for every arithmetic slot. compare is registered with the same helper but with
  // Instance<BooleanSeries> as its result type.
  return operator_slot<NumericSeriesInput, Instance<NumericSeries>>(number, slot(function));
}

}  // namespace

// The class-level doc: summary, details and an example chaining SelectNumeric with rolling_time
// and mean.
Doc NumericSeries::doc() {
  return {.summary =
              "A numeric time series: timestamped numbers, described as an expression for "
              "the compute service to evaluate.",
          .details =
              "Instances come from the static constructors (a channel selected from a "
              "dataset, a named reference, a constant, a combination of series), from "
              "arithmetic on other series and from methods of the other classes. "
              "Arithmetic operators combine a series with numbers, constants and other "
              "series point by point; comparisons give a `BooleanSeries`. Series are "
              "immutable and unhashable: every operation returns a new series and leaves "
              "its inputs unchanged, so intermediate results can be reused freely.",
          .example =
              "speed = NumericSeries.SelectNumeric(name=\"speed\", "
              "dataset=Dataset.Run(\"ri.run.42\"))\n"
              "smooth = speed.rolling_time(Duration.Seconds(30)).mean()"};
}

// The members come in two braced lists, the static constructors first and the type slots second.
// The transform, range and aggregation method lists are appended after them. Each arithmetic slot
// carries two docs, the forward form first and the reflected form second. The richcompare slot
// carries six docs, one per comparison in the order lt, le, eq, ne, gt, ge, which matches
// comparison's cases.
Members NumericSeries::members() {
  // with_context_method<NumericSeries>() closes the constructor list. The hash slot at the end of
  // the second list is PyObject_HashNotImplemented, so hash() on a series raises TypeError.
  Members members{
      {
          static_method<reference, "Reference">("name").doc(
              {.group = Group::constructors,
               .summary = "A numeric series known to the evaluating service under a name.",
               .details = "Useful for templates and for series defined elsewhere in the request; "
                          "nothing checks that the name exists.",
               .parameters = {"The name under which the service knows the series."},
               .tag = "raw"}),
          static_method<wire::NumericSeries::constant, "Constant">("constant")
              .doc({.group = Group::constructors,
                    .summary = "A series holding the same value at every point in time.",
                    .parameters = {"The value; a `FloatConstant` made by `Reference` leaves it to be bound at "
                                   "evaluation time."},
                    .tag = "constant"}),
          static_method<construction::numeric_series_select_numeric, "SelectNumeric">("name", "dataset", "sampling",
                                                                                      "storage")
              .doc({.group = Group::constructors,
                    .summary = "Select a numeric channel, by name, from a dataset.",
                    .details = "Every part of the selection is optional; a part left out is taken from the "
                               "evaluation context.",
                    .parameters = {"The channel name. None leaves the channel to the evaluation context.",
                                   "The run, asset or saved dataset to read from. None reads from the dataset "
                                   "of the evaluation context.",
                                   "How to thin out the points read. None reads every point.",
                                   "The storage back end that holds the channel. None lets the service choose."},
                    .tag = "selectNumeric"}),
          static_method<select_numeric_property, "SelectNumericProperty">("property_name", "dataset")
              .doc({.group = Group::constructors,
                    .summary = "A numeric property of a dataset (for example a property of a run or an "
                               "asset) as a series.",
                    .parameters = {"The name of the property.",
                                   "The dataset whose property is read. None uses the dataset of the evaluation "
                                   "context."},
                    .tag = "selectNumericProperty"}),
          static_method<construction::numeric_series_udf, "Udf">("inputs", "source")
              .doc({.group = Group::constructors,
                    .summary = "A numeric series computed point by point by a user-defined function over "
                               "several input series.",
                    .parameters = {"The series handed to the function, in this order; numeric, categorical and "
                                   "struct series may be mixed.",
                                   "The function's source code."},
                    .raises = texts::inputs_type_error,
                    .tag = "scalarUdf"}),
          static_method<construction::numeric_series_scalar_udf_rust, "RustUdf">("inputs", "source_code")
              .doc({.group = Group::constructors,
                    .summary = "A numeric series computed point by point by a user-defined function written "
                               "in Rust.",
                    .details = "The same as `Udf(inputs, UdfSource.Rust(source_code))`.",
                    .parameters = {"The series handed to the function, in this order; numeric, categorical and "
                                   "struct series may be mixed.",
                                   texts::rust_source},
                    .raises = texts::inputs_type_error,
                    .tag = "scalarUdf"}),
          static_method<refprop, "Refprop">("inputs", "substance", "output")
              .doc({.group = Group::constructors,
                    .summary = "A thermophysical property of a fluid, computed point by point from other "
                               "known properties.",
                    .details = "For example the density of water from its temperature and pressure. The "
                               "order of the mapping does not matter.",
                    .parameters = {"The known properties of the fluid, each mapped to the series (or number) "
                                   "holding its values.",
                                   "The fluid.", "The property to compute."},
                    .raises = "ValueError: when a key of `inputs`, the substance or the output is not a "
                              "known text.",
                    .tag = "refpropV2"}),
          static_method<construction::numeric_if_else, "IfElse">("condition", "true_value", "false_value")
              .doc({.group = Group::constructors,
                    .summary = "Choose point by point between two values: `true_value` where the condition "
                               "holds, `false_value` elsewhere.",
                    .parameters = {"The condition, usually a comparison such as `speed > 30`.",
                                   "The value where the condition holds.", "The value where it does not."},
                    .tag = "ifElse"}),
          static_method<construction::max, "Max">("inputs").doc(
              {.group = Group::constructors,
               .summary = "The largest value of several series at each point in time.",
               .parameters = {texts::compared_series},
               .tag = "max"}),
          static_method<construction::min, "Min">("inputs").doc(
              {.group = Group::constructors,
               .summary = "The smallest value of several series at each point in time.",
               .parameters = {texts::compared_series},
               .tag = "min"}),
          static_method<construction::sum, "Sum">("inputs").doc(
              {.group = Group::constructors,
               .summary = "The sum of several series at each point in time.",
               .parameters = {"The series to add; numbers become constant series."},
               .tag = "sum"}),
          static_method<construction::mean, "Mean">("inputs").doc(
              {.group = Group::constructors,
               .summary = "The mean of several series at each point in time.",
               .parameters = {"The series to average; numbers become constant series."},
               .tag = "mean"}),
          static_method<construction::product, "Product">("inputs").doc(
              {.group = Group::constructors,
               .summary = "The product of several series at each point in time.",
               .parameters = {"The series to multiply; numbers become constant series."},
               .tag = "product"}),
          static_method<construction::numeric_series_union, "Union">("inputs").doc(
              {.group = Group::constructors,
               .summary = "One series made of the points of all input series together.",
               .details = "Unlike `Sum` or `Max`, nothing is combined: the points of every input are "
                          "merged into one series.",
               .parameters = {"The series whose points are merged; numbers become constant series."},
               .tag = "union"}),
          static_method<numeric_aggregation, "NumericAggregation">("input", "operator")
              .doc({.group = Group::constructors,
                    .summary = "Finish an aggregation with an aggregation function given as an object.",
                    .details = "The same as `input.numeric_aggregation(operator)`.",
                    .parameters = {"The grouping or window, from `group_by`, `rolling_time` or `rolling_points` "
                                   "of a numeric series.",
                                   "The aggregation function."},
                    .tag = "numericAggregation"}),
          with_context_method<NumericSeries>(),
      },
      {
          arithmetic(Py_nb_add, binary_operator<construction::numeric_series_add>)
              .doc({{.summary = "Add point by point: `self + other`.",
                     .parameters = {texts::arithmetic_operand},
                     .tag = "add"},
                    {.summary = "Add point by point with the series on the right: `other + self`.",
                     .parameters = {texts::left_operand},
                     .tag = "add"}}),
          arithmetic(Py_nb_subtract, binary_operator<construction::numeric_series_subtract>)
              .doc({{.summary = "Subtract point by point: `self - other`.",
                     .parameters = {texts::arithmetic_operand},
                     .tag = "subtract"},
                    {.summary = "Subtract point by point with the series on the right: `other - self`.",
                     .parameters = {texts::left_operand},
                     .tag = "subtract"}}),
          arithmetic(Py_nb_multiply, binary_operator<construction::numeric_series_multiply>)
              .doc({{.summary = "Multiply point by point: `self * other`.",
                     .parameters = {texts::arithmetic_operand},
                     .tag = "multiply"},
                    {.summary = "Multiply point by point with the series on the right: `other * self`.",
                     .parameters = {texts::left_operand},
                     .tag = "multiply"}}),
          arithmetic(Py_nb_true_divide, binary_operator<construction::numeric_series_divide>)
              .doc({{.summary = "Divide point by point: `self / other`.",
                     .parameters = {texts::arithmetic_operand},
                     .tag = "divide"},
                    {.summary = "Divide point by point with the series on the right: `other / self`.",
                     .parameters = {texts::left_operand},
                     .tag = "divide"}}),
          arithmetic(Py_nb_floor_divide, binary_operator<construction::numeric_series_floor_divide>)
              .doc({{.summary = "Divide, rounding down, point by point: `self // other`.",
                     .parameters = {texts::arithmetic_operand},
                     .tag = "floorDivide"},
                    {.summary = "Divide, rounding down, point by point with the series on the right: `other "
                                "// self`.",
                     .parameters = {texts::left_operand},
                     .tag = "floorDivide"}}),
          arithmetic(Py_nb_remainder, binary_operator<construction::numeric_series_modulo>)
              .doc({{.summary = "Take the remainder of dividing point by point: `self % other`.",
                     .parameters = {texts::arithmetic_operand},
                     .tag = "modulo"},
                    {.summary = "Take the remainder of dividing point by point with the series on the right: "
                                "`other % self`.",
                     .parameters = {texts::left_operand},
                     .tag = "modulo"}}),
          arithmetic(Py_nb_power, power)
              .doc({{.summary = "Raise to a power point by point: `self ** other`.",
                     .parameters = {texts::arithmetic_operand},
                     .raises = texts::modulus_type_error,
                     .tag = "power"},
                    {.summary = "Raise to a power point by point with the series on the right: `other ** "
                                "self`.",
                     .parameters = {texts::left_operand},
                     .raises = texts::modulus_type_error,
                     .tag = "power"}}),
          plain_slot(Py_nb_negative, slot(negative))
              .doc({{.summary = "Negate every value: `-self`.", .tag = "negate"}}),
          operator_slot<NumericSeriesInput, Instance<BooleanSeries>>(Py_tp_richcompare, slot(compare))
              .doc({{.summary = "A condition true wherever the series is less than `other`: `self < other`.",
                     .details = texts::comparison_result,
                     .parameters = {texts::compared_operand},
                     .tag = "lessThan"},
                    {.summary = "A condition true wherever the series is less than or equal to `other`: "
                                "`self <= other`.",
                     .details = texts::comparison_result,
                     .parameters = {texts::compared_operand},
                     .tag = "lessThanOrEqualTo"},
                    {.summary = "A condition true wherever the series is equal to `other`: `self == other`.",
                     .details = "The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` "
                                "and `|`, and pass them to `ranges`, `filter_where` or `IfElse`. Compared "
                                "with an object that is neither a number nor a series, `==` gives Python's "
                                "plain `False`.",
                     .parameters = {texts::compared_operand},
                     .tag = "equalTo"},
                    {.summary = "A condition true wherever the series is not equal to `other`: `self != "
                                "other`.",
                     .details = "The result is a `BooleanSeries`, not a `bool`: combine conditions with `&` "
                                "and `|`, and pass them to `ranges`, `filter_where` or `IfElse`. Compared "
                                "with an object that is neither a number nor a series, `!=` gives Python's "
                                "plain `True`.",
                     .parameters = {texts::compared_operand},
                     .tag = "notEqualTo"},
                    {.summary = "A condition true wherever the series is greater than `other`: `self > "
                                "other`.",
                     .details = texts::comparison_result,
                     .parameters = {texts::compared_operand},
                     .tag = "greaterThan"},
                    {.summary = "A condition true wherever the series is greater than or equal to `other`: "
                                "`self >= other`.",
                     .details = texts::comparison_result,
                     .parameters = {texts::compared_operand},
                     .tag = "greaterThanOrEqualTo"}}),
          // Rich comparison makes instances unhashable.
          plain_slot(Py_tp_hash, slot(PyObject_HashNotImplemented)),
      },
  };
  // The appended lists come from numeric_transform_methods, numeric_range_methods and
  // numeric_aggregation_methods, in that order, so their methods follow the constructors and
  // slots.
  members.append(numeric_transform_methods());
  members.append(numeric_range_methods());
  members.append(numeric_aggregation_methods());
  return members;
}

namespace module_functions {

// Each module function reuses a wire or construction factory under a Python name. The one-argument
// math functions go through math<>, given the wire factory as a template argument, with the single
// keyword x.
Method abs() {
  return function<math<wire::NumericSeries::abs>, "abs">("x").doc(
      {.summary = "The absolute value of every point of a series.",
       .details = "The functional form of `NumericSeries.abs`; unlike the built-in of the same "
                  "name, it builds a series.",
       .parameters = {texts::operand},
       .tag = "abs"});
}
// Like sin and tan, this takes values in radians.
Method cos() {
  return function<math<wire::NumericSeries::cos>, "cos">("x").doc(
      {.summary = "The cosine of every point of a series (values in radians).",
       .details = "The functional form of `NumericSeries.cos`.",
       .parameters = {texts::operand},
       .tag = "cos"});
}
Method sin() {
  return function<math<wire::NumericSeries::sin>, "sin">("x").doc(
      {.summary = "The sine of every point of a series (values in radians).",
       .details = "The functional form of `NumericSeries.sin`.",
       .parameters = {texts::operand},
       .tag = "sin"});
}
Method tan() {
  return function<math<wire::NumericSeries::tan>, "tan">("x").doc(
      {.summary = "The tangent of every point of a series (values in radians).",
       .details = "The functional form of `NumericSeries.tan`.",
       .parameters = {texts::operand},
       .tag = "tan"});
}
// acos and asin give their results in radians.
Method acos() {
  return function<math<wire::NumericSeries::acos>, "acos">("x").doc(
      {.summary = "The arc cosine of every point of a series, in radians.",
       .details = "The functional form of `NumericSeries.acos`.",
       .parameters = {texts::operand},
       .tag = "acos"});
}
Method asin() {
  return function<math<wire::NumericSeries::asin>, "asin">("x").doc(
      {.summary = "The arc sine of every point of a series, in radians.",
       .details = "The functional form of `NumericSeries.asin`.",
       .parameters = {texts::operand},
       .tag = "asin"});
}
// ln and log10 differ only in the wire factory and the tag.
Method ln() {
  return function<math<wire::NumericSeries::ln>, "ln">("x").doc(
      {.summary = "The natural logarithm of every point of a series.",
       .details = "The functional form of `NumericSeries.ln`.",
       .parameters = {texts::operand},
       .tag = "ln"});
}
Method log10() {
  return function<math<wire::NumericSeries::log10>, "log10">("x").doc(
      {.summary = "The base-10 logarithm of every point of a series.",
       .details = "The functional form of `NumericSeries.log10`.",
       .parameters = {texts::operand},
       .tag = "log10"});
}
// sqrt applies the wire sqrt factory to every point, like the other one-argument functions here.
Method sqrt() {
  return function<math<wire::NumericSeries::sqrt>, "sqrt">("x").doc(
      {.summary = "The square root of every point of a series.",
       .details = "The functional form of `NumericSeries.sqrt`.",
       .parameters = {texts::operand},
       .tag = "sqrt"});
}
// The arguments are y then x, the same order as the standard atan2. Each may be a series, a number
// or a constant.
Method atan2() {
  return function<construction::atan2, "atan2">("y", "x").doc(
      {.summary = "The angle of every point as the two-argument arc tangent of y and x, in "
                  "radians.",
       .parameters = {"The y coordinate: a series, a number or a constant.",
                      "The x coordinate: a series, a number or a constant."},
       .tag = "atan2"});
}
// max, min and sum take one list, not several arguments, and build the same node as the matching
// NumericSeries static method.
Method max() {
  return function<construction::max, "max">("inputs").doc(
      {.summary = "The largest value of several series at each point in time.",
       .details = "The same as `NumericSeries.Max`; unlike the built-in, it takes one list of "
                  "series.",
       .parameters = {texts::combined_series},
       .tag = "max"});
}
// mean and product share texts::combined_series with max, min and sum, as well as their tags.
Method mean() {
  return function<construction::mean, "mean">("inputs").doc(
      {.summary = "The mean of several series at each point in time.",
       .details = "The same as `NumericSeries.Mean`.",
       .parameters = {texts::combined_series},
       .tag = "mean"});
}
Method min() {
  return function<construction::min, "min">("inputs").doc(
      {.summary = "The smallest value of several series at each point in time.",
       .details = "The same as `NumericSeries.Min`; unlike the built-in, it takes one list of "
                  "series.",
       .parameters = {texts::combined_series},
       .tag = "min"});
}
Method sum() {
  return function<construction::sum, "sum">("inputs").doc(
      {.summary = "The sum of several series at each point in time.",
       .details = "The same as `NumericSeries.Sum`; unlike the built-in, it takes one list of "
                  "series.",
       .parameters = {texts::combined_series},
       .tag = "sum"});
}
Method product() {
  return function<construction::product, "product">("inputs").doc(
      {.summary = "The product of several series at each point in time.",
       .details = "The same as `NumericSeries.Product`.",
       .parameters = {texts::combined_series},
       .tag = "product"});
}
// The same construction function as NumericSeries.IfElse, with the same three keyword names,
// condition, true_value and false_value.
Method numeric_if_else() {
  return function<construction::numeric_if_else, "numeric_if_else">("condition", "true_value", "false_value")
      .doc({.summary = "Choose point by point between two values: `true_value` where the condition "
                       "holds, `false_value` elsewhere.",
            .details = "The same as `NumericSeries.IfElse`.",
            .parameters = {"The condition, usually a comparison such as `speed > 30`.",
                           "The value where the condition holds.", "The value where it does not."},
            .tag = "ifElse"});
}

}  // namespace module_functions

}  // namespace py
