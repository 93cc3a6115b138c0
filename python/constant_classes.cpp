// FloatConstant, IntegerConstant, StringConstant and Duration.
#include "construction/constants.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"

namespace py {

namespace {

// Each kind of constant has a Literal form holding the value itself and a Reference form holding
// the name of a variable that the service binds at evaluation time; both wrap the wire node in an
// Instance.
Instance<FloatConstant> float_literal(double literal) { return {wire::DoubleConstant::literal(literal)}; }
Instance<FloatConstant> float_reference(wire::String variable) {
  return {wire::DoubleConstant::variable(std::move(variable))};
}

// Unlike the float and string literals, the integer literal is built by
// construction::integer_constant_literal rather than by the wire type's literal constructor.
Instance<IntegerConstant> integer_literal(int64_t literal) {
  return {construction::integer_constant_literal(literal)};
}
Instance<IntegerConstant> integer_reference(wire::String variable) {
  return {wire::IntegerConstant::variable(std::move(variable))};
}

Instance<StringConstant> string_literal(wire::String literal) {
  return {wire::StringConstant::literal(std::move(literal))};
}
Instance<StringConstant> string_reference(wire::String variable) {
  return {wire::StringConstant::variable(std::move(variable))};
}

Instance<Duration> duration_reference(wire::String name) { return {wire::Duration::reference({std::move(name)})}; }
// Each unit constructor takes an IntegerConstantInput, so the amount can be anything that coerces
// to an integer constant, including a reference; build() yields the node that the unit wraps.
Instance<Duration> nanoseconds(IntegerConstantInput amount) { return {wire::Duration::nanoseconds({amount.build()})}; }
Instance<Duration> milliseconds(IntegerConstantInput amount) {
  return {wire::Duration::milliseconds({amount.build()})};
}
Instance<Duration> seconds(IntegerConstantInput amount) { return {wire::Duration::seconds({amount.build()})}; }
Instance<Duration> minutes(IntegerConstantInput amount) { return {wire::Duration::minutes({amount.build()})}; }
Instance<Duration> hours(IntegerConstantInput amount) { return {wire::Duration::hours({amount.build()})}; }
Instance<Duration> days(IntegerConstantInput amount) { return {wire::Duration::days({amount.build()})}; }

// Unary minus wraps the operand's node in a negate node; nothing is evaluated, so
// -Duration.Seconds(5) is a tree, not a value.
PyObject* duration_negative(PyObject* self) {
  return guarded([&] { return wrap<Duration>(wire::Duration::negate({node_of<Duration>(self)})); });
}

// d1 + d2 and d1 - d2 take two durations; anything else is NotImplemented.
template <wire::Duration (*combine)(wire::Duration, wire::Duration)>
PyObject* duration_operator(PyObject* left, PyObject* right) {
  // Returning NotImplemented lets Python try the other operand's reflected slot, so d + 5 ends as
  // a TypeError because int does not accept a Duration either.
  if (!is_instance<Duration>(left) || !is_instance<Duration>(right)) Py_RETURN_NOTIMPLEMENTED;
  return guarded([&] { return wrap<Duration>(combine(node_of<Duration>(left), node_of<Duration>(right))); });
}

}  // namespace

Members FloatConstant::members() {
  return {{
      static_method<float_literal, "Literal">("literal"),
      static_method<float_reference, "Reference">("variable"),
  }};
}

Members IntegerConstant::members() {
  return {{
      static_method<integer_literal, "Literal">("literal"),
      static_method<integer_reference, "Reference">("variable"),
  }};
}

Members StringConstant::members() {
  return {{
      static_method<string_literal, "Literal">("literal"),
      static_method<string_reference, "Reference">("variable"),
  }};
}

// Duration has two groups: the static constructors, and the number slots, where addition and
// subtraction share duration_operator instantiated with the construction function each one builds.
Members Duration::members() {
  return {
      {
          static_method<duration_reference, "Reference">("name"),
          static_method<nanoseconds, "Nanoseconds">("nanoseconds"),
          static_method<milliseconds, "Milliseconds">("milliseconds"),
          static_method<seconds, "Seconds">("seconds"),
          static_method<minutes, "Minutes">("minutes"),
          static_method<hours, "Hours">("hours"),
          static_method<days, "Days">("days"),
      },
      {
          plain_slot(Py_nb_negative, reinterpret_cast<void*>(duration_negative)),
          operator_slot<Instance<Duration>, Instance<Duration>>(
              Py_nb_add, reinterpret_cast<void*>(duration_operator<construction::duration_add>)),
          operator_slot<Instance<Duration>, Instance<Duration>>(
              Py_nb_subtract, reinterpret_cast<void*>(duration_operator<construction::duration_subtract>)),
      },
  };
}

}  // namespace py
