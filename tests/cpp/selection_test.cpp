/*
 * Checks the compact JSON of selection nodes: datasets and their transforms, anchors, selected
 * series, tag filters, channels of runs, assets and data sources, evaluation contexts, and the
 * series and compute-node wrappers. lit and L build a string literal and its expected JSON, and R1
 * and R2 hold the JSON of two run datasets, so expected strings are assembled from parts. Each
 * case pairs an encoded value with the text it must equal and is passed to check_all. The cases
 * fix which collections keep the caller's order, which are sorted and deduplicated, and which
 * optional fields are left out.
 */
#include <doctest/doctest.h>

#include <string>

#include "check.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace selection_test {

using namespace wire;

using test::check_all;

namespace {

StringConstant lit(const char* text) { return StringConstant::literal(text); }

// The JSON of lit(text).
std::string L(const std::string& text) { return R"({"type":"literal","literal":")" + text + R"("})"; }

// A run dataset whose rid is a string literal; R1 and R2 below are its JSON for r1 and r2.
Dataset run(const char* rid) { return Dataset::run({lit(rid)}); }

const std::string R1 = R"({"type":"run","run":{"rid":)" + L("r1") + "}}";
const std::string R2 = R"({"type":"run","run":{"rid":)" + L("r2") + "}}";

}  // namespace

// A search without maxResults leaves the key out, and an empty and_ query still writes "and":[].
// combine with no inputs writes {}, while given inputs it keeps them in order, r2 before r1. The
// filter's set literal given b then a is written a then b, whereas dropSeries names keep b before
// a. A dataset reference names its target with a StringConstant, unlike a duration reference,
// which uses a plain string. A dimension without tagKey writes only its value.
TEST_CASE("datasets") {
  check_all({
      {to_json(run("r1")), R"({"type":"run","run":{"rid":{"type":"literal","literal":"r1"}}})"},
      {to_json(Dataset::asset({lit("a1")})), R"({"type":"asset","asset":{"rid":)" + L("a1") + "}}"},
      {to_json(Dataset::saved({StringConstant::variable("ds")})),
       R"({"type":"saved","saved":{"rid":{"type":"variable","variable":"ds"}}})"},
      {to_json(Dataset::reference({lit("base")})), R"({"type":"reference","reference":{"name":)" + L("base") + "}}"},
      {to_json(Dataset::search(
           {.target = SearchTarget::runs({ResourceSearchQuery::workspace(lit("w"))}), .maxResults = 10})),
       R"({"type":"search","search":{"target":{"type":"runs","runs":{"query":{"type":"workspace","workspace":)" +
           L("w") + R"(}}},"maxResults":10}})"},
      {to_json(Dataset::search({.target = SearchTarget::assets({ResourceSearchQuery::and_({})})})),
       R"({"type":"search","search":{"target":{"type":"assets","assets":{"query":{"type":"and","and":[]}}}}})"},
      {to_json(Dataset::combine({})), R"({"type":"combine","combine":{}})"},
      {to_json(Dataset::combine({{run("r2"), run("r1")}})),
       R"({"type":"combine","combine":{"inputs":[)" + R2 + "," + R1 + "]}}"},
      {to_json(Dataset::tag({.input = run("r1"), .key = lit("k"), .value = lit("v")})),
       R"({"type":"tag","tag":{"input":)" + R1 + R"(,"key":)" + L("k") + R"(,"value":)" + L("v") + "}}"},
      {to_json(Dataset::filter(
           {.input = run("r1"),
            .predicate = TagPredicate::and_(
                {.left = TagPredicate::in(
                     {.key = lit("env"), .values = StringSetConstantV2::literal({lit("b"), lit("a")})}),
                 .right =
                     TagPredicate::notIn({.key = lit("site"), .values = StringSetConstantV2::variable("sites")})})})),
       R"({"type":"filter","filter":{"input":)" + R1 +
           R"(,"predicate":{"type":"and","and":{"left":{"type":"in","in":{"key":)" + L("env") +
           R"(,"values":{"type":"literal","literal":[)" + L("a") + "," + L("b") +
           R"(]}}},"right":{"type":"notIn","notIn":{"key":)" + L("site") +
           R"(,"values":{"type":"variable","variable":"sites"}}}}}}})"},
      {to_json(Dataset::timeShift({.input = run("r1"), .offset = Duration::seconds({IntegerConstant::literal(5)})})),
       R"({"type":"timeShift","timeShift":{"input":)" + R1 +
           R"(,"offset":{"type":"seconds","seconds":{"seconds":{"type":"literal","literal":5}}}}})"},
      {to_json(Dataset::withSeries({.input = run("r1")})),
       R"({"type":"withSeries","withSeries":{"input":)" + R1 + "}}"},
      {to_json(Dataset::withSeries({.input = run("r1"),
                                    .series = {{.name = lit("s"), .definition = Series::raw({"speed"})},
                                               {.name = lit("c"), .definition = Series::video({"cam"})}}})),
       R"({"type":"withSeries","withSeries":{"input":)" + R1 + R"(,"series":[{"name":)" + L("s") +
           R"(,"definition":{"type":"raw","raw":{"name":"speed"}}},{"name":)" + L("c") +
           R"(,"definition":{"type":"video","video":{"name":"cam"}}}]}})"},
      {to_json(Dataset::dropSeries({.input = run("r1"), .names = {lit("b"), lit("a")}})),
       R"({"type":"dropSeries","dropSeries":{"input":)" + R1 + R"(,"names":[)" + L("b") + "," + L("a") + "]}}"},
      {to_json(Dataset::withDimensions(
           {.input = run("r1"),
            .dimensions = {{.value = DimensionValue::identity({lit("t")})},
                           {.tagKey = lit("k"), .value = DimensionValue::stringProperty({lit("p")})}}})),
       R"({"type":"withDimensions","withDimensions":{"input":)" + R1 +
           R"(,"dimensions":[{"value":{"type":"identity","identity":{"typeRid":)" + L("t") + R"(}}},{"tagKey":)" +
           L("k") + R"(,"value":{"type":"stringProperty","stringProperty":{"propertyName":)" + L("p") + "}}}]}}"},
  });
}

// A DatasetAnchor holds an IntervalAnchor directly under its tag. AnchorAlignedDataset encoded on
// its own has no tag and shows the optional reference field. rangeInInterval omits index and
// sortOrder unless set, and a negative index is written as given.
TEST_CASE("anchor-aligned datasets") {
  check_all({
      {to_json(Dataset::alignByAnchor(
           {.input = run("r1"), .anchor = DatasetAnchor::run(IntervalAnchor::intervalStart({}))})),
       R"({"type":"alignByAnchor","alignByAnchor":{"input":)" + R1 +
           R"(,"anchor":{"type":"run","run":{"type":"intervalStart","intervalStart":{}}}}})"},
      {to_json(AnchorAlignedDataset{.input = run("r1"),
                                    .anchor = DatasetAnchor::run(IntervalAnchor::intervalEnd({})),
                                    .reference = AnchorReference::earliestAnchor({})}),
       R"({"input":)" + R1 +
           R"(,"anchor":{"type":"run","run":{"type":"intervalEnd","intervalEnd":{}}},"reference":{"type":"earliestAnchor","earliestAnchor":{}}})"},
      {to_json(IntervalAnchor::rangeInInterval({.ranges = RangeSeries::raw({"up"})})),
       R"({"type":"rangeInInterval","rangeInInterval":{"ranges":{"type":"raw","raw":{"name":"up"}}}})"},
      {to_json(IntervalAnchor::rangeInInterval({.ranges = RangeSeries::raw({"up"}),
                                                .index = IntegerConstant::literal(-1),
                                                .sortOrder = RangeSortOrder::DESC})),
       R"({"type":"rangeInInterval","rangeInInterval":{"ranges":{"type":"raw","raw":{"name":"up"}},"index":{"type":"literal","literal":-1},"sortOrder":"DESC"}})"},
  });
}

TEST_CASE("select series") {
  // Shared opening for the name-plus-dataset cases; each case closes it with "}" or adds storage
  // first.
  const std::string speed_from_r1 =
      R"({"name":{"type":"literal","literal":"speed"},"dataset":{"type":"run","run":{"rid":{"type":"literal","literal":"r1"}}})";
  // SelectSeries has only optional fields, so an empty one writes "{}"; each field appears only
  // when set, with storage after the others.
  check_all({
      {to_json(SelectSeries{}), "{}"},
      {to_json(SelectSeries{.name = lit("speed"), .dataset = run("r1")}), speed_from_r1 + "}"},
      {to_json(SelectSeries{.name = lit("speed"), .dataset = run("r1"), .storage = SeriesStorage::ICEBERG}),
       speed_from_r1 + R"(,"storage":"ICEBERG"})"},
      {to_json(SelectSeries{.sampling = Sampling::everyNthPerSeries({IntegerConstant::literal(10)})}),
       R"({"sampling":{"type":"everyNthPerSeries","everyNthPerSeries":{"n":{"type":"literal","literal":10}}}})"},
      {to_json(SelectSeries{.name = lit("x"),
                            .sampling = Sampling::hashSubsample({IntegerConstant::variable("n")}),
                            .storage = SeriesStorage::CLICKHOUSE}),
       R"({"name":)" + L("x") +
           R"(,"sampling":{"type":"hashSubsample","hashSubsample":{"n":{"type":"variable","variable":"n"}}},"storage":"CLICKHOUSE"})"},
  });
}

TEST_CASE("tag filters") {
  // The values hold a variable, b, a and a repeated b, and the expected JSON has a, b, then the
  // variable: the list is deduplicated and reordered, unlike the category values of the range
  // filter node.
  TagFilter with_values{.key = lit("env"),
                        .values = {StringConstant::variable("x"), lit("b"), lit("a"), lit("b")},
                        .operator_ = TagFilterOperator::NOT_IN};
  const std::string with_values_json = R"({"key":)" + L("env") + R"(,"values":[)" + L("a") + "," + L("b") +
                                       R"(,{"type":"variable","variable":"x"}],"operator":"NOT_IN"})";
  // A TagFilter without values omits the key; nested and_ lists keep their element order, and an
  // empty one still writes [].
  check_all({
      {to_json(TagFilters::and_({})), R"({"type":"and","and":[]})"},
      {to_json(TagFilter{.key = lit("env"), .operator_ = TagFilterOperator::IN}),
       R"({"key":)" + L("env") + R"(,"operator":"IN"})"},
      {to_json(TagFilters::and_({TagFilters::single(with_values), TagFilters::and_({})})),
       R"({"type":"and","and":[{"type":"single","single":)" + with_values_json + R"(},{"type":"and","and":[]}]})"},
  });
}

TEST_CASE("run channels write assetRid between runRid and dataScopeName only when present") {
  check_all({
      {to_json(ChannelSeries::run({.runRid = lit("r"), .dataScopeName = lit("d"), .channel = lit("c")})),
       R"({"type":"run","run":{"runRid":)" + L("r") + R"(,"dataScopeName":)" + L("d") + R"(,"channel":)" + L("c") +
           "}}"},
      {to_json(ChannelSeries::run(
           {.runRid = lit("r"), .assetRid = lit("a"), .dataScopeName = lit("d"), .channel = lit("c")})),
       R"({"type":"run","run":{"runRid":)" + L("r") + R"(,"assetRid":)" + L("a") + R"(,"dataScopeName":)" + L("d") +
           R"(,"channel":)" + L("c") + "}}"},
  });
}

TEST_CASE("channels sort tag maps and group-by sets") {
  // The one tag filter reused by the three channel structs below, with its expected JSON.
  const TagFilters filter = TagFilters::single({.key = lit("k"), .operator_ = TagFilterOperator::IN});
  const std::string filter_json = R"({"type":"single","single":{"key":)" + L("k") + R"(,"operator":"IN"}})";
  // Tag maps are written sorted by key in byte order, so keys given b, a, A come out A, a, b.
  const std::string tags_json = R"({"A":)" + L("3") + R"(,"a":)" + L("2") + R"(,"b":)" + L("1") + "}";
  // tagsToGroupBy given b, a, a becomes ["a","b"], sorted and without the repeat; groupByTags
  // given the variable g then z comes out z first, then the variable.
  const std::string grouping_json =
      R"("tagsToGroupBy":["a","b"],"groupByTags":[)" + L("z") + R"(,{"type":"variable","variable":"g"}])";
  // The three channel structs follow the same grouping rules; the run and asset structs name their
  // map and filter additionalTags and additionalTagFilters, and only the data-source struct
  // carries storage in these cases.
  check_all({
      {to_json(ChannelSeries::dataSource({.dataSourceRid = lit("ds"), .channel = lit("c")})),
       R"({"type":"dataSource","dataSource":{"dataSourceRid":)" + L("ds") + R"(,"channel":)" + L("c") + "}}"},
      {to_json(DataSourceChannel{.dataSourceRid = lit("ds"),
                                 .channel = lit("c"),
                                 .tags = {{"b", lit("1")}, {"a", lit("2")}, {"A", lit("3")}},
                                 .tagFilters = filter,
                                 .tagsToGroupBy = {"b", "a", "a"},
                                 .groupByTags = {StringConstant::variable("g"), lit("z")},
                                 .storage = SeriesStorage::ICEBERG}),
       R"({"dataSourceRid":)" + L("ds") + R"(,"channel":)" + L("c") + R"(,"tags":)" + tags_json + R"(,"tagFilters":)" +
           filter_json + "," + grouping_json + R"(,"storage":"ICEBERG"})"},
      {to_json(ChannelSeries::asset({.assetRid = lit("a"), .dataScopeName = lit("d"), .channel = lit("c")})),
       R"({"type":"asset","asset":{"assetRid":)" + L("a") + R"(,"dataScopeName":)" + L("d") + R"(,"channel":)" +
           L("c") + "}}"},
      {to_json(AssetChannel{.assetRid = lit("a"),
                            .dataScopeName = lit("d"),
                            .channel = lit("c"),
                            .additionalTags = {{"b", lit("1")}, {"a", lit("2")}, {"A", lit("3")}},
                            .additionalTagFilters = filter,
                            .tagsToGroupBy = {"b", "a", "a"},
                            .groupByTags = {StringConstant::variable("g"), lit("z")}}),
       R"({"assetRid":)" + L("a") + R"(,"dataScopeName":)" + L("d") + R"(,"channel":)" + L("c") +
           R"(,"additionalTags":)" + tags_json + R"(,"additionalTagFilters":)" + filter_json + "," + grouping_json +
           "}"},
      {to_json(RunChannel{.runRid = lit("r"),
                          .dataScopeName = lit("d"),
                          .channel = lit("c"),
                          .additionalTags = {{"b", lit("1")}, {"a", lit("2")}, {"A", lit("3")}},
                          .additionalTagFilters = filter,
                          .tagsToGroupBy = {"b", "a", "a"},
                          .groupByTags = {StringConstant::variable("g"), lit("z")}}),
       R"({"runRid":)" + L("r") + R"(,"dataScopeName":)" + L("d") + R"(,"channel":)" + L("c") +
           R"(,"additionalTags":)" + tags_json + R"(,"additionalTagFilters":)" + filter_json + "," + grouping_json +
           "}"},
  });
}

TEST_CASE("contexts") {
  // Context maps are written sorted by key, so variables given b, a, B come out B, a, b and
  // datasetReferences given r2, r1 come out r1, r2. resolveAssetsThroughDatasets is written as
  // false because it is set.
  Context full{
      .variables = {{"b", VariableValue::integer(1)},
                    {"a", VariableValue::string("x")},
                    {"B", VariableValue::double_(1.0)}},
      .functionVariables = Map<String, FunctionVariables>{{"f", FunctionVariables{}}},
      .datasetReferences = {{"r2", run("r2")}, {"r1", run("r1")}},
      .defaultFillStrategy =
          FillStrategy::forwardFill({FillLimit::duration(DurationConstant::literal({.seconds = 5}))}),
      .defaultAlignmentStrategy = Alignment::driverSeries({}),
      .applyDataScopeOffsets = true,
      .resolveAssetsThroughDatasets = false,
  };
  const std::string full_json =
      R"({"variables":{"B":{"type":"double","double":1.0},"a":{"type":"string","string":"x"},"b":{"type":"integer","integer":1}},)"
      R"("functionVariables":{"f":{}},"datasetReferences":{"r1":)" +
      R1 + R"(,"r2":)" + R2 +
      R"(},"defaultFillStrategy":{"type":"forwardFill","forwardFill":{"limit":{"type":"duration","duration":{"type":"literal","literal":{"seconds":5,"nanos":0}}}}},)"
      R"("defaultAlignmentStrategy":{"type":"driverSeries","driverSeries":{}},"applyDataScopeOffsets":true,"resolveAssetsThroughDatasets":false})";
  // An empty Context writes {}; a functionVariables map set to empty still writes {} under its
  // key, while an unset one is left out. The compute-node variable given a default context writes
  // "context":{}.
  check_all({
      {to_json(Context{}), "{}"},
      {to_json(
           Context{.functionVariables = Optional<Map<String, FunctionVariables>>(Map<String, FunctionVariables>{})}),
       R"({"functionVariables":{}})"},
      {to_json(Context{.defaultAlignmentStrategy = Alignment::union_({})}),
       R"({"defaultAlignmentStrategy":{"type":"union","union":{}}})"},
      {to_json(full), full_json},
      {to_json(ComputeNodeWithContext{.seriesNode = ComputeNode::raw({"x"}), .context = full}),
       R"({"seriesNode":{"type":"raw","raw":{"name":"x"}},"context":)" + full_json + "}"},
      {to_json(VariableValue::computeNode({.seriesNode = ComputeNode::video({"v"}), .context = {}})),
       R"({"type":"computeNode","computeNode":{"seriesNode":{"type":"video","video":{"name":"v"}},"context":{}}})"},
  });
}

TEST_CASE("series and compute node tags") {
  // The JSON of every raw node in this test: raw series of each kind share one shape, so each
  // wrapper case only adds its own tag around it.
  const std::string x = R"({"type":"raw","raw":{"name":"x"}})";
  // Wrappers whose C++ name ends in an underscore, struct_ and enum_, write "struct" and "enum".
  // Array series add a second tag naming the element layout, numeric1d or enum1d.
  check_all({
      {to_json(Series::raw({"x"})), x},
      {to_json(Series::video({"x"})), R"({"type":"video","video":{"name":"x"}})"},
      {to_json(Series::log(LogSeries::raw({"x"}))), R"({"type":"log","log":)" + x + "}"},
      {to_json(Series::array(ArraySeries::numeric1d(Numeric1dArraySeries::raw({"x"})))),
       R"({"type":"array","array":{"type":"numeric1d","numeric1d":)" + x + "}}"},
      {to_json(Series::struct_(StructSeries::raw({"x"}))), R"({"type":"struct","struct":)" + x + "}"},
      {to_json(Series::numeric(NumericSeries::raw({"x"}))), R"({"type":"numeric","numeric":)" + x + "}"},
      {to_json(Series::enum_(EnumSeries::raw({"x"}))), R"({"type":"enum","enum":)" + x + "}"},
      {to_json(ComputeNode::ranges(RangeSeries::raw({"x"}))), R"({"type":"ranges","ranges":)" + x + "}"},
      {to_json(ComputeNode::struct_(StructSeries::raw({"x"}))), R"({"type":"struct","struct":)" + x + "}"},
      {to_json(ComputeNode::log(LogSeries::raw({"x"}))), R"({"type":"log","log":)" + x + "}"},
      {to_json(ComputeNode::array(ArraySeries::enum1d(Enum1dArraySeries::raw({"x"})))),
       R"({"type":"array","array":{"type":"enum1d","enum1d":)" + x + "}}"},
  });
}

}  // namespace selection_test
