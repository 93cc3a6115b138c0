/*
 * Checks the compact JSON of scalar constants, durations and variable values, and the 32-bit range
 * check of the integer literal builder.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "check.hpp"
#include "construction/constants.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace scalars_test {

using namespace wire;
using test::check_all;

// A double literal keeps its decimal point when whole, as 2.0, and NaN is written as null. Builtin
// constants nest a second tagged union. A timestamp's nanos is written as given, even 2000000000,
// with no carrying into seconds, and a duration given only seconds writes nanos 0.
TEST_CASE("constants") {
  check_all({
      {to_json(DoubleConstant::literal(1.5)), R"({"type":"literal","literal":1.5})"},
      {to_json(DoubleConstant::literal(2.0)), R"({"type":"literal","literal":2.0})"},
      {to_json(DoubleConstant::literal(NAN)), R"({"type":"literal","literal":null})"},
      {to_json(DoubleConstant::variable("threshold")), R"({"type":"variable","variable":"threshold"})"},
      {to_json(DoubleConstant::builtin(BuiltinConstant::math(MathConstant::PI))),
       R"({"type":"builtin","builtin":{"type":"math","math":"PI"}})"},
      {to_json(DoubleConstant::builtin(BuiltinConstant::physical(PhysicalConstant::STEFAN_BOLTZMANN))),
       R"({"type":"builtin","builtin":{"type":"physical","physical":"STEFAN_BOLTZMANN"}})"},
      {to_json(IntegerConstant::literal(-3)), R"({"type":"literal","literal":-3})"},
      {to_json(StringConstant::literal("")), R"({"type":"literal","literal":""})"},
      {to_json(DurationConstant::literal({.seconds = 5})), R"({"type":"literal","literal":{"seconds":5,"nanos":0}})"},
      {to_json(TimestampConstant::literal({.seconds = -1, .nanos = 2000000000})),
       R"({"type":"literal","literal":{"seconds":-1,"nanos":2000000000}})"},
      {to_json(TimeUnit::SECONDS), R"("SECONDS")"},
  });
}

// Each unit repeats its name as the inner field around an integer constant; negate wraps another
// duration under "input", and reference names one by a plain string.
TEST_CASE("durations") {
  Duration two_days = Duration::days({IntegerConstant::literal(2)});
  CHECK(to_json(two_days) == R"({"type":"days","days":{"days":{"type":"literal","literal":2}}})");
  CHECK(to_json(Duration::negate({Duration::hours({IntegerConstant::literal(1)})})) ==
        R"({"type":"negate","negate":{"input":{"type":"hours","hours":{"hours":{"type":"literal","literal":1}}}}})");
  CHECK(to_json(Duration::reference({"window"})) == R"({"type":"reference","reference":{"name":"window"}})");
  CHECK(to_json(Duration::nanoseconds({IntegerConstant::variable("n")})) ==
        R"({"type":"nanoseconds","nanoseconds":{"nanoseconds":{"type":"variable","variable":"n"}}})");
}

TEST_CASE("duration builders keep their operands in order") {
  using namespace construction;
  Duration seconds = Duration::seconds({integer_constant_literal(2)});
  Duration minutes = Duration::minutes({integer_constant_literal(3)});
  // The add builder writes its first argument as left and its second as right; subtract is checked
  // with the order swapped, comparing only the start of the JSON.
  CHECK(
      to_json(duration_add(seconds, minutes)) ==
      R"({"type":"add","add":{"left":{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":2}}},"right":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":3}}}}})");
  CHECK(to_json(duration_subtract(minutes, seconds))
            .starts_with(R"({"type":"subtract","subtract":{"left":{"type":"minutes")"));
}

TEST_CASE("integer literals must fit in 32 bits") {
  using construction::integer_constant_literal;
  // Both ends of the signed 32-bit range are accepted, and one step past either end throws with
  // the message below.
  CHECK(to_json(integer_constant_literal(2147483647)) == R"({"type":"literal","literal":2147483647})");
  CHECK(to_json(integer_constant_literal(-2147483648LL)) == R"({"type":"literal","literal":-2147483648})");
  CHECK_THROWS_WITH(integer_constant_literal(2147483648LL), "integer value exceeds i32 range");
  CHECK_THROWS_WITH(integer_constant_literal(-2147483649LL), "integer value exceeds i32 range");
}

TEST_CASE("series variables and function variables omit empty collections") {
  // A FunctionVariables with nothing set writes "{}", while an empty stringSet value still writes
  // [] because its set is the variant's payload.
  CHECK(to_json(FunctionVariables{}) == "{}");
  CHECK(to_json(VariableValue::stringSet({})) == R"({"type":"stringSet","stringSet":[]})");
  CHECK(to_json(VariableValue::duration({.seconds = 1, .nanos = 5})) ==
        R"({"type":"duration","duration":{"seconds":1,"nanos":5}})");
}

}  // namespace scalars_test
