/*
 * Builds struct series out of named series, and reads numeric series from a field path of a struct
 * series, by moving the arguments into wire nodes.
 */
#include "construction/struct_series.hpp"

namespace construction {

wire::StructSeries struct_series_combine(std::vector<std::pair<wire::String, wire::Series>> inputs) {
  std::vector<wire::Map<wire::String, wire::Series>::Entry> entries;
  entries.reserve(inputs.size());
  // Entries keep the caller's order; reserve stops the vector from regrowing.
  for (auto& [name, series] : inputs) entries.push_back({std::move(name), std::move(series)});
  return wire::StructSeries::combine({.inputs = std::move(entries)});
}

wire::NumericSeries struct_series_extract_numeric(wire::StructSeries input,
                                                  std::vector<wire::StringConstant> field_path,
                                                  std::optional<NumericDataType> data_type) {
  wire::ExtractNumericFromStructSeries extract{.input = std::move(input), .fieldPath = std::move(field_path)};
  // dataType is set only when given.
  if (data_type) extract.dataType = to_wire(*data_type);
  return wire::NumericSeries::extractFromStruct(std::move(extract));
}

}  // namespace construction
