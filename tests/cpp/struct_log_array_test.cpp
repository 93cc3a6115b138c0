/*
 * Checks that the wire types for struct, log and array series encode to the expected JSON. Each
 * case builds a value through its factory functions, encodes it with to_json, and pairs the result
 * with a hand-built string for check_all to compare. The expected strings follow the shape
 * {"type":name,name:body}, written out in full in the combine and union cases and produced by
 * tagged elsewhere. Together the cases pin which lists keep their order and which come out sorted,
 * which empty fields are dropped, how names ending in an underscore are spelled, and how quotes
 * and backslashes are escaped.
 */
#include <doctest/doctest.h>

#include <string>

#include "check.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace struct_log_array_test {

using namespace wire;

using test::check_all;
using test::tagged;

namespace {

// Wraps a literal string constant, which encodes as L(text) shows.
StringConstant lit(const char* text) { return StringConstant::literal(text); }

// The JSON of lit(text).
std::string L(const std::string& text) { return R"({"type":"literal","literal":")" + text + R"("})"; }

// The raw series "x" encodes the same way in every family, so this one string serves as the input
// JSON for all of them.
const std::string X = R"({"type":"raw","raw":{"name":"x"}})";

// The four transforms every family shares, applied to the raw series "x".
template <class S>
void check_transforms() {
  // The same raw input is given to each transform, so every expected string embeds X as its
  // "input".
  const S x = S::raw({"x"});
  const std::string predicate_json =
      tagged("in", R"({"key":)" + L("k") + R"(,"values":{"type":"variable","variable":"v"}})");
  // The second selectTags case passes tag keys in the order b, variable a, literal a and expects
  // literal a, literal b, variable a, so the encoder orders this set; the first case shows that
  // leaving the keys out drops the "tagKeys" field entirely.
  check_all({
      {to_json(S::toStartOfInterval({.input = x, .window = Duration::minutes({IntegerConstant::literal(1)})})),
       tagged("toStartOfInterval",
              R"({"input":)" + X +
                  R"(,"window":{"type":"minutes","minutes":{"minutes":{"type":"literal","literal":1}}}})")},
      {to_json(S::timeShift({.input = x, .duration = DurationConstant::variable("d")})),
       tagged("timeShift", R"({"input":)" + X + R"(,"duration":{"type":"variable","variable":"d"}})")},
      {to_json(S::filterByTag(
           {.input = x,
            .predicate = TagPredicate::in({.key = lit("k"), .values = StringSetConstantV2::variable("v")})})),
       tagged("filterByTag", R"({"input":)" + X + R"(,"predicate":)" + predicate_json + "}")},
      {to_json(S::selectTags({.input = x})), tagged("selectTags", R"({"input":)" + X + "}")},
      {to_json(S::selectTags({.input = x, .tagKeys = {lit("b"), StringConstant::variable("a"), lit("a")}})),
       tagged("selectTags", R"({"input":)" + X + R"(,"tagKeys":[)" + L("a") + "," + L("b") +
                                R"(,{"type":"variable","variable":"a"}]})")},
  });
}

}  // namespace

// Doctest runs this case once per subcase, so each family is checked separately and a failure
// names the family.
TEST_CASE("transforms shared by the struct, log and array families") {
  SUBCASE("struct") { check_transforms<StructSeries>(); }
  SUBCASE("log") { check_transforms<LogSeries>(); }
  SUBCASE("numeric array") { check_transforms<Numeric1dArraySeries>(); }
  SUBCASE("enum array") { check_transforms<Enum1dArraySeries>(); }
}

// The same channel and selection values are reused for every family, showing that only the tag
// name changes between families, such as selectLogs against selectStruct.
TEST_CASE("sources and selections of each family") {
  const ChannelSeries channel =
      ChannelSeries::run({.runRid = lit("r"), .dataScopeName = lit("d"), .channel = lit("c")});
  const std::string channel_json =
      tagged("run", R"({"runRid":)" + L("r") + R"(,"dataScopeName":)" + L("d") + R"(,"channel":)" + L("c") + "}");
  // SelectSeries carries only a name here and encodes as a plain object, untagged.
  const SelectSeries select{.name = lit("s")};
  const std::string select_json = R"({"name":)" + L("s") + "}";
  check_all({
      {to_json(StructSeries::raw({"x"})), X},
      {to_json(StructSeries::channel(channel)), tagged("channel", channel_json)},
      {to_json(StructSeries::selectStruct(select)), tagged("selectStruct", select_json)},
      {to_json(LogSeries::channel(channel)), tagged("channel", channel_json)},
      {to_json(LogSeries::selectLogs(select)), tagged("selectLogs", select_json)},
      {to_json(Numeric1dArraySeries::channel(channel)), tagged("channel", channel_json)},
      {to_json(Numeric1dArraySeries::selectNumeric1dArray(select)), tagged("selectNumeric1dArray", select_json)},
      {to_json(Enum1dArraySeries::channel(channel)), tagged("channel", channel_json)},
      {to_json(Enum1dArraySeries::selectEnum1dArray(select)), tagged("selectEnum1dArray", select_json)},
      {to_json(ArraySeries::numeric1d(Numeric1dArraySeries::raw({"x"}))), tagged("numeric1d", X)},
      {to_json(ArraySeries::enum1d(Enum1dArraySeries::raw({"x"}))), tagged("enum1d", X)},
  });
}

// Unlike the tag keys above, the field path is a list: outer then inner comes out as outer then
// inner, not sorted, and an absent path omits "fieldPath".
TEST_CASE("struct extraction keeps the field path in order") {
  const StructSeries x = StructSeries::raw({"x"});
  const std::string path_json = R"({"input":)" + X + R"(,"fieldPath":[)" + L("outer") + "," + L("inner") + "]}";
  check_all({
      {to_json(StructSeries::extractFromStruct({.input = x})), tagged("extractFromStruct", R"({"input":)" + X + "}")},
      {to_json(StructSeries::extractFromStruct({.input = x, .fieldPath = {lit("outer"), lit("inner")}})),
       tagged("extractFromStruct", path_json)},
      {to_json(Numeric1dArraySeries::extractFromStruct({.input = x, .fieldPath = {lit("outer"), lit("inner")}})),
       tagged("extractFromStruct", path_json)},
      {to_json(Enum1dArraySeries::extractFromStruct({.input = x, .fieldPath = {lit("outer"), lit("inner")}})),
       tagged("extractFromStruct", path_json)},
  });
}

// An empty combine encodes as an empty object, while the filled one lists its inputs under keys a
// then b although they were given as b then a, and writes nanos 0 for a duration that set only
// seconds.
TEST_CASE("combined structs") {
  check_all({
      {to_json(StructSeries::combine({})), R"({"type":"combine","combine":{}})"},
      {to_json(CombineStructSeries{
           .inputs = {{"b", Series::raw({"y"})}, {"a", Series::struct_(StructSeries::raw({"x"}))}},
           .interpolationConfiguration =
               InterpolationConfiguration::forwardFillInterpolation({DurationConstant::literal({.seconds = 1})})}),
       R"({"inputs":{"a":{"type":"struct","struct":)" + X +
           R"(},"b":{"type":"raw","raw":{"name":"y"}}},"interpolationConfiguration":{"type":"forwardFillInterpolation","forwardFillInterpolation":{"interpolationRadius":{"type":"literal","literal":{"seconds":1,"nanos":0}}}}})"},
  });
}

// The regex filter is built once and reused inside not, and and filter, so its JSON appears
// verbatim in each.
TEST_CASE("log unions and filters") {
  const LogFilterOperator regex = LogFilterOperator::regexFilter({"err"});
  const std::string regex_json = R"({"type":"regexFilter","regexFilter":{"regex":"err"}})";
  // The union input list keeps the given order b then a, and empty and/or operand lists still
  // encode as [] rather than being dropped; the C++ text Disk "full" becomes Disk \"full\" and
  // 5\d\d becomes 5\\d\\d in the JSON, and the operator_ and not_ members are spelled without the
  // underscore.
  check_all({
      {to_json(LogSeries::union_({.operation = LogUnionOperation::KEEP_ALL})),
       R"({"type":"union","union":{"operation":"KEEP_ALL"}})"},
      {to_json(LogUnionSeries{.input = {LogSeries::raw({"b"}), LogSeries::raw({"a"})},
                              .operation = LogUnionOperation::KEEP_ALL}),
       R"({"input":[{"type":"raw","raw":{"name":"b"}},{"type":"raw","raw":{"name":"a"}}],"operation":"KEEP_ALL"})"},
      {to_json(LogFilterOperator::not_(regex)),
       R"({"type":"not","not":{"type":"regexFilter","regexFilter":{"regex":"err"}}})"},
      {to_json(LogFilterOperator::and_({})), R"({"type":"and","and":[]})"},
      {to_json(LogFilterOperator::or_({})), R"({"type":"or","or":[]})"},
      {to_json(LogFilterOperator::or_({LogFilterOperator::exactMatchCaseInsensitiveFilter({"Disk \"full\""}),
                                       LogFilterOperator::arg({.key = lit("code"), .operator_ = {"5\\d\\d"}}),
                                       LogFilterOperator::and_({regex})})),
       R"({"type":"or","or":[{"type":"exactMatchCaseInsensitiveFilter","exactMatchCaseInsensitiveFilter":{"token":"Disk \"full\""}},)"
       R"({"type":"arg","arg":{"key":)" +
           L("code") + R"(,"operator":{"regex":"5\\d\\d"}}},{"type":"and","and":[)" + regex_json + "]}]}"},
      {to_json(LogSeries::filter({.input = LogSeries::raw({"x"}), .operator_ = regex})),
       tagged("filter", R"({"input":)" + X + R"(,"operator":)" + regex_json + "}")},
  });
}

}  // namespace struct_log_array_test
