/*
 * Checks the JSON that to_json writes for wire numeric series trees and their parts. In every
 * expected string a tagged value is an object whose "type" names the variant and whose same-named
 * key holds that variant's record. The small helpers below build leaf nodes, and each test
 * compares either the whole text or a fixed prefix or suffix. Together the tests pin down tag
 * reporting, field order, the omission of unset optionals, key order in maps, number formatting,
 * and the keeping of duplicates in lists.
 */
#include <doctest/doctest.h>

#include <string>

#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace numeric_test {

using namespace wire;

namespace {

// Builds a raw leaf series from a name. Every case below expects it as
// {"type":"raw","raw":{"name":...}}.
NumericSeries ref(const char* name) { return NumericSeries::raw({name}); }

// Wraps a double as a literal constant. Whole values such as 2 still come back with a decimal
// point, as "2.0".
DoubleConstant lit(double value) { return DoubleConstant::literal(value); }

// Builds a forward-fill interpolation with a literal radius. Only seconds is set, yet the expected
// JSON still writes "nanos":0.
InterpolationConfiguration forward_fill(int64_t seconds) {
  return InterpolationConfiguration::forwardFillInterpolation({DurationConstant::literal({.seconds = seconds})});
}

}  // namespace

// Each row pairs a node with the tag that which() must report and the text its JSON must start
// with. Several payloads are empty or default-built, so only the leading type and key are fixed.
TEST_CASE("each numeric series node reports its own tag") {
  using Tag = NumericSeries::Tag;
  // Holds one node, its expected tag, and the start of its JSON. Some prefixes end right after the
  // type entry, which leaves the payload free.
  struct Case {
    NumericSeries series;
    Tag tag;
    const char* prefix;
  };
  // union_ is written as "union", without the underscore, in both the type and the payload key.
  const Case cases[] = {
      {NumericSeries::abs({ref("a")}), Tag::abs, R"({"type":"abs","abs":)"},
      {NumericSeries::sqrt({ref("a")}), Tag::sqrt, R"({"type":"sqrt","sqrt":)"},
      {NumericSeries::union_({}), Tag::union_, R"({"type":"union","union":)"},
      {NumericSeries::constant(ConstantNumericSeries::double_(lit(1))), Tag::constant,
       R"({"type":"constant","constant":)"},
      {NumericSeries::selectNumericProperty({"p"}), Tag::selectNumericProperty, R"({"type":"selectNumericProperty",)"},
      {NumericSeries::countDuplicate({}), Tag::countDuplicate, R"({"type":"countDuplicate",)"},
      {ref("a"), Tag::raw, R"({"type":"raw","raw":)"},
      {NumericSeries::refpropV2({}), Tag::refpropV2, R"({"type":"refpropV2",)"},
      {NumericSeries::bitOperation({ref("a"), BitOperationFunction::bitTest({3})}), Tag::bitOperation,
       R"({"type":"bitOperation",)"},
      {NumericSeries::binaryArithmetic({ref("a"), ref("b")}), Tag::binaryArithmetic, R"({"type":"binaryArithmetic",)"},
  };
  for (const Case& c : cases) {
    CHECK(c.series.which() == c.tag);
    // Every tag checked here must fall below tag_count when cast to size_t.
    CHECK(static_cast<size_t>(c.tag) < NumericSeries::tag_count);
    CHECK(to_json(c.series).starts_with(c.prefix));
  }
}

// add and modulo share the left/right shape, and negate and log10 share the x shape. Each must
// still write its own tag rather than the tag of another record with the same fields.
TEST_CASE("records sharing a shape keep their own tag") {
  struct Case {
    NumericSeries series;
    const char* json;
  };
  // The modulo row swaps the leaves relative to add, which shows that left and right are written
  // as given and not reordered.
  const Case cases[] = {
      {NumericSeries::add({.left = ref("a"), .right = ref("b")}),
       R"({"type":"add","add":{"left":{"type":"raw","raw":{"name":"a"}},"right":{"type":"raw","raw":{"name":"b"}}}})"},
      {NumericSeries::modulo({.left = ref("b"), .right = ref("a")}),
       R"({"type":"modulo","modulo":{"left":{"type":"raw","raw":{"name":"b"}},"right":{"type":"raw","raw":{"name":"a"}}}})"},
      {NumericSeries::negate({ref("a")}), R"({"type":"negate","negate":{"x":{"type":"raw","raw":{"name":"a"}}}})"},
      {NumericSeries::log10({ref("a")}), R"({"type":"log10","log10":{"x":{"type":"raw","raw":{"name":"a"}}}})"},
      {NumericSeries::atan2({.y = ref("y"), .x = ref("x")}),
       R"({"type":"atan2","atan2":{"y":{"type":"raw","raw":{"name":"y"}},"x":{"type":"raw","raw":{"name":"x"}}}})"},
      {NumericSeries::power({.base = ref("b"), .exponent = ref("e")}),
       R"({"type":"power","power":{"base":{"type":"raw","raw":{"name":"b"}},"exponent":{"type":"raw","raw":{"name":"e"}}}})"},
      {NumericSeries::bitShiftRight({.input = ref("a"), .operand = IntegerConstant::literal(-1)}),
       R"({"type":"bitShiftRight","bitShiftRight":{"input":{"type":"raw","raw":{"name":"a"}},"operand":{"type":"literal","literal":-1}}})"},
      {NumericSeries::bitTest({.input = ref("a"), .index = IntegerConstant::variable("i")}),
       R"({"type":"bitTest","bitTest":{"input":{"type":"raw","raw":{"name":"a"}},"index":{"type":"variable","variable":"i"}}})"},
  };
  // Compares the whole text, so field order and nesting are fixed exactly.
  for (const Case& c : cases) CHECK(to_json(c.series) == c.json);
}

// An empty max or union record writes {}, because empty lists and unset fields are left out.
TEST_CASE("combinations of several numeric series") {
  CHECK(to_json(NumericSeries::max({})) == R"({"type":"max","max":{}})");
  CHECK(to_json(NumericSeries::union_({})) == R"({"type":"union","union":{}})");
  // Input lists keep both their order and their duplicates: b, a, b comes back as b, a, b.
  CHECK(
      to_json(NumericSeries::union_({.input = {ref("b"), ref("a"), ref("b")}})) ==
      R"({"type":"union","union":{"input":[{"type":"raw","raw":{"name":"b"}},{"type":"raw","raw":{"name":"a"}},{"type":"raw","raw":{"name":"b"}}]}})");
  // When only the operation is set, "input" is left out and the enum is written by name.
  CHECK(to_json(NumericSeries::union_({.operation = NumericUnionOperation::THROW})) ==
        R"({"type":"union","union":{"operation":"THROW"}})");
  CHECK(
      to_json(NumericSeries::product({.inputs = {ref("a")}, .interpolationConfiguration = forward_fill(5)})) ==
      R"({"type":"product","product":{"inputs":[{"type":"raw","raw":{"name":"a"}}],"interpolationConfiguration":{"type":"forwardFillInterpolation","forwardFillInterpolation":{"interpolationRadius":{"type":"literal","literal":{"seconds":5,"nanos":0}}}}}})");
  // A boolean condition nests its own tagged record inside ifElse. The fields keep the order
  // condition, trueValue, falseValue.
  CHECK(
      to_json(NumericSeries::ifElse({.condition = BooleanSeries::greaterThan({ref("a"), ref("b")}),
                                     .trueValue = ref("t"),
                                     .falseValue = ref("f")})) ==
      R"({"type":"ifElse","ifElse":{"condition":{"type":"greaterThan","greaterThan":{"left":{"type":"raw","raw":{"name":"a"}},"right":{"type":"raw","raw":{"name":"b"}}}},"trueValue":{"type":"raw","raw":{"name":"t"}},"falseValue":{"type":"raw","raw":{"name":"f"}}}})");
}

// Each operand must come back digit for digit. The values include 2^40 and -(2^53 - 1), which lie
// outside 32 bits, and the 32-bit minimum.
TEST_CASE("bit operation functions keep the width of their operand") {
  struct Case {
    BitOperationFunction function;
    const char* json;
  };
  // bitTest writes its value under "index", while the other functions use "operand".
  const Case cases[] = {
      {BitOperationFunction::and_({1099511627776}), R"({"type":"and","and":{"operand":1099511627776}})"},
      {BitOperationFunction::or_({-9007199254740991}), R"({"type":"or","or":{"operand":-9007199254740991}})"},
      {BitOperationFunction::xor_({0}), R"({"type":"xor","xor":{"operand":0}})"},
      {BitOperationFunction::shiftRight({-2147483648}),
       R"({"type":"shiftRight","shiftRight":{"operand":-2147483648}})"},
      {BitOperationFunction::shiftLeft({64}), R"({"type":"shiftLeft","shiftLeft":{"operand":64}})"},
      {BitOperationFunction::bitTest({-1}), R"({"type":"bitTest","bitTest":{"index":-1}})"},
  };
  // A negative index and a shift of 64 are written unchanged, since the encoder applies no range
  // check.
  for (const Case& c : cases) CHECK(to_json(c.function) == c.json);
}

TEST_CASE("numeric sources") {
  // A variable double constant writes its name under "variable", with no literal value.
  CHECK(to_json(NumericSeries::constant(ConstantNumericSeries::double_(DoubleConstant::variable("k")))) ==
        R"({"type":"constant","constant":{"type":"double","double":{"type":"variable","variable":"k"}}})");
  CHECK(to_json(NumericSeries::selectNumericProperty({.propertyName = "mass"})) ==
        R"({"type":"selectNumericProperty","selectNumericProperty":{"propertyName":"mass"}})");

  // A function-derived series with only the three required fields. functionArgs is unset and
  // therefore left out.
  FunctionDerivedSeries bare{
      .moduleName = StringConstant::literal("m"),
      .functionName = StringConstant::literal("f"),
      .versionReference = ModuleVersionReference::pinned({StringConstant::literal("1.0")}),
  };
  CHECK(
      to_json(DerivedSeries::function(bare)) ==
      R"({"type":"function","function":{"moduleName":{"type":"literal","literal":"m"},"functionName":{"type":"literal","literal":"f"},"versionReference":{"type":"pinned","pinned":{"version":{"type":"literal","literal":"1.0"}}}}})");

  // Copies the bare record and adds arguments under the keys z, then a. The expected suffix lists
  // a before z, so map keys come out sorted and not in insertion order.
  FunctionDerivedSeries full = bare;
  full.functionArgs = {{"z", FunctionParameterValue::variable("v")},
                       {"a", FunctionParameterValue::value(VariableValue::integer(7))}};
  // Only the end of the text is checked. The closing braces close, in turn, the argument value,
  // the map, the function record, the derived wrapper and the numeric wrapper.
  CHECK(
      to_json(NumericSeries::derived(DerivedSeries::function(full)))
          .ends_with(
              R"("functionArgs":{"a":{"type":"value","value":{"type":"integer","integer":7}},"z":{"type":"variable","variable":"v"}}}}})"));
}

TEST_CASE("generic numeric arithmetic records") {
  // A literal of -0.0 keeps its sign in the output as -0.0.
  CHECK(
      to_json(NumericSeries::offset({ref("a"), lit(-0.0)})) ==
      R"({"type":"offset","offset":{"input":{"type":"raw","raw":{"name":"a"}},"scalar":{"type":"literal","literal":-0.0}}})");
  CHECK(
      to_json(NumericSeries::scale({.input = ref("a"), .scalar = lit(2)})) ==
      R"({"type":"scale","scale":{"input":{"type":"raw","raw":{"name":"a"}},"scalar":{"type":"literal","literal":2.0}}})");
  CHECK(
      to_json(NumericSeries::scale({.input = ref("a"), .scalar = lit(2), .scalarUnit = String("m/s")})) ==
      R"({"type":"scale","scale":{"input":{"type":"raw","raw":{"name":"a"}},"scalar":{"type":"literal","literal":2.0},"scalarUnit":"m/s"}})");

  // An arithmetic record with only an expression leaves out inputs and interpolationConfiguration.
  CHECK(to_json(NumericSeries::arithmetic({.expression = "1"})) ==
        R"({"type":"arithmetic","arithmetic":{"expression":"1"}})");
  // Inputs are given under the keys b, a, A. They are written as A, a, b, which is byte order:
  // uppercase sorts before lowercase.
  ArithmeticSeries arithmetic{
      .inputs = {{"b", ref("x")}, {"a", ref("y")}, {"A", ref("z")}},
      .expression = "A + a * b",
      .interpolationConfiguration = forward_fill(1),
  };
  CHECK(
      to_json(arithmetic) ==
      R"({"inputs":{"A":{"type":"raw","raw":{"name":"z"}},"a":{"type":"raw","raw":{"name":"y"}},"b":{"type":"raw","raw":{"name":"x"}}},"expression":"A + a * b","interpolationConfiguration":{"type":"forwardFillInterpolation","forwardFillInterpolation":{"interpolationRadius":{"type":"literal","literal":{"seconds":1,"nanos":0}}}}})");

  CHECK(
      to_json(NumericSeries::unaryArithmetic({ref("a"), UnaryArithmeticOperation::LOG})) ==
      R"({"type":"unaryArithmetic","unaryArithmetic":{"input":{"type":"raw","raw":{"name":"a"}},"operation":"LOG"}})");
  // input1 holds y and input2 holds x for ATAN2. The fields keep that order, and the operation is
  // written by name.
  CHECK(
      to_json(BinaryArithmeticSeries{.input1 = ref("y"),
                                     .input2 = ref("x"),
                                     .operation = BinaryArithmeticOperation::ATAN2,
                                     .interpolationConfiguration = forward_fill(2)}) ==
      R"({"input1":{"type":"raw","raw":{"name":"y"}},"input2":{"type":"raw","raw":{"name":"x"}},"operation":"ATAN2","interpolationConfiguration":{"type":"forwardFillInterpolation","forwardFillInterpolation":{"interpolationRadius":{"type":"literal","literal":{"seconds":2,"nanos":0}}}}})");
}

}  // namespace numeric_test
