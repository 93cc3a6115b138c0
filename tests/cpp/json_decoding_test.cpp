/*
 * Checks the JSON decoder against the encoder: round trips, accepted spellings of one value,
 * refusals with their messages and positions, very deep nesting, stopping when a host interrupt
 * check says so, allocation failures, and keeping unknown parts. refusal builds the target in
 * zeroed storage and requires a refused decode to leave every byte zero, and check_round_trip
 * encodes, decodes and encodes again. The interrupt check and allocator are process-wide, set
 * through set_interrupt_check and set_allocator, so each test that changes them puts the default
 * back before it ends. The counters those hooks use are static, so the lambdas can reach them
 * without capturing anything.
 */
#include "objects/json_decoding.hpp"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "objects/interrupt.hpp"
#include "objects/json_encoding.hpp"
#include "objects/sorting.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/wire.hpp"

namespace json_decoding_test {

using namespace wire;

namespace {

// Short forms for a raw numeric series and a string literal, used in the values below.
NumericSeries raw(const char* name) { return NumericSeries::raw({name}); }
StringConstant text(const char* value) { return StringConstant::literal(value); }

// The message of a refused text, or "accepted".
template <class T>
std::string refusal(std::string_view json) {
  // Built in zeroed storage, so that padding, which value-initialisation may
  // leave as it finds it (clang does), reads as zero too.
  alignas(T) char storage[sizeof(T)] = {};
  // The value is created in place with T{}, so it starts as a default T over storage that was
  // zeroed beforehand.
  T& value = *new (storage) T{};
  std::string error;
  const bool accepted = decode_json(json, value, error);
  // A refused decode must leave the target untouched; this check relies on a default T being all
  // zero bytes.
  if (!accepted) CHECK(std::all_of(storage, storage + sizeof(T), [](char b) { return b == 0; }));  // left default
  // The destructor is called by hand because placement new was used; the storage itself is on the
  // stack and needs no freeing.
  value.~T();
  return accepted ? "accepted" : error;
}

// Comparing encoded texts rather than values means the types need no equality operator, but the
// value must already encode to canonical form.
template <class T>
void check_round_trip(const T& value) {
  const std::string json = to_json(value);
  CAPTURE(json);
  CHECK(to_json(from_json<T>(json)) == json);
}

}  // namespace

// Each value targets an edge of the decoder: nested unions, extreme integers and doubles, escaped
// map keys, empty strings and maps, and durations built from other durations.
TEST_CASE("decoding gives back every family of value byte for byte") {
  NumericSeries speed = raw("speed");
  NumericSeries product = NumericSeries::multiply(
      {speed, NumericSeries::constant(ConstantNumericSeries::double_(DoubleConstant::literal(2.5)))});
  check_round_trip(product);
  // The minimum int32 is written as -2147483647 - 1 because 2147483648 alone does not fit in int.
  // A literal of 1e300 must survive the round trip exactly.
  check_round_trip(
      RangeSeries::thresholdRangesV2({.input = product,
                                      .minPoints = IntegerConstant::literal(-2147483647 - 1),
                                      .minDuration = Duration::seconds({IntegerConstant::variable("d")}),
                                      .comparison = ThresholdRangesComparison::gt({DoubleConstant::literal(1e300)})}));
  check_round_trip(EnumSeries::filterTransformation(
      {.input = EnumSeries::raw({"e"}),
       .filter =
           RangeSeries::categoryFilterRangesV2({.input = EnumSeries::raw({"e"}),
                                                .values = {text("on"), StringConstant::variable("v"), text("off")},
                                                .operator_ = EnumFilterOperator::IS_NOT_IN})}));
  check_round_trip(
      RefpropSeries{.inputs = {{RefpropProperty::VISCOSITY, speed}, {RefpropProperty::TEMPERATURE, raw("t")}},
                    .outputProperty = RefpropProperty::PRESSURE,
                    .substance = RefpropSubstance{}});
  // One key mixes multi-byte UTF-8, a newline and a quote, so both escaping and unescaping are
  // exercised. A double of -0.0 must keep its sign, and an empty nested FunctionVariables must
  // survive as a map entry.
  check_round_trip(FunctionVariables{
      .variables = {{"x", VariableValue::integer(7)}, {"\xc3\xa9t\xc3\xa9\n\"", VariableValue::double_(-0.0)}},
      .subFunctionVariables = {{"f", {}}}});
  // The empty string is a valid set element and is kept.
  check_round_trip(StringSetConstant::literal({"b", "a", ""}));
  // 9007199254740991 is the largest safelong, the bound the refusal messages below give. Negative
  // nanos are not rejected, and an explicitly empty tags map stays {}.
  check_round_trip(LiteralRange{
      .endTimestamp = TimestampConstant::literal({.seconds = 9007199254740991, .nanos = -9007199254740991}),
      .tags = Map<String, String>{}});
  check_round_trip(LiteralRange{.tags = Map<String, String>{{"k", "v"}}});
  // NaN is written as null and null is read back as NaN, so the text matches again on the second
  // encoding.
  check_round_trip(
      NumericPropertyRangePredicate{.name = "p", .min = NAN, .operator_ = NumericPropertyRangeOperator::BETWEEN});
  // Infinity is also written as null, and null decodes to NaN, which encodes as null again, so the
  // texts still agree.
  check_round_trip(List<RangeMap>{RangeMap{.start = DoubleConstant::literal(INFINITY), .output = text("x")}});
  check_round_trip(Duration::add({Duration::days({IntegerConstant::literal(1)}), Duration::reference({"r"})}));
}

// Each accepted text must decode to the same value as its canonical encoding.
TEST_CASE("decoding accepts any JSON that denotes the value") {
  struct Case {
    const char* json;
    const char* canonical;
  };
  const Case cases[] = {
      // key order and whitespace
      {R"( { "x" : { "raw" : { "name" : "a" } , "type" : "raw" } } )", R"({"x":{"type":"raw","raw":{"name":"a"}}})"},
      {"{\"x\":\t{\"type\":\"raw\",\r\n\"raw\":{\"name\":\"a\"}}}", R"({"x":{"type":"raw","raw":{"name":"a"}}})"},
      // escapes
      {R"({"x":{"type":"raw","raw":{"name":"\u00e9\ud83d\ude00\/\"\\\b\f\n\r\t\u0000"}}})",
       "{\"x\":{\"type\":\"raw\",\"raw\":{\"name\":\"\xc3\xa9\xf0\x9f\x98\x80/\\\"\\\\\\b\\f\\n\\r\\t\\u0000\"}}}"},
      {R"({"\u0078":{"type":"r\u0061w","raw":{"name":"a"}}})", R"({"x":{"type":"raw","raw":{"name":"a"}}})"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.json);
    CHECK(to_json(from_json<Abs>(c.json)) == c.canonical);
  }

  struct Number {
    const char* json;
    const char* canonical;
  };
  // Integers get a trailing .0, and 1e400 overflows to infinity and is written as null.
  // 9007199254740993 needs 16 digits and lies past 2^53, so it rounds to the nearest double,
  // 9007199254740992.
  const Number doubles[] = {
      {"2", "2.0"},
      {"2.0", "2.0"},
      {"2e0", "2.0"},
      {"-0.0", "-0.0"},
      {"-0", "-0.0"},
      {"2E+2", "200.0"},
      {"1.5e-3", "0.0015"},
      {"null", "null"},
      {"1e400", "null"},
      {"-1e-400", "-0.0"},
      {"0.1000000000000000055511151231257827", "0.1"},
      {"123456789012345678901234567890", "1.2345678901234568e+29"},
      // up to 15 digits are read by a shorter way than longer numbers
      {"0.3", "0.3"},
      {"-12345678901234.56", "-12345678901234.56"},
      {"0.000000000000001", "1e-15"},
      {"999999999999999", "999999999999999.0"},
      {"9007199254740993", "9007199254740992.0"},
      {"0.1234567890123456", "0.1234567890123456"},
  };
  for (const Number& n : doubles) {
    CAPTURE(n.json);
    CHECK(to_json(from_json<double>(n.json)) == n.canonical);
  }
  // Timestamp fields are read in any order and written as seconds then nanos.
  CHECK(to_json(from_json<Timestamp>(R"({"nanos":5,"seconds":10})")) == R"({"seconds":10,"nanos":5})");
  // An integer accepts -0 and reads it as 0, and the int32 maximum is accepted exactly.
  CHECK(from_json<int32_t>("-0") == 0);
  CHECK(from_json<int32_t>("2147483647") == 2147483647);
  CHECK(from_json<int64_t>("-9007199254740991") == -9007199254740991);

  // null for an optional field is absent; absent collections are empty
  CHECK(to_json(from_json<LiteralRange>(R"({"startTimestamp":null,"tags":null})")) == "{}");
  CHECK(to_json(from_json<LiteralRange>(R"({"tags":{}})")) == R"({"tags":{}})");
  CHECK(to_json(from_json<FunctionVariables>(R"({"variables":null,"subFunctionVariables":{}})")) == "{}");
  // a union payload that is an empty list
  CHECK(to_json(from_json<StringSetConstant>(R"({"literal":[],"type":"literal"})")) ==
        R"({"type":"literal","literal":[]})");
  // sets in canonical order without repeats, maps in key order
  CHECK(to_json(from_json<StringSetConstantV2>(
            R"({"type":"literal","literal":[{"type":"variable","variable":"a"},{"type":"literal","literal":"b"},)"
            R"({"type":"literal","literal":"a"},{"type":"literal","literal":"b"}]})")) ==
        R"({"type":"literal","literal":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"},)"
        R"({"type":"variable","variable":"a"}]})");
  // Enum keys come back in enum declaration order; with string keys, B sorts before a and a before
  // b by byte value.
  CHECK(to_json(from_json<Map<RefpropProperty, NumericSeries>>(
            R"({"VISCOSITY":{"type":"raw","raw":{"name":"v"}},"TEMPERATURE":{"type":"raw","raw":{"name":"t"}}})")) ==
        R"({"TEMPERATURE":{"type":"raw","raw":{"name":"t"}},"VISCOSITY":{"type":"raw","raw":{"name":"v"}}})");
  CHECK(to_json(from_json<Map<String, String>>(R"({"b":"1","a":"2","B":"3"})")) == R"({"B":"3","a":"2","b":"1"})");
}

// Each case stores only the refusal message, which is compared below with the entry at the same
// index.
TEST_CASE("decoding refuses what is not a value of the type, saying what and where") {
  struct Case {
    std::string name;
    std::string message;
  };
  const std::string abs_a = R"({"type":"raw","raw":{"name":"a"}})";
  const Case cases[] = {
      {"malformed", refusal<Abs>("{\"x\":\n {\"type\" \"raw\"}}")},
      {"truncated", refusal<Abs>(R"({"x":{"type":"raw")")},
      {"trailing data", refusal<Abs>(R"({"x":)" + abs_a + "} {}")},
      {"invalid UTF-8", refusal<String>("\"a\xff\"")},
      {"overlong UTF-8", refusal<String>("\"\xc0\xaf\"")},
      {"lone surrogate", refusal<String>(R"("\ud800x")")},
      {"lone low surrogate", refusal<String>(R"("\udc00")")},
      {"control character", refusal<String>("\"a\nb\"")},
      {"bad escape", refusal<String>(R"("\x")")},
      {"leading zero", refusal<int32_t>("01")},
      {"bare word", refusal<double>("nan")},
      {"duplicate key", refusal<Abs>(R"({"x":)" + abs_a + R"(,"x":)" + abs_a + "}")},
      {"duplicate key in declared order", refusal<Timestamp>(R"({"nanos":1,"seconds":2,"nanos":3})")},
      {"duplicate map key", refusal<Map<String, String>>(R"({"b":"1","a":"2","b":"3"})")},
      {"unknown field", refusal<Abs>(R"({"x":)" + abs_a + R"(,"y":1})")},
      {"unknown tag", refusal<Abs>(R"({"x":{"type":"rare","rare":{}}})")},
      {"unknown tag, few", refusal<DoubleConstant>(R"({"type":"constant","constant":1})")},
      {"unknown enum value", refusal<RefpropSeries>(R"({"outputProperty":"HEAT","substance":"WATER"})")},
      {"unknown enum key", refusal<Map<RefpropProperty, NumericSeries>>(R"({"HEAT":{}})")},
      {"tag and payload disagree", refusal<Abs>(R"({"x":{"type":"raw","abs":{}}})")},
      {"payload and tag disagree", refusal<Abs>(R"({"x":{"abs":{"x":)" + abs_a + R"(},"type":"raw"}})")},
      {"union without tag", refusal<Abs>(R"({"x":{"raw":{"name":"a"}}})")},
      {"union without payload", refusal<Abs>(R"({"x":{"type":"raw"}})")},
      {"union with an extra key", refusal<Abs>(R"({"x":{"type":"raw","raw":{"name":"a"},"abs":{}}})")},
      {"missing field", refusal<Abs>(R"({"x":{"type":"raw","raw":{}}})")},
      {"wrong kind", refusal<Abs>(R"({"x":{"type":"raw","raw":{"name":["a"]}}})")},
      {"null where required", refusal<DurationSeconds>(R"({"seconds":null})")},
      {"non-integral integer", refusal<DurationSeconds>(R"({"seconds":{"type":"literal","literal":3.0}})")},
      {"exponent integer", refusal<DurationSeconds>(R"({"seconds":{"type":"literal","literal":3e0}})")},
      {"integer out of range", refusal<DurationSeconds>(R"({"seconds":{"type":"literal","literal":2147483648}})")},
      {"safelong out of range", refusal<Timestamp>(R"({"seconds":9007199254740992,"nanos":0})")},
      {"deep path",
       refusal<List<RangeSeries>>(R"([{"type":"thresholdRangesV2","thresholdRangesV2":{"input":{"type":"multiply",)"
                                  R"("multiply":{"left":{"type":"raw","raw":{"name":"a"}},"right":"b"}}}}])")},
      {"path through a map", refusal<Map<String, String>>(R"({"a b":"1","c":2})")},
  };
  // "01" is refused at the 1 because a number that starts with 0 ends there. "nan" fails while
  // reading null, the only word starting with n. Integral values written as 3.0 or 3e0 are still
  // refused as integers.
  const std::string expected[] = {
      "Invalid JSON: expected `:`, got `\"` - at line 2, column 10 (byte offset 15)",
      "Invalid JSON: expected `,` or `}`, got end of text - at line 1, column 19 (byte offset 18)",
      "Invalid JSON: expected the end of the text, got `{` - at line 1, column 41 (byte offset 40)",
      "Invalid JSON: invalid UTF-8 byte 0xFF - at line 1, column 3 (byte offset 2)",
      "Invalid JSON: invalid UTF-8 byte 0xC0 - at line 1, column 2 (byte offset 1)",
      "Invalid JSON: lone surrogate `\\ud800` - at line 1, column 2 (byte offset 1)",
      "Invalid JSON: lone surrogate `\\udc00` - at line 1, column 2 (byte offset 1)",
      "Invalid JSON: control character byte 0x0A in a string - at line 1, column 3 (byte offset 2)",
      "Invalid JSON: invalid escape `\\x` - at line 1, column 2 (byte offset 1)",
      "Invalid JSON: expected the end of the text, got `1` - at line 1, column 2 (byte offset 1)",
      "Invalid JSON: expected `null`, got `a` - at line 1, column 2 (byte offset 1)",
      "Object contains duplicate field `x` - at `$`",
      "Object contains duplicate field `nanos` - at `$`",
      "Object contains duplicate key `b` - at `$`",
      "Object contains unknown field `y` - at `$`",
      "Invalid tag `rare`, not one of the 87 accepted - at `$.x.type`",
      "Invalid tag `constant`, expected one of `literal`, `variable`, `builtin` - at `$.type`",
      "Invalid value `HEAT`, expected one of `TEMPERATURE`, `PRESSURE`, `MASS_DENSITY`, `MASS_SPECIFIC_ENTHALPY`, "
      "`MASS_SPECIFIC_INTERNAL_ENERGY`, `MASS_SPECIFIC_ENTROPY`, `VISCOSITY` - at `$.outputProperty`",
      "Invalid key `HEAT`, expected one of `TEMPERATURE`, `PRESSURE`, `MASS_DENSITY`, `MASS_SPECIFIC_ENTHALPY`, "
      "`MASS_SPECIFIC_INTERNAL_ENERGY`, `MASS_SPECIFIC_ENTROPY`, `VISCOSITY` - at `$`",
      "Union tag `raw` does not match its payload field `abs` - at `$.x`",
      "Union tag `raw` does not match its payload field `abs` - at `$.x`",
      "Object missing required field `type` - at `$.x`",
      "Object missing required field `raw` - at `$.x`",
      "Union object contains unexpected field `abs` - at `$.x`",
      "Object missing required field `name` - at `$.x.raw`",
      "Expected `string`, got `array` - at `$.x.raw.name`",
      "Expected `object`, got `null` - at `$.seconds`",
      "Expected `integer`, got `3.0` - at `$.seconds.literal`",
      "Expected `integer`, got `3e0` - at `$.seconds.literal`",
      "Expected `integer` from -2147483648 to 2147483647, got `2147483648` - at `$.seconds.literal`",
      "Expected `safelong` from -9007199254740991 to 9007199254740991, got `9007199254740992` - at `$.seconds`",
      "Expected `object`, got `string` - at `$[0].thresholdRangesV2.input.multiply.right`",
      "Expected `string`, got `2` - at `$.c`",
  };
  // Keeps the names and expected messages paired, since they are matched by index.
  static_assert(std::size(cases) == std::size(expected));
  for (size_t i = 0; i < std::size(cases); ++i) {
    CAPTURE(cases[i].name);
    CHECK(cases[i].message == expected[i]);
  }
}

// Each prefix opens two objects, so a million prefixes plus the leaf need 2,000,000 closing braces
// after the leaf's own. Decoding, encoding and releasing all go through this depth, which plain
// recursion could not handle.
TEST_CASE("a million nested nodes decode, encode and release without recursion") {
  std::string json;
  const std::string prefix = R"({"type":"negate","negate":{"input":)";
  for (int i = 0; i < 1000000; ++i) json += prefix;
  json += R"({"type":"seconds","seconds":{"seconds":{"type":"literal","literal":1}}})";
  json.append(2000000, '}');
  Duration duration = from_json<Duration>(json);
  CHECK(to_json(duration) == json);
  // Assigning an empty Duration releases the whole chain here rather than at the end of scope.
  duration = Duration();

  // Cut short, the same text is refused and what was built is released.
  std::string error;
  Duration partial;
  // Dropping only the last brace makes the text end early; the partly built chain must be freed
  // and the target left empty.
  CHECK_FALSE(decode_json(std::string_view(json).substr(0, json.size() - 1), partial, error));
  CHECK(error.find("end of text") != std::string::npos);
  CHECK_FALSE(partial);
}

// The check returns false to stop. The second call stops the read, which clears the error instead
// of writing a message and leaves the list empty.
TEST_CASE("decoding stops when the host's interrupt check says so") {
  static int calls = 0;
  set_interrupt_check([]() noexcept { return ++calls < 2; });
  std::string json = "[";
  for (int i = 0; i < 100000; ++i) json += R"("x",)";
  json += R"("y"])";
  List<String> list;
  std::string error = "stale";
  CHECK_FALSE(decode_json(json, list, error));
  CHECK(error.empty());
  CHECK_FALSE(list);
  CHECK(calls == 2);
  set_interrupt_check(nullptr);
}

// Each text is 1<<20 bytes of a single token or run, so stopping on the third call shows the
// reader asks within one token, not only between values.
TEST_CASE("a long token or run of whitespace stops when the host's interrupt check says so") {
  const std::string long_run(1 << 20, 'x');
  std::string escaped;
  for (int i = 0; i < (1 << 19); ++i) escaped += "\\n";
  std::string utf8;
  for (int i = 0; i < (1 << 19); ++i) utf8 += "\xc3\xa9";
  const std::string texts[] = {
      "\"" + long_run + "\"",
      "\"" + escaped + "\"",
      "\"" + utf8 + "\"",
      std::string(1 << 20, ' ') + "\"x\"",
      // Where a refused text goes wrong is counted through the text.
      std::string(1 << 20, '\n') + "x",
  };
  for (const std::string& json : texts) {
    CAPTURE(json.substr(0, 8));
    // A static local is initialised only once, so it is reset by hand on every pass.
    static int calls = 0;
    calls = 0;
    set_interrupt_check([]() noexcept { return ++calls < 3; });
    String string;
    std::string error = "stale";
    CHECK_FALSE(decode_json(json, string, error));
    CHECK(error.empty());
    CHECK(calls == 3);
    set_interrupt_check(nullptr);
  }
  static int calls = 0;
  set_interrupt_check([]() noexcept { return ++calls < 3; });
  double number = 0;
  std::string error = "stale";
  // A run of 1<<20 digits is one number token, and it must also stop on the third call.
  CHECK_FALSE(decode_json(std::string(1 << 20, '1'), number, error));
  CHECK(error.empty());
  CHECK(calls == 3);
  set_interrupt_check(nullptr);
}

TEST_CASE("sorting a set read or built stops when the host's interrupt check says so") {
  std::vector<String> strings;
  std::string json = "[";
  // Counting down makes the decimal strings arrive out of sorted order, so both the read and the
  // Set constructor have sorting to do.
  for (int i = 100000; i > 0; --i) {
    strings.push_back(String(std::to_string(i)));
    json += "\"" + std::to_string(i) + "\",";
  }
  json.back() = ']';
  // Reading the elements asks 6 times (every 16384 values), sorting them next.
  static int calls = 0;
  // Returning false on the eighth call lets the six asks while reading pass and stops the read
  // during sorting.
  set_interrupt_check([]() noexcept { return ++calls < 8; });
  Set<String> set;
  std::string error = "stale";
  CHECK_FALSE(decode_json(json, set, error));
  CHECK(error.empty());
  CHECK(calls == 8);
  calls = 0;
  set_interrupt_check([]() noexcept { return ++calls < 2; });
  // Built directly from a vector, a set reports the stop by throwing Stopped rather than by
  // returning false.
  CHECK_THROWS_AS(Set<String>(std::move(strings)), Stopped);
  CHECK(calls == 2);
  set_interrupt_check(nullptr);
  // Uninterrupted, the same set in order, each element once.
  CHECK(decode_json(json + "", set, error));
  REQUIRE(set.size() == 100000);
  CHECK(std::is_sorted(set.begin(), set.end(), [](const String& a, const String& b) { return a.view() < b.view(); }));
}

TEST_CASE("running out of memory at any node throws bad_alloc and releases what was built") {
  static int allowed = 0;
  const std::string json = to_json(RangeSeries::thresholdRangesV2(
      {.input = NumericSeries::add({raw("a"), raw("b")}),
       .minPoints = IntegerConstant::literal(3),
       .comparison = ThresholdRangesComparison::gt({DoubleConstant::variable("limit")})}));
  int needed = 0;
  // Each attempt allows one more successful allocation than the last. Every failed attempt must
  // throw bad_alloc and leave the value empty, until the first attempt with enough allocations
  // succeeds and encodes back to the same text.
  for (;; ++needed) {
    allowed = needed;
    set_allocator([](size_t size) { return allowed-- > 0 ? std::malloc(size) : nullptr; }, std::free);
    RangeSeries value;
    std::string error;
    bool threw = false;
    try {
      decode_json(json, value, error);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    // The allocator is put back before anything else runs, including the encode in the check
    // below.
    set_allocator(std::malloc, std::free);
    if (!threw) {
      CHECK(to_json(value) == json);
      break;
    }
    CHECK_FALSE(value);
  }
  CHECK(needed == 10);  // the tree's seven union nodes and three strings
}

TEST_CASE("every enum value and union tag reachable from the series is found by name") {
  // Walks the layout tables from the series unions to every type they reach.
  std::vector<const TypeDescription*> pending = {Described<NumericSeries>::value, Described<RangeSeries>::value,
                                                 Described<EnumSeries>::value, Described<Series>::value};
  // Walks every type description reachable from the four series unions: record fields, the item
  // and key types of untagged collection nodes, and each variant's payload type.
  std::set<const TypeDescription*> seen(pending.begin(), pending.end());
  auto reach = [&](const TypeDescription* type) {
    if (type && seen.insert(type).second) pending.push_back(type);
  };
  while (!pending.empty()) {
    const TypeDescription& type = *pending.back();
    pending.pop_back();
    for (uint32_t i = 0; i < type.field_count; ++i) reach(type.fields[i].type);
    if (type.kind == ValueKind::Node && !type.tag_kinds) {
      reach(node_kinds[type.node_kind]->item);
      reach(node_kinds[type.node_kind]->key);
    }
    for (uint32_t i = 0; i < type.name_count; ++i) {
      const std::string quoted_name(type.names[i]);
      const std::string name = quoted_name.substr(1, quoted_name.size() - 2);
      CAPTURE(name);
      std::string error;
      // An enum name must decode to its own index; 0xFFFF is preset so that a decode that writes
      // nothing fails the check.
      if (type.kind == ValueKind::Enum) {
        uint16_t value = 0xFFFF;
        CHECK(decode_json(type, quoted_name, &value, error));
        CHECK(value == i);
      } else {
        reach(node_kinds[type.tag_kinds[i]]->item);
        // The table of the direct reading finds the variant by the 7 bytes
        // after `{"type":"` in the encoder's form.
        const NodeKind& kind = *node_kinds[type.tag_kinds[i]];
        // `{"type":"` is 9 bytes, so the 7 bytes copied from offset 9 are the start of the tag.
        // They are hashed and probed linearly through the table until the slot holding this tag or
        // an empty slot is found.
        const std::string_view prefix = kind.opening.empty() ? kind.prefix : kind.opening;
        uint64_t word = 0;
        std::memcpy(&word, prefix.data() + 9, 7);
        uint32_t slot = tag_word_hash(word) & type.tag_word_mask;
        while (type.tag_words[slot].prefix && type.tag_words[slot].tag != i) slot = (slot + 1) & type.tag_word_mask;
        const TagWord& entry = type.tag_words[slot];
        REQUIRE(entry.prefix);
        CHECK(std::string_view(entry.prefix, entry.prefix_size) == prefix);
        CHECK(entry.kind == type.tag_kinds[i]);
        CHECK(entry.opened == !kind.opening.empty());
        Handle value;
        // A tag alone, with no payload, must be refused, naming the payload field after the tag.
        CHECK_FALSE(decode_json(type, R"({"type":)" + quoted_name + "}", &value, error));
        CHECK(error == "Object missing required field `" + name + "` - at `$`");
      }
    }
  }
  CHECK(seen.count(Described<RefpropProperty>::value) == 1);  // the walk went deep
}

TEST_CASE("doubles read the conventions' strings for the values JSON numbers lack") {
  // Besides null, the strings "NaN", "Infinity" and "-Infinity" are read as doubles; any other
  // string is refused with a message naming the three accepted spellings.
  auto literal = [](std::string_view json) { return from_json<DoubleConstant>(json).as_literal(); };
  CHECK(std::isnan(literal(R"({"type":"literal","literal":"NaN"})")));
  CHECK(literal(R"({"type":"literal","literal":"Infinity"})") == INFINITY);
  CHECK(literal(R"({"type":"literal","literal":"-Infinity"})") == -INFINITY);
  CHECK(std::isnan(literal(R"({"type":"literal","literal":null})")));
  // Written back as null, the writer's only spelling for them.
  CHECK(to_json(from_json<DoubleConstant>(R"({"type":"literal","literal":"Infinity"})")) ==
        R"({"type":"literal","literal":null})");
  CHECK(
      refusal<DoubleConstant>(R"({"type":"literal","literal":"inf"})") ==
      R"(Expected `double`, got `"inf"` (a string is read only as "NaN", "Infinity" or "-Infinity") - at `$.literal`)");
}

TEST_CASE("unknown parts are kept in nodes of their own kinds and released with them") {
  const std::string json =
      R"({"type":"peak","peak":{"input":{"type":"future","future":{"a":[1,2.50,{"b":null}]}},"returnType":"VALLEY_2","later":{"x":"y"}}})";
  std::string error;
  RangeSeries value;
  // With the flag set, an unknown variant, an unknown enum value and an extra field are all kept.
  // The node holding them takes an extended kind, and the same compact text is written back.
  REQUIRE(decode_json(json, value, error, true));
  CHECK(node_kinds[value.node()->kind]->extended);
  CHECK(is_unknown_variant(value.as_peak().input.node()));
  CHECK(unknown_variant_tag(value.as_peak().input.node()) == "future");
  CHECK(static_cast<uint16_t>(value.as_peak().returnType.value) == unknown_enum_value);
  CHECK(to_json(value) == json);
  // Without the flag, the same text is refused at the unknown tag.
  CHECK(refusal<RangeSeries>(json) == "Invalid tag `future`, not one of the 87 accepted - at `$.peak.input.type`");
}

TEST_CASE("running out of memory while keeping unknown parts throws bad_alloc and releases what was built") {
  static int allowed = 0;
  const std::string json =
      R"({"type":"peak","peak":{"input":{"type":"future","future":{}},"returnType":"VALLEY_2","later":1}})";
  // This is the same stepwise allocation limit as before, now covering the nodes that hold kept
  // unknown parts.
  for (int needed = 0;; ++needed) {
    allowed = needed;
    set_allocator([](size_t size) { return allowed-- > 0 ? std::malloc(size) : nullptr; }, std::free);
    RangeSeries value;
    std::string error;
    bool threw = false;
    try {
      decode_json(json, value, error, true);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    set_allocator(std::malloc, std::free);
    if (!threw) {
      CHECK(to_json(value) == json);
      break;
    }
    CHECK_FALSE(value);
  }
}

TEST_CASE("copying an unknown variant stops when the host's interrupt check says so") {
  static int calls = 0;
  set_interrupt_check([]() noexcept { return ++calls < 2; });
  // The unknown variant's payload is a list of 100,000 items, so copying it gives the interrupt
  // check a place to stop, and the value is left empty.
  std::string json = R"({"type":"future","future":[)";
  for (int i = 0; i < 100000; ++i) json += "[1],";
  json += "2]}";
  NumericSeries value;
  std::string error = "stale";
  CHECK_FALSE(decode_json(json, value, error, true));
  CHECK(error.empty());
  CHECK_FALSE(value);
  set_interrupt_check(nullptr);
  calls = 0;
}

TEST_CASE("a record outside any node keeps its parts beside it, and a new node takes them over") {
  const std::string json = R"({"output":{"type":"literal","literal":"x"},"note":[1, 2],"later":"A"})";
  const std::string compact = R"({"output":{"type":"literal","literal":"x"},"note":[1,2],"later":"A"})";
  RangeMap record;
  std::string error;
  // A RangeMap is a plain record, not a node, so it has nowhere to keep extra fields unless a
  // place for them is passed in.
  CHECK_FALSE(decode_json(json, record, error, true));  // no place for them
  CHECK(error == "Object contains unknown field `note` - at `$`");
  std::unique_ptr<ExtraParts> parts;
  REQUIRE(decode_json(json, record, error, true, &parts));
  REQUIRE(parts);
  JsonBuffer out;
  bool wrote_unknown = false;
  // Encoding with the parts writes them back in compact form, which turns "[1, 2]" into "[1,2]",
  // and reports that unknown content was written.
  CHECK(encode_json(*Described<RangeMap>::value, &record, out, &wrote_unknown, parts.get()).empty());
  CHECK(out.view() == compact);
  CHECK(wrote_unknown);

  const std::string plain = R"({"output":{"type":"literal","literal":"x"}})";
  List<RangeMap> list({record, record});
  // An offset of sizeof(RangeMap) points at the list's second element, so only that copy receives
  // the parts.
  const PlacedParts placed[] = {{sizeof(RangeMap), parts.get()}};
  set_allocator([](size_t) -> void* { return nullptr; }, std::free);
  // If the allocation fails, the list must come out unchanged and still encode as two plain
  // records.
  CHECK_THROWS_AS(place_parts(list, placed), std::bad_alloc);
  set_allocator(std::malloc, std::free);
  CHECK(to_json(list) == "[" + plain + "," + plain + "]");  // as it was
  place_parts(list, placed);
  // Once the parts are placed, the list's node has an extended kind, and only the second element
  // writes the extra fields.
  CHECK(node_kinds[static_cast<const Handle&>(list).node()->kind]->extended);
  CHECK(to_json(list) == "[" + plain + "," + compact + "]");
}

}  // namespace json_decoding_test
