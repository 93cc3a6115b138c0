// StructSeries and Dataset.
#include "construction/datasets.hpp"
#include "construction/numeric_series.hpp"
#include "construction/struct_series.hpp"
#include "python/classes/aggregation_builders.hpp"
#include "python/classes/requests.hpp"
#include "python/classes/series_methods.hpp"
#include "python/classes/texts.hpp"

namespace py {

namespace {

// --- StructSeries ------------------------------------------------------------------

Instance<StructSeries> combine_series(StringMapping<SeriesInput, "field"> inputs) {
  // Each field pairs its name with the series node moved out of the converted input, in the
  // mapping's entry order. An empty mapping yields no fields and is passed on unchecked.
  std::vector<std::pair<wire::String, wire::Series>> fields;
  fields.reserve(inputs.entries.size());
  for (auto& [name, series] : inputs.entries) fields.emplace_back(std::move(name), std::move(series.node));
  return {construction::struct_series_combine(std::move(fields))};
}

// The field_path entries become string-constant nodes in list order, outermost field first; an
// absent data_type stays empty for the service to decide.
Instance<NumericSeries> extract_numeric(wire::StructSeries self, std::vector<StringConstantInput> field_path,
                                        std::optional<construction::NumericDataType> data_type) {
  return {construction::struct_series_extract_numeric(std::move(self), nodes_of(std::move(field_path)), data_type)};
}

using Aggregation = AggregationEntryPoints<StructAggregationBuilder, wire::StructSeries, wire::Series::struct_>;
using Time = TimeMethods<StructSeries, wire::Series::struct_>;

// --- Dataset -----------------------------------------------------------------------

Instance<Dataset> run(StringConstantInput rid) { return {wire::Dataset::run({.rid = std::move(rid.node)})}; }
// Run, Asset and Saved differ only in which Dataset variant they build; each moves the converted
// rid node into the variant's rid field.
Instance<Dataset> asset(StringConstantInput rid) { return {wire::Dataset::asset({.rid = std::move(rid.node)})}; }
Instance<Dataset> saved(StringConstantInput rid) { return {wire::Dataset::saved({.rid = std::move(rid.node)})}; }

// Converts every dataset argument to its node in list order; the list, even an empty one, goes to
// dataset_combine as given.
Instance<Dataset> combine_datasets(std::vector<Instance<Dataset>> inputs) {
  return {construction::dataset_combine(nodes_of(std::move(inputs)))};
}

// Key and value are each converted to string-constant nodes and moved in together with the
// receiver's node.
Instance<Dataset> tag(wire::Dataset self, StringConstantInput key, StringConstantInput value) {
  return {construction::dataset_tag(std::move(self), std::move(key.node), std::move(value.node))};
}

// The offset's Duration node is moved into the time-shift node. Its sign is not checked here, so a
// negative duration passes through, as in the doc example.
Instance<Dataset> time_shift(wire::Dataset self, Instance<Duration> offset) {
  return {construction::dataset_time_shift(std::move(self), std::move(offset.node))};
}

}  // namespace

// The example writes a field name both into Combine's mapping and into extract_numeric's path, so
// renaming either method or changing field paths leaves it stale.
Doc StructSeries::doc() {
  return {.summary =
              "A series whose points are records with named fields, made by combining "
              "named series.",
          .details =
              "Read a numeric field back with `extract_numeric`, or aggregate the records "
              "with a user-defined function.",
          .example =
              "pose = StructSeries.Combine({\"x\": NumericSeries.Reference(\"x\"), \"y\": "
              "NumericSeries.Reference(\"y\")})\n"
              "x_again = pose.extract_numeric([\"x\"])"};
}

// Built as a vector rather than a braced return, because the aggregation methods are appended
// after the fixed entries. The final order is Combine, extract_numeric, the two time methods, the
// aggregation methods, then with_context.
Members StructSeries::members() {
  std::vector<Method> methods = {
      static_method<combine_series, "Combine">("inputs").doc(
          {.group = Group::constructors,
           .summary = "Combine several named series into one series of records, one field per "
                      "series.",
           .parameters = {"The field name of each series; numeric, categorical and struct series may "
                          "be mixed, and the order of the dictionary does not matter."},
           .raises = "TypeError: when a value is not a numeric, categorical or struct series.",
           .tag = "combine"}),
      method<StructSeries, extract_numeric, "extract_numeric">("field_path", "data_type")
          .doc({.group = Group::conversion,
                .summary = "Read a numeric field out of every record.",
                .parameters = {"The field names leading to the value, outermost first; a single field is a "
                               "one-element list.",
                               "The numeric type of the field. None leaves it to the service."},
                .tag = "extractFromStruct"}),
      Time::time_difference_method(),
      Time::absolute_timestamp_method(),
  };
  // Aggregation is the struct instantiation of the shared aggregation entry points, bound to
  // wire::Series::struct_; each of its methods is copied in.
  for (const Method& aggregation : Aggregation::methods<StructSeries>()) methods.push_back(aggregation);
  methods.push_back(with_context_method<StructSeries>());
  return {std::move(methods)};
}

// The example chains Dataset.Run with time_shift and Duration.Hours, so those names must stay in
// step with it.
Doc Dataset::doc() {
  return {.summary =
              "Where series are read from: a run, an asset, a saved dataset, or a "
              "combination of these.",
          .details =
              "Pass a dataset to the selections `NumericSeries.SelectNumeric`, "
              "`NumericSeries.SelectNumericProperty` and "
              "`CategoricalSeries.SelectCategoricalProperty`.",
          .example =
              "run = Dataset.Run(\"ri.run.42\").time_shift(Duration.Hours(-1))\n"
              "speed = NumericSeries.SelectNumeric(name=\"speed\", dataset=run)"};
}

// Run, Asset, Saved and Combine are static constructors taking no receiver; tag and time_shift are
// bound on an instance and take the dataset as their first C++ parameter.
Members Dataset::members() {
  return {{
      static_method<run, "Run">("rid").doc({.group = Group::constructors,
                                            .summary = "The data of a run, identified by its resource identifier.",
                                            .parameters = {texts::resource_identifier},
                                            .tag = "run"}),
      static_method<asset, "Asset">("rid").doc(
          {.group = Group::constructors,
           .summary = "The data of an asset, identified by its resource identifier.",
           .parameters = {texts::resource_identifier},
           .tag = "asset"}),
      static_method<saved, "Saved">("rid").doc(
          {.group = Group::constructors,
           .summary = "The data of a saved dataset, identified by its resource identifier.",
           .parameters = {texts::resource_identifier},
           .tag = "saved"}),
      static_method<combine_datasets, "Combine">("inputs").doc({.group = Group::constructors,
                                                                .summary = "The data of several datasets together.",
                                                                .parameters = {"The datasets to combine."},
                                                                .tag = "combine"}),
      method<Dataset, tag, "tag">("key", "value")
          .doc({.group = Group::transforms,
                .summary = "This dataset restricted by a tag: a key and the value it must have.",
                .details = "Tagging twice applies both tags.",
                .parameters = {"The tag key.", "The tag value."},
                .tag = "tag"}),
      method<Dataset, time_shift, "time_shift">("offset").doc(
          {.group = Group::transforms,
           .summary = "This dataset with all its timestamps moved by a duration.",
           .parameters = {texts::time_shift},
           .tag = "timeShift"}),
  }};
}

}  // namespace py
