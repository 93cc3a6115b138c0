// NumericSeries: static constructors, operators and comparisons, and the
// module functions over numeric series.
#include "python/numeric_series.hpp"

#include <stdexcept>

#include "construction/boolean_series.hpp"
#include "construction/numeric_series.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/module_functions.hpp"

namespace py {

namespace {

// --- static constructors -------------------------------------------------------

Instance<NumericSeries> reference(wire::String name) { return {wire::NumericSeries::raw({std::move(name)})}; }

// The dataset is optional; without one, the property's dataset field keeps its default value.
Instance<NumericSeries> select_numeric_property(wire::String property_name,
                                                std::optional<Instance<Dataset>> dataset) {
  wire::SelectProperty property{.propertyName = std::move(property_name)};
  if (dataset) property.dataset = std::move(dataset->node);
  return {wire::NumericSeries::selectNumericProperty(std::move(property))};
}

// Refprop takes a mapping from property names to series; parse_keys turns each key into a
// RefpropProperty, and the pairs go on as (property, series node) states in the order parse_keys
// returns them, with the substance and the output property.
Instance<NumericSeries> refprop(StringMapping<NumericSeriesInput, construction::RefpropProperty> inputs,
                                construction::RefpropSubstance substance, construction::RefpropProperty output) {
  auto parsed = parse_keys<construction::RefpropProperty>(std::move(inputs));
  std::vector<std::pair<construction::RefpropProperty, wire::NumericSeries>> states;
  states.reserve(parsed.size());
  for (auto& [property, input] : parsed) states.emplace_back(property, std::move(input.node));
  return {construction::numeric_series_refprop(std::move(states), substance, output)};
}

// Both arguments are instances whose nodes are moved into the new aggregation node.
Instance<NumericSeries> numeric_aggregation(Instance<NumericAggregationBuilder> input,
                                            Instance<NumericAggregationOperator> aggregation_operator) {
  return {construction::numeric_series_numeric_aggregation(std::move(input.node),
                                                           std::move(aggregation_operator.node))};
}

// --- operators -----------------------------------------------------------------

// Throws when converting an operand raised an exception that must propagate.
void propagate_operand_error() {
  // Without this, a conversion that failed with an error set would be answered with
  // NotImplemented, leaving the error pending behind a normal return.
  if (PyErr_Occurred()) throw ErrorAlreadySet();
}

// The operands of a binary operator in the order written, when one is a
// NumericSeries and the other a numeric input; false (with no error set)
// when the operator does not apply to them.
bool operands(PyObject* left, PyObject* right, wire::NumericSeries& first, wire::NumericSeries& second) {
  // The left operand is tried first. For 3 - s Python calls this slot with left=3 and right=s:
  // left is no series but right is, so 3 is coerced into first and the result is subtract(3, s),
  // keeping the written order. For s - "x" neither branch succeeds and, with no error set, the
  // caller returns NotImplemented.
  if (is_instance<NumericSeries>(left)) {
    if (numeric_operand(right, second)) {
      first = node_of<NumericSeries>(left);
      return true;
    }
    propagate_operand_error();
  }
  if (is_instance<NumericSeries>(right)) {
    if (numeric_operand(left, first)) {
      second = node_of<NumericSeries>(right);
      return true;
    }
    propagate_operand_error();
  }
  return false;
}

// One template serves all six arithmetic slots; build is the construction function for the
// operator and receives the operands in written order.
template <wire::NumericSeries (*build)(wire::NumericSeries, wire::NumericSeries)>
PyObject* binary_operator(PyObject* left, PyObject* right) {
  return guarded([&]() -> PyObject* {
    wire::NumericSeries first, second;
    if (!operands(left, right, first, second)) Py_RETURN_NOTIMPLEMENTED;
    return wrap<NumericSeries>(build(std::move(first), std::move(second)));
  });
}

// A series has no modular power: pow(a, b, m) is refused as for floats.
PyObject* power(PyObject* base, PyObject* exponent, PyObject* modulus) {
  // Operands are checked before the modulus so that unsupported operand types still give
  // NotImplemented; a two-argument pow passes Py_None as the modulus and is accepted, while pow(s,
  // 2, 5) is a TypeError.
  return guarded([&]() -> PyObject* {
    wire::NumericSeries first, second;
    if (!operands(base, exponent, first, second)) Py_RETURN_NOTIMPLEMENTED;
    if (modulus != Py_None) {
      PyErr_SetString(PyExc_TypeError, "pow() 3rd argument not allowed with a NumericSeries");
      return nullptr;
    }
    return wrap<NumericSeries>(construction::numeric_series_power(std::move(first), std::move(second)));
  });
}

PyObject* negative(PyObject* self) {
  // Unary minus needs no coercion: self is a NumericSeries here, so its node is wrapped directly
  // in a negate node.
  return guarded([&] { return wrap<NumericSeries>(wire::NumericSeries::negate({node_of<NumericSeries>(self)})); });
}

using Comparison = wire::BooleanSeries (*)(wire::NumericSeries, wire::NumericSeries);

// Maps the interpreter's six comparison codes to the construction function that builds the
// BooleanSeries; any other code throws std::logic_error, which compare raises inside guarded.
Comparison comparison(int op) {
  switch (op) {
    case Py_LT: return construction::boolean_series_less_than;
    case Py_LE: return construction::boolean_series_less_than_or_equal_to;
    case Py_EQ: return construction::boolean_series_equal_to;
    case Py_NE: return construction::boolean_series_not_equal_to;
    case Py_GT: return construction::boolean_series_greater_than;
    case Py_GE: return construction::boolean_series_greater_than_or_equal_to;
  }
  throw std::logic_error("invalid compareop");
}

// `self` is always the left operand: the interpreter mirrors `3 < s` into
// `s > 3`.
PyObject* compare(PyObject* self, PyObject* other, int op) {
  return guarded([&]() -> PyObject* {
    // The builder is chosen before the operand is converted, so an invalid code throws whatever
    // the other operand is.
    Comparison build = comparison(op);
    wire::NumericSeries right;
    // A non-numeric operand gives NotImplemented, so s == "a" falls back to Python's identity
    // comparison and yields False instead of a series.
    if (!numeric_operand(other, right)) {
      propagate_operand_error();
      Py_RETURN_NOTIMPLEMENTED;
    }
    return wrap<BooleanSeries>(build(node_of<NumericSeries>(self), std::move(right)));
  });
}

template <class F>
void* slot(F function) {
  return reinterpret_cast<void*>(function);
}

// An arithmetic operator: one operand a NumericSeries, the other any numeric input.
template <class F>
Slot arithmetic(int number, F function) {
  // The template arguments pair the slot with its operand type, NumericSeriesInput, and its result
  // type, Instance<NumericSeries>.
  return operator_slot<NumericSeriesInput, Instance<NumericSeries>>(number, slot(function));
}

}  // namespace

// Members are built in parts: the static constructors, the number and comparison slots, and then
// the methods defined in other files appended at the end.
Members NumericSeries::members() {
  Members members{
      {
          static_method<reference, "Reference">("name"),
          static_method<wire::NumericSeries::constant, "Constant">("constant"),
          static_method<construction::numeric_series_select_numeric, "SelectNumeric">("name", "dataset", "sampling", "storage"),
          static_method<select_numeric_property, "SelectNumericProperty">("property_name", "dataset"),
          static_method<construction::numeric_series_udf, "Udf">("inputs", "source"),
          static_method<construction::numeric_series_scalar_udf_rust, "RustUdf">("inputs", "source_code"),
          static_method<refprop, "Refprop">("inputs", "substance", "output"),
          static_method<construction::numeric_if_else, "IfElse">("condition", "true_value", "false_value"),
          static_method<construction::max, "Max">("inputs"),
          static_method<construction::min, "Min">("inputs"),
          static_method<construction::sum, "Sum">("inputs"),
          static_method<construction::mean, "Mean">("inputs"),
          static_method<construction::product, "Product">("inputs"),
          static_method<construction::numeric_series_union, "Union">("inputs"),
          static_method<numeric_aggregation, "NumericAggregation">("input", "operator"),
      },
      {
          arithmetic(Py_nb_add, binary_operator<construction::numeric_series_add>),
          arithmetic(Py_nb_subtract, binary_operator<construction::numeric_series_subtract>),
          arithmetic(Py_nb_multiply, binary_operator<construction::numeric_series_multiply>),
          arithmetic(Py_nb_true_divide, binary_operator<construction::numeric_series_divide>),
          arithmetic(Py_nb_floor_divide, binary_operator<construction::numeric_series_floor_divide>),
          arithmetic(Py_nb_remainder, binary_operator<construction::numeric_series_modulo>),
          arithmetic(Py_nb_power, power),
          plain_slot(Py_nb_negative, slot(negative)),
          operator_slot<NumericSeriesInput, Instance<BooleanSeries>>(Py_tp_richcompare, slot(compare)),
          // Rich comparison makes instances unhashable.
          plain_slot(Py_tp_hash, slot(PyObject_HashNotImplemented)),
      },
  };
  // The transform, range and aggregation methods are appended in this order after the constructors
  // and slots.
  members.append(numeric_transform_methods());
  members.append(numeric_range_methods());
  members.append(numeric_aggregation_methods());
  return members;
}

namespace module_functions {

// Each module function returns the declaration of one function; the unary math functions pass a
// wire NumericSeries constructor through math, and the quoted string gives the single Python
// parameter name x.
Method abs() { return function<math<wire::NumericSeries::abs>, "abs">("x"); }
Method cos() { return function<math<wire::NumericSeries::cos>, "cos">("x"); }
Method sin() { return function<math<wire::NumericSeries::sin>, "sin">("x"); }
Method tan() { return function<math<wire::NumericSeries::tan>, "tan">("x"); }
Method acos() { return function<math<wire::NumericSeries::acos>, "acos">("x"); }
Method asin() { return function<math<wire::NumericSeries::asin>, "asin">("x"); }
Method ln() { return function<math<wire::NumericSeries::ln>, "ln">("x"); }
Method log10() { return function<math<wire::NumericSeries::log10>, "log10">("x"); }
Method sqrt() { return function<math<wire::NumericSeries::sqrt>, "sqrt">("x"); }
// atan2 takes two parameters, y first, then x.
Method atan2() { return function<construction::atan2, "atan2">("y", "x"); }
// These module functions reuse the construction functions behind the static methods Max, Min, Sum,
// Mean and Product of NumericSeries.
Method max() { return function<construction::max, "max">("inputs"); }
Method mean() { return function<construction::mean, "mean">("inputs"); }
Method min() { return function<construction::min, "min">("inputs"); }
Method sum() { return function<construction::sum, "sum">("inputs"); }
Method product() { return function<construction::product, "product">("inputs"); }
// numeric_if_else shares construction::numeric_if_else with the static method IfElse, with the
// same three parameter names.
Method numeric_if_else() {
  return function<construction::numeric_if_else, "numeric_if_else">("condition", "true_value", "false_value");
}

}  // namespace module_functions

}  // namespace py
