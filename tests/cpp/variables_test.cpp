/*
 * Checks how the names a tree refers to are collected: through variables_of, collect_variables and
 * collect_unbound_variables. Names come back sorted bytewise with duplicates removed, and names
 * bound inside a node's own context, local expression inputs, literals and enum values are left
 * out. Deep, widely shared and very wide trees test that the walk neither recurses nor follows
 * every path. The interrupt tests install a process-wide check with set_interrupt_check and reset
 * it to nullptr at the end, so the other cases run without it.
 */
#include "objects/variables.hpp"

#include <doctest/doctest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "objects/interrupt.hpp"
#include "objects/json_decoding.hpp"
#include "objects/wire.hpp"

namespace variables_test {

using namespace wire;

namespace {

using Names = std::vector<std::string>;

// The names, copied out of a tree that may be a temporary.
template <class T>
Names names_of(const T& value) {
  std::vector<std::string_view> views = variables_of(value);
  return {views.begin(), views.end()};
}

NumericSeries raw(const char* name) { return NumericSeries::raw({name}); }

// Builds an offset node; the tests use it to hang one constant, variable or literal, on each level
// of a tree.
NumericSeries scaled(NumericSeries input, DoubleConstant scalar) {
  return NumericSeries::offset({.input = std::move(input), .scalar = std::move(scalar)});
}

// A node wrapped with its own context, even an empty one, contributes no names, as the second test
// case shows.
ComputeNodeWithContext with_empty_context(NumericSeries node) { return {.seriesNode = ComputeNode::numeric(node)}; }

}  // namespace

// Of the names in this tree, literals such as dataset_name, module and 1, the string value
// not_a_name, the local input "local" and the node "inner" behind its own context are all
// excluded, while speed, used three times, appears once.
TEST_CASE("the variables of a tree: constants, references and bare names, each once, bytewise") {
  NumericSeries shared = scaled(raw("speed"), DoubleConstant::variable("gain"));
  NumericSeries selected = NumericSeries::selectNumeric(
      {.name = StringConstant::variable("channel"),
       .dataset = Dataset::timeShift({.input = Dataset::reference({StringConstant::literal("dataset_name")}),
                                      .offset = Duration::reference({"\xc3\xa9lan"})})});
  NumericSeries derived = NumericSeries::derived(DerivedSeries::function(
      {.moduleName = StringConstant::literal("module"),
       .functionName = StringConstant::variable("Function"),
       .versionReference = ModuleVersionReference::pinned({StringConstant::literal("1")}),
       .functionArgs = {
           {"by_name", FunctionParameterValue::variable("parameter")},
           {"by_value", FunctionParameterValue::value(VariableValue::string("not_a_name"))},
           {"nested", FunctionParameterValue::value(VariableValue::computeNode(with_empty_context(raw("inner"))))},
       }}));
  NumericSeries filtered = NumericSeries::filterByExpression(
      {.base = "base", .inputs = {{"local", raw("filtered_input")}}, .expression = "local > 0"});
  NumericSeries shifted = NumericSeries::timeShiftV2({.input = raw("speed"), .duration = Duration::reference({"lag"})});
  NumericSeries video =
      NumericSeries::absoluteTimestamp({.input = Series::video({"camera"}), .timeUnit = TimeUnit::SECONDS});
  NumericSeries tree = NumericSeries::sum(
      {{shared, shared, selected, derived, filtered, shifted, video, scaled(shared, DoubleConstant::literal(2.0))}});

  // The order is bytewise: "Function" sorts before "base" because uppercase letters come before
  // lowercase, and the name beginning with byte 0xC3 sorts after every ASCII name.
  const Names expected = {"Function", "base", "camera",    "channel", "filtered_input",
                          "gain",     "lag",  "parameter", "speed",   "\xc3\xa9lan"};
  CHECK(names_of(tree) == expected);
  // Wrapping the same tree in a ComputeNode must not change the result.
  CHECK(names_of(ComputeNode::numeric(tree)) == expected);
}

TEST_CASE("names that are not context variables are left out") {
  struct Case {
    const char* what;
    Names found;
    Names expected;
  };
  const Case cases[] = {
      {"a node with its own context", names_of(with_empty_context(raw("inner"))), {}},
      {"the local inputs of an arithmetic expression",
       names_of(NumericSeries::arithmetic({.inputs = {{"x", raw("outer")}}, .expression = "x * 2"})),
       {"outer"}},
      {"literal constants and enums",
       names_of(NumericSeries::thresholdFilter({.input = NumericSeries::constant(ConstantNumericSeries::double_(
                                                    DoubleConstant::builtin(BuiltinConstant::math(MathConstant::PI)))),
                                                .threshold = DoubleConstant::literal(1.0),
                                                .operator_ = ThresholdOperator{}})),
       {}},
      {"a dataset reference and a string literal",
       names_of(Dataset::reference({StringConstant::literal("dataset")})),
       {}},
      {"the bindings of a context", names_of(Context{.variables = {{"bound", VariableValue::integer(1)}}}), {}},
      {"an empty name is still a name", names_of(IntegerConstant::variable("")), {""}},
  };
  for (const Case& c : cases) {
    // Records which case is being checked, so a failure names it.
    CAPTURE(c.what);
    CHECK(c.found == c.expected);
  }
}

TEST_CASE("a tree that shares each level twice is walked in time of its size, not of its paths") {
  NumericSeries level = scaled(raw("bottom"), DoubleConstant::variable("k"));
  // After 64 doublings there are 2^64 paths down to "bottom", so the test only finishes if a
  // shared level is visited once rather than once per path.
  for (int i = 0; i < 64; ++i) level = NumericSeries::add({level, level});
  CHECK(names_of(level) == Names{"bottom", "k"});
}

TEST_CASE("a tree a million levels deep is walked without recursion") {
  NumericSeries chain = raw("bottom");
  // Only every 250000th level uses a variable, giving four named levels; bytewise order puts
  // "1000000" before "250000" because '1' sorts before '2'.
  for (int i = 1; i <= 1000000; ++i) {
    chain = scaled(std::move(chain),
                   i % 250000 == 0 ? DoubleConstant::variable(std::to_string(i).c_str()) : DoubleConstant::literal(i));
  }
  CHECK(names_of(chain) == Names{"1000000", "250000", "500000", "750000", "bottom"});
}

// A sum of references to `names`, in their order.
static NumericSeries sum_of(const Names& names) {
  // Each raw entry is appended with a trailing comma, and the last comma is then overwritten with
  // the closing bracket.
  std::string json = R"({"type":"sum","sum":{"inputs":[)";
  for (const std::string& name : names) json += R"({"type":"raw","raw":{"name":")" + name + R"("}},)";
  json.back() = ']';
  json += "}}";
  NumericSeries sum;
  std::string error;
  // REQUIRE ends the test at once if the built JSON fails to decode.
  REQUIRE(decode_json(json, sum, error));
  return sum;
}

TEST_CASE("many names, repeated and in any order, come out once each, bytewise") {
  Names names;
  // Since 7919 and 3001 share no factor, i from 0 to 3000 already hits every remainder mod 3001,
  // so the 5000 pushes yield 3001 distinct names; with the two below this makes 3003.
  for (int i = 0; i < 5000; ++i) names.push_back("n" + std::to_string(i * 7919 % 3001));
  names.push_back("\xc3\xa9");
  names.push_back("");
  // A fixed seed keeps the shuffled order the same on every run.
  std::shuffle(names.begin(), names.end(), std::mt19937(1));
  Names expected = names;
  std::sort(expected.begin(), expected.end());
  // std::string comparison orders char as unsigned bytes, matching the bytewise order the
  // collector must produce.
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  CHECK(expected.size() == 3003);
  CHECK(names_of(sum_of(names)) == expected);
}

TEST_CASE("sorting the names stops when the host's interrupt check says so") {
  Names names;
  for (int i = 0; i < 100000; ++i) names.push_back("n" + std::to_string(100000 - i));
  const NumericSeries sum = sum_of(names);
  // The walk asks once (every 16384 nodes); the sort asks next.
  static int calls = 0;
  // The check answers true for its first seven calls and false on the eighth; the counter is
  // static so the capture-free lambda can reach it.
  set_interrupt_check([]() noexcept { return ++calls < 8; });
  std::vector<std::string_view> found;
  // A false result reports that collection was stopped by the interrupt check.
  CHECK_FALSE(collect_variables(*Described<NumericSeries>::value, &sum, found));
  // Exactly eight calls shows the sort stops at the first false answer and asks no more.
  CHECK(calls == 8);
  // Removes the process-wide check so later tests are not interrupted.
  set_interrupt_check(nullptr);
}

TEST_CASE("the walk stops when the host's interrupt check says so") {
  static int calls = 0;
  // Here the second call already answers false, so the walk over the 100000-level chain stops at
  // its second check.
  set_interrupt_check([]() noexcept { return ++calls < 2; });
  NumericSeries chain = raw("bottom");
  for (int i = 0; i < 100000; ++i) chain = NumericSeries::negate({chain});
  std::vector<std::string_view> names{"stale"};
  // Only the false result and the call count are checked, not what is left in names.
  CHECK_FALSE(collect_variables(*Described<NumericSeries>::value, &chain, names));
  CHECK(calls == 2);
  set_interrupt_check(nullptr);
}

// The tree refers to a, b, c and d; the context binds a and c, so b and d remain, and the bound
// but unreferenced "unused" adds nothing.
TEST_CASE("a request's unbound variables are those its context leaves out") {
  NumericSeries node = NumericSeries::add(
      {scaled(raw("a"), DoubleConstant::variable("b")), scaled(raw("c"), DoubleConstant::variable("d"))});
  ComputeNodeWithContext request{.seriesNode = ComputeNode::numeric(node),
                                 .context = {.variables = {{"a", VariableValue::integer(1)},
                                                           {"c", VariableValue::integer(2)},
                                                           {"unused", VariableValue::integer(3)}}}};
  std::vector<std::string_view> names;
  CHECK(collect_unbound_variables(request, names));
  CHECK(names == std::vector<std::string_view>{"b", "d"});
}

}  // namespace variables_test
