// StructSeries and Dataset.
#include "construction/datasets.hpp"
#include "construction/numeric_series.hpp"
#include "construction/struct_series.hpp"
#include "python/aggregation_builders.hpp"

namespace py {

namespace {

// --- StructSeries ------------------------------------------------------------------

Instance<StructSeries> combine_series(StringMapping<SeriesInput> inputs) {
  // One field per mapping entry, kept in the mapping's order. Each field pairs its name with the
  // series node.
  std::vector<std::pair<wire::String, wire::Series>> fields;
  fields.reserve(inputs.entries.size());
  for (auto& [name, series] : inputs.entries) fields.emplace_back(std::move(name), std::move(series.node));
  return {construction::struct_series_combine(std::move(fields))};
}

// The field path is a list of strings that nodes_of turns into string constant nodes. data_type
// may be left out.
Instance<NumericSeries> extract_numeric(wire::StructSeries self, std::vector<StringConstantInput> field_path,
                                        std::optional<construction::NumericDataType> data_type) {
  return {construction::struct_series_extract_numeric(std::move(self), nodes_of(std::move(field_path)), data_type)};
}

Instance<NumericSeries> time_difference(wire::StructSeries self, std::optional<construction::TimeUnit> time_unit) {
  // The same builder as NumericSeries.time_difference, but the struct node is wrapped in the
  // struct variant of wire::Series.
  return {construction::numeric_series_time_difference(wire::Series::struct_(std::move(self)), time_unit)};
}

// The same as absolute_timestamp on NumericSeries, with the struct variant, and time_unit is
// required.
Instance<NumericSeries> absolute_timestamp(wire::StructSeries self, construction::TimeUnit time_unit) {
  return {construction::numeric_series_absolute_timestamp(wire::Series::struct_(std::move(self)), time_unit)};
}

using Aggregation = AggregationEntryPoints<StructAggregationBuilder, wire::StructSeries, wire::Series::struct_>;

// --- Dataset -----------------------------------------------------------------------

Instance<Dataset> run(StringConstantInput rid) { return {wire::Dataset::run({.rid = std::move(rid.node)})}; }
// Has the same shape as run. Only the variant of wire::Dataset differs.
Instance<Dataset> asset(StringConstantInput rid) { return {wire::Dataset::asset({.rid = std::move(rid.node)})}; }
Instance<Dataset> saved(StringConstantInput rid) { return {wire::Dataset::saved({.rid = std::move(rid.node)})}; }

// Combines any number of datasets. nodes_of keeps their order.
Instance<Dataset> combine_datasets(std::vector<Instance<Dataset>> inputs) {
  return {construction::dataset_combine(nodes_of(std::move(inputs)))};
}

Instance<Dataset> tag(wire::Dataset self, StringConstantInput key, StringConstantInput value) {
  return {construction::dataset_tag(std::move(self), std::move(key.node), std::move(value.node))};
}

Instance<Dataset> time_shift(wire::Dataset self, Instance<Duration> offset) {
  return {construction::dataset_time_shift(std::move(self), std::move(offset.node))};
}

}  // namespace

// The methods are held in a vector because the aggregation methods shared with other series
// classes are appended. The Aggregation alias wraps the struct node in the struct variant.
Members StructSeries::members() {
  std::vector<Method> methods = {
      static_method<combine_series, "Combine">("inputs"),
      method<StructSeries, extract_numeric, "extract_numeric">("field_path", "data_type"),
      method<StructSeries, time_difference, "time_difference">("time_unit"),
      method<StructSeries, absolute_timestamp, "absolute_timestamp">("time_unit"),
  };
  // The aggregation methods are appended after the four methods specific to StructSeries.
  for (const Method& aggregation : Aggregation::methods<StructSeries>()) methods.push_back(aggregation);
  return {std::move(methods)};
}

// Run, Asset and Saved each wrap one rid string in a different dataset variant. tag and time_shift
// each return a new Dataset built from the receiver.
Members Dataset::members() {
  return {{
      static_method<run, "Run">("rid"),
      static_method<asset, "Asset">("rid"),
      static_method<saved, "Saved">("rid"),
      static_method<combine_datasets, "Combine">("inputs"),
      method<Dataset, tag, "tag">("key", "value"),
      method<Dataset, time_shift, "time_shift">("offset"),
  }};
}

}  // namespace py
