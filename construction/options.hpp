// The library's option enums: the choices builders take, their text forms
// and the wire enum value each one becomes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "objects/wire.hpp"

namespace construction {

enum class TimeUnit : uint16_t { days, hours, minutes, seconds, milliseconds, microseconds, nanoseconds };
enum class NumericDataType : uint16_t { int64, float64, uint64 };
enum class SeriesStorage : uint16_t { iceberg, clickhouse };
enum class RangeStart : uint16_t { condition_start, persistence_start };
enum class UnboundedBehavior : uint16_t { infinity, window_bound };
enum class RefpropProperty : uint16_t {
  temperature,
  pressure,
  mass_density,
  mass_specific_enthalpy,
  mass_specific_internal_energy,
  mass_specific_entropy,
  viscosity,
};
enum class RefpropSubstance : uint16_t {
  nitrogen,
  oxygen,
  helium,
  hydrogen,
  methane,
  propane,
  butane,
  water,
  xenon,
  air,
  carbon_dioxide,
  argon,
  carbon_monoxide,
  jet_a_4658,
  jet_a_3638,
};

// Options without a text form.
enum class PeakType : uint16_t { peak, trough, both };
enum class RangePaddingConfiguration : uint16_t { pad_start, pad_end, pad_start_and_end };
enum class ThresholdOperator : uint16_t {
  greater_than,
  greater_than_or_equal_to,
  less_than,
  less_than_or_equal_to,
  equal_to,
  not_equal_to,
};
enum class EqualityOperator : uint16_t { all_equal, not_all_equal };
enum class EnumFilterOperator : uint16_t { is_in, is_not_in, matches_any_regex };

// Option<E>::name is the enum's name, Option<E>::Wire its wire enum and,
// for options parsed from text, Option<E>::texts its text forms by index.
template <class E>
struct Option;

#define COMPUTE_OPTION(Enum, ...)                                              \
  template <>                                                                  \
  struct Option<Enum> {                                                        \
    static constexpr std::string_view name = #Enum;                            \
    using Wire = wire::Enum;                                                   \
    static constexpr std::string_view texts[] = {__VA_ARGS__};                 \
    static_assert(std::size(texts) == wire::enum_size<Wire> || std::size(texts) == 1); \
  }

COMPUTE_OPTION(TimeUnit, "days", "hours", "minutes", "seconds", "milliseconds", "microseconds", "nanoseconds");
COMPUTE_OPTION(NumericDataType, "int64", "float64", "uint64");
COMPUTE_OPTION(SeriesStorage, "iceberg", "clickhouse");
COMPUTE_OPTION(RangeStart, "condition_start", "persistence_start");
COMPUTE_OPTION(UnboundedBehavior, "infinity", "window_bound");
COMPUTE_OPTION(RefpropProperty, "temperature", "pressure", "mass_density", "mass_specific_enthalpy",
               "mass_specific_internal_energy", "mass_specific_entropy", "viscosity");
COMPUTE_OPTION(RefpropSubstance, "nitrogen", "oxygen", "helium", "hydrogen", "methane", "propane", "butane",
               "water", "xenon", "air", "carbon_dioxide", "argon", "carbon_monoxide", "jet_a_4658", "jet_a_3638");
#undef COMPUTE_OPTION

#define COMPUTE_OPTION_WITHOUT_TEXT(Enum)           \
  template <>                                       \
  struct Option<Enum> {                             \
    static constexpr std::string_view name = #Enum; \
    using Wire = wire::Enum;                        \
  }

COMPUTE_OPTION_WITHOUT_TEXT(PeakType);
COMPUTE_OPTION_WITHOUT_TEXT(RangePaddingConfiguration);
COMPUTE_OPTION_WITHOUT_TEXT(ThresholdOperator);
COMPUTE_OPTION_WITHOUT_TEXT(EqualityOperator);
COMPUTE_OPTION_WITHOUT_TEXT(EnumFilterOperator);
#undef COMPUTE_OPTION_WITHOUT_TEXT

// The value whose text form is exactly `text` (case-sensitive, untrimmed).
template <class E>
std::optional<E> parse_option(std::string_view text) {
  const auto& texts = Option<E>::texts;
  for (size_t i = 0; i < std::size(texts); ++i) {
    if (texts[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Why `text` did not parse.
inline std::string parse_error(std::string_view text) { return "Invalid custom type: " + std::string(text); }

// The wire value of an option: the library index is the wire index.
template <class E>
typename Option<E>::Wire to_wire(E value) {
  return static_cast<typename Option<E>::Wire>(value);
}

// An optional option, as an optional wire value.
template <class E>
wire::Optional<typename Option<E>::Wire> to_wire(std::optional<E> value) {
  if (!value) return {};
  return to_wire(*value);
}

}  // namespace construction
