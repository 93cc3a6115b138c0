/*
 * Checks the reading forms of nodes: the repr-style text form and how it is cut at a code-point
 * budget, the indented tree form that labels shared nodes, structural equality, and JSON
 * indentation. The doubling helper makes both operands of each add the same node, so a tree of 60
 * steps is small in memory but would be enormous if written out in full. same_both_ways checks
 * that the direct text writer and the general one, which is given a parts holder, produce
 * identical output, whole and when cut.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <string>

#include "objects/json_decoding.hpp"
#include "objects/json_encoding.hpp"
#include "objects/json_indent.hpp"
#include "objects/structural_equality.hpp"
#include "objects/text_form.hpp"
#include "objects/tree_form.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/wire.hpp"

namespace reading_test {

using namespace wire;

namespace {

NumericSeries raw(const char* name) { return NumericSeries::raw({name}); }

NumericSeries added(NumericSeries left, NumericSeries right) {
  return NumericSeries::add({.left = std::move(left), .right = std::move(right)});
}

// x = x + x, `times` times.
NumericSeries doubling(int times, const char* name = "x") {
  // Each pass makes x the add of the previous x with itself, so after n passes there are n+1
  // distinct nodes but 2^n raw leaves once expanded.
  NumericSeries x = raw(name);
  for (int i = 0; i < times; ++i) x = added(x, x);
  return x;
}

template <class T>
std::string repr(const char* name, const T& value) {
  std::string out;
  // 300 is the code-point budget that the cut test below measures against; REQUIRE stops the test
  // if repr_text reports failure.
  REQUIRE(repr_text(name, *Described<T>::value, &value, 300, out));
  return out;
}

// The text form of `value` within `budget` code points, cut as a repr is;
// by the general way when `general`: parts to look up (none of which apply)
// turn the direct way down.
template <class T>
std::string text_within(const T& value, size_t budget, bool general) {
  const ExtraParts no_parts;
  std::string out;
  // full() is read after writing to learn whether the budget was reached.
  TextOut text(out, budget);
  const TextStatus status =
      write_text(*Described<T>::value, &value, text, general ? PartsHolder{&no_parts, &value} : PartsHolder{});
  // The status must say cut exactly when the writer filled its budget, and complete otherwise.
  CHECK(status == (text.full() ? TextStatus::cut : TextStatus::complete));
  // A filled output is trimmed with cut_text to the budget, as a repr is, so both ways are
  // compared after the same trimming.
  if (text.full()) cut_text(out, 0, budget);
  return out;
}

// The direct way writes what the general way writes, whole or cut short.
template <class T>
void same_both_ways(const T& value) {
  const std::string whole = text_within(value, 10000, false);
  CHECK(text_within(value, 10000, true) == whole);
  // Budgets of one, about half, and one short of the whole test the cut near the start, the middle
  // and the very end.
  for (const size_t budget : {size_t{1}, whole.size() / 2, whole.size() - 1}) {
    CHECK(text_within(value, budget, false) == text_within(value, budget, true));
  }
}

template <class T>
Equality compared(const T& a, const T& b) {
  return compare_values(*Described<T>::value, &a, &b);
}

}  // namespace

TEST_CASE("the text form folds literals and variables and escapes strings") {
  CHECK(repr("FloatConstant", DoubleConstant::literal(2.0)) == "FloatConstant(2.0)");
  CHECK(repr("FloatConstant", DoubleConstant::literal(-INFINITY)) == "FloatConstant(-inf)");
  CHECK(repr("FloatConstant", DoubleConstant::variable("gain")) == "FloatConstant($gain)");
  CHECK(repr("StringConstant", StringConstant::literal("a'\n\xe2\x80\xae")) == "StringConstant('a\\'\\n\\u202e')");
  CHECK(repr("NumericSeries", added(raw("a"), raw("b c"))) ==
        "NumericSeries(add(left=raw(name=$a), right=raw(name=$'b c')))");
  // Cut at 300 code points, the last one the ellipsis, however large the tree.
  const std::string cut = repr("NumericSeries", doubling(60));
  // The size is in bytes: 299 ASCII code points, then the ellipsis, which takes three bytes in
  // UTF-8, for 300 code points in all.
  CHECK(cut.size() == 299 + std::string("\u2026").size());
  CHECK(cut.ends_with("\u2026"));
}

TEST_CASE("the direct text form writes what the general one writes") {
  same_both_ways(doubling(3));
  same_both_ways(NumericSeries::sum({{raw("a"), NumericSeries::sum({})}}));
  // Covers a whole number, negative zero, a short fraction, very large and very small magnitudes,
  // NaN and negative infinity.
  for (const double number : {2.0, -0.0, 0.1, 1e300, -1e-7, double(NAN), double(-INFINITY)}) {
    same_both_ways(DoubleConstant::literal(number));
  }
  same_both_ways(StringConstant::variable("gain"));
  same_both_ways(StringConstant::literal("plain text"));
  // Maps with enum and string keys, an enum, a safe long, a boolean.
  same_both_ways(from_json<NumericSeries>(
      R"({"type":"refprop","refprop":{"inputs":{"TEMPERATURE":{"type":"raw","raw":{"name":"t"}},)"
      R"("PRESSURE":{"type":"raw","raw":{"name":"p"}}},"outputProperty":"VISCOSITY","substance":"WATER"}})"));
  same_both_ways(from_json<NumericSeries>(
      R"({"type":"arithmetic","arithmetic":{"inputs":{"a b":{"type":"raw","raw":{"name":"a"}},)"
      R"("x":{"type":"raw","raw":{"name":"x"}}},"expression":"a + x"}})"));
  same_both_ways(
      from_json<NumericSeries>(R"({"type":"bitOperation","bitOperation":{"input":{"type":"raw","raw":{"name":"a"}},)"
                               R"("function":{"type":"and","and":{"operand":-9007199254740991}}}})"));
  same_both_ways(
      from_json<RangeSeries>(R"({"type":"peak","peak":{"input":{"type":"raw","raw":{"name":"a"}},"returnsPeaks":false,)"
                             R"("returnType":"TROUGH","minimumProminence":{"type":"literal","literal":-0.5}}})"));
}

TEST_CASE("the tree writes a shared node once, then its label, and stops at the limit") {
  const NumericSeries x = doubling(2);
  std::string out;
  REQUIRE(write_tree(NumericSeries_type, &x, 1000, TreeStyle::text, out));
  // Both operands of the root are one node, so its first reference writes label #1 with the node
  // and the second writes only #1; the shared raw leaf gets #2 the same way.
  CHECK(out == "add\n  left=#1 add\n    left=#2 raw(name=$x)\n    right=#2\n  right=#1");
  out.clear();
  // With a limit of one node only the root is written, and the tail counts the two distinct nodes
  // left, the inner add and the raw leaf, not their repeated occurrences.
  REQUIRE(write_tree(NumericSeries_type, &x, 1, TreeStyle::text, out));
  CHECK(out == "add\n\u2026 2 more nodes");
}

TEST_CASE("equality follows the JSON text and shares the work of shared nodes") {
  // The test expects this to finish because a shared node is compared once; expanding both trees
  // would mean 2^60 leaf pairs.
  CHECK(compared(doubling(60), doubling(60)) == Equality::equal);
  CHECK(compared(doubling(60), doubling(60, "y")) == Equality::different);
  // NaN and infinity are expected equal as equality follows the JSON text, while 0.0 and -0.0 are
  // expected to differ because their texts differ.
  CHECK(compared(DoubleConstant::literal(NAN), DoubleConstant::literal(INFINITY)) == Equality::equal);
  CHECK(compared(DoubleConstant::literal(0.0), DoubleConstant::literal(-0.0)) == Equality::different);
  CHECK(compared(DoubleConstant::literal(1.0), DoubleConstant::variable("x")) == Equality::different);
}

TEST_CASE("indentation keeps every token and lays lines out as Python's json module") {
  // The raw name holds a quote and JSON punctuation, so the indenter must track strings and not
  // break lines at the , : [ { inside one.
  const std::string compact = to_json(NumericSeries::sum({{raw("a\",:[{"), NumericSeries::sum({})}}));
  std::string out;
  REQUIRE(indent_json(compact, 2, out));
  CHECK(out ==
        "{\n  \"type\": \"sum\",\n  \"sum\": {\n    \"inputs\": [\n      {\n        \"type\": \"raw\",\n"
        "        \"raw\": {\n          \"name\": \"a\\\",:[{\"\n        }\n      },\n      {\n"
        "        \"type\": \"sum\",\n        \"sum\": {}\n      }\n    ]\n  }\n}");
  // indented_size must give the exact byte length that indent_json writes for the same input and
  // indent.
  CHECK(indented_size(compact, 2) == out.size());
}

}  // namespace reading_test
