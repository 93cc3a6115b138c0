/*
 * Checks that the wire JSON encoder writes doubles as the shortest digits that read back exactly,
 * escapes only the bytes JSON requires, sorts and deduplicates sets and map keys, and handles a
 * million nested nodes without recursion. It also checks that a text too large to build is
 * refused, that an interrupt check set by the host stops a long write, and that buffers keep their
 * bytes while growing with several open at once. Small helpers wrap a fresh JsonBuffer, and
 * `reference_double` rebuilds the expected number text from printf output, independently of the
 * encoder.
 */
#include "objects/json_encoding.hpp"

#include <doctest/doctest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "objects/interrupt.hpp"
#include "objects/wire.hpp"

namespace json_encoding_test {

using namespace wire;

namespace {

// Encodes one double in a fresh buffer and copies the text out, so the result outlives the buffer.
std::string double_json(double value) {
  JsonBuffer out;
  out.put_double(value);
  return std::string(out.view());
}

std::string string_json(std::string_view text) {
  JsonBuffer out;
  out.put_string(text);
  return std::string(out.view());
}

// Shortest digits by printf at rising precision, laid out independently of
// the encoder: the reference the encoder is checked against.
std::string reference_double(double value) {
  // NaN and both infinities have no JSON number form and come out as null, matching the last three
  // fixed cases.
  if (!std::isfinite(value)) return "null";
  std::string sign = std::signbit(value) ? "-" : "";
  value = std::fabs(value);
  // Zero keeps its sign: -0.0 gives "-0.0" because the sign was taken from signbit before fabs.
  if (value == 0) return sign + "0.0";
  char text[64];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    // Stops at the smallest precision that reads back exactly; if none does below 17, the
    // 16-digit-after-point text from the last pass is kept, which always reads back.
    if (std::strtod(text, nullptr) == value) break;
  }
  std::string mantissa(text, std::strchr(text, 'e'));
  int exponent = std::atoi(std::strchr(text, 'e') + 1);
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int n = static_cast<int>(digits.size());
  // Exponents below -5 or above 15 use scientific form: 1e-6 gives "1e-6" and 1e16 gives "1e+16",
  // while 1e-5 and 1e15 stay plain.
  if (exponent < -5 || exponent > 15) {
    std::string result = sign + digits.substr(0, 1);
    if (n > 1) result += "." + digits.substr(1);
    return result + "e" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
  }
  // All digits before the point, padded with zeros: 100 gives digits "1", exponent 2, so "1" +
  // "00" + ".0" = "100.0".
  if (exponent >= n - 1) return sign + digits + std::string(exponent - n + 1, '0') + ".0";
  // Point inside the digits: 123.456 gives digits "123456" and exponent 2, so "123" + "." + "456".
  if (exponent >= 0) return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  // Leading zeros after "0.": 2.5e-5 gives exponent -5 and digits "25", so "0." + "0000" + "25" =
  // "0.000025".
  return sign + "0." + std::string(-exponent - 1, '0') + digits;
}

}  // namespace

TEST_CASE("doubles are written as shortest round-trip digits in the wire layout") {
  struct Case {
    double value;
    const char* json;
  };
  const Case cases[] = {
      {1.5, "1.5"},
      {2.0, "2.0"},
      {100, "100.0"},
      {-2.5, "-2.5"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {9007199254740992.0, "9007199254740992.0"},
      {0.0001, "0.0001"},
      {1e-5, "0.00001"},
      {2.5e-5, "0.000025"},
      {1e-6, "1e-6"},
      {1.2345e-7, "1.2345e-7"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {123.456, "123.456"},
      {-1e-300, "-1e-300"},
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.json);
    CHECK(double_json(c.value) == c.json);
  }
}

TEST_CASE("doubles agree with a printf reference over many random values") {
  // A fixed seed makes every run test the same values.
  std::mt19937_64 random(20261214);
  int shorter = 0;
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // Odd rounds use a 53-bit integer scaled by 2^-40 to 2^39; even rounds keep the raw bit
    // pattern, which also yields NaN, infinities and subnormals.
    if (i % 2) value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 40);
    std::string ours = double_json(value);
    std::string reference = reference_double(value);
    if (ours == reference) continue;
    // printf may miss a shorter string near a power of two; ours must then
    // still read back exactly and be shorter.
    CAPTURE(reference);
    REQUIRE(ours.size() < reference.size());
    REQUIRE(std::strtod(ours.c_str(), nullptr) == value);
    ++shorter;
  }
  // The shorter-than-printf case must stay rare, or the two layouts have drifted apart.
  CHECK(shorter < 10);
}

TEST_CASE("strings escape exactly quote, backslash and control bytes") {
  CHECK(string_json("\"\\\n\t\x01/\xc3\xa9") == "\"\\\"\\\\\\n\\t\\u0001/\xc3\xa9\"");
  // 0x7f is not a control byte for JSON and is written raw.
  CHECK(string_json("\b\f\r\x1f\x7f") == "\"\\b\\f\\r\\u001f\x7f\"");
  // An embedded NUL is escaped rather than ending the string, since the length comes from the
  // view.
  CHECK(string_json(std::string_view("a\0b", 3)) == "\"a\\u0000b\"");
  CHECK(string_json("") == "\"\"");
  std::string long_text(10000, 'x');
  CHECK(string_json(long_text) == "\"" + long_text + "\"");
}

TEST_CASE("sets are sorted and unique, string constants literals first") {
  // Bytewise order puts "B" before "a", and the duplicate "a" is written once.
  CHECK(to_json(StringSetConstant::literal(Set<String>{"b", "a", "B", "a"})) ==
        R"({"type":"literal","literal":["B","a","b"]})");
  CHECK(to_json(StringSetConstant::literal({})) == R"({"type":"literal","literal":[]})");
  auto set = Set<StringConstant>{StringConstant::variable("v"), StringConstant::literal("b"),
                                 StringConstant::literal("a"), StringConstant::literal("b")};
  // Elements are ordered by their encoded form, so both literals come before the variable and the
  // second "b" is dropped.
  CHECK(
      to_json(StringSetConstantV2::literal(set)) ==
      R"({"type":"literal","literal":[{"type":"literal","literal":"a"},{"type":"literal","literal":"b"},{"type":"variable","variable":"v"}]})");
}

TEST_CASE("maps are written in bytewise key order, the last value of a key kept") {
  Map<String, FunctionVariables> nested{{"b", {}}, {"a", {}}, {"A", {}}};
  CHECK(to_json(FunctionVariables{.subFunctionVariables = nested}) ==
        R"({"subFunctionVariables":{"A":{},"a":{},"b":{}}})");
  Map<String, VariableValue> variables{{"x", VariableValue::integer(1)}, {"x", VariableValue::integer(2)}};
  // Of two entries with key "x", only the later value 2 is written.
  CHECK(to_json(FunctionVariables{.variables = variables}) == R"({"variables":{"x":{"type":"integer","integer":2}}})");
  // Empty maps and unset fields are left out entirely, giving "{}".
  CHECK(to_json(FunctionVariables{}) == "{}");
}

TEST_CASE("a million nested nodes encode and release without recursion") {
  Duration duration = Duration::seconds({IntegerConstant::literal(1)});
  const size_t innermost = to_json(duration).size();
  for (int i = 0; i < 1000000; ++i) duration = Duration::negate({duration});
  std::string json = to_json(duration);
  std::string prefix = R"({"type":"negate","negate":{"input":)";
  // Each negate adds the prefix before its input plus "}}" after it, so the total is a million
  // times (prefix + 2) plus the innermost text.
  CHECK(json.size() == 1000000 * (prefix.size() + 2) + innermost);
  CHECK(json.compare(0, prefix.size(), prefix) == 0);
  CHECK(json.substr(json.size() - 4) == "}}}}");
  // Dropping the last handle frees the whole chain; the test would overflow the stack if that were
  // recursive.
  duration = Duration();  // dropped here
}

TEST_CASE("copies share the node, and the tree outlives the original handle") {
  Duration original = Duration::seconds({IntegerConstant::literal(5)});
  Duration copy = original;
  // Copying a handle shares the node instead of copying the tree.
  CHECK(copy.node() == original.node());
  original = Duration();
  CHECK(to_json(copy) == R"({"type":"seconds","seconds":{"seconds":{"type":"literal","literal":5}}})");
}

namespace {

// x + x, `doublings` times: a tree of doublings + 1 nodes whose text has
// 2^doublings leaves.
NumericSeries doubled(int doublings) {
  NumericSeries x = NumericSeries::raw({.name = "x"});
  for (int i = 0; i < doublings; ++i) x = NumericSeries::add({.left = x, .right = x});
  return x;
}

}  // namespace

TEST_CASE("a text larger than memory is refused, one that fits is written whole after being measured") {
  JsonBuffer refused;
  NumericSeries huge = doubled(40);
  // 2^40 leaves cannot fit in memory, so the encoder refuses and its buffer stays under 256 MB.
  CHECK(encode_json(*Described<NumericSeries>::value, &huge, refused) == encoding_too_large);
  CHECK(refused.view().size() < (size_t{256} << 20));

  // Beyond the size at which the encoder measures the whole text.
  const std::string leaf = to_json(doubled(0));
  const std::string open = R"({"type":"add","add":{"left":)", middle = R"(,"right":)", close = "}}";
  size_t size = leaf.size();
  // Each doubling wraps two copies of the previous text in the add layout, giving the exact length
  // of doubled(21).
  for (int i = 0; i < 21; ++i) size = open.size() + 2 * size + middle.size() + close.size();
  REQUIRE(size > (size_t{64} << 20));
  std::string json = to_json(doubled(21));
  CHECK(json.size() == size);
  // The rightmost leaf ends the text, followed only by 21 closing "}}" pairs, that is 42 bytes.
  CHECK(json.compare(json.size() - leaf.size() - 2 * 21, leaf.size(), leaf) == 0);
}

TEST_CASE("writing a long string or the strings of a set stops when the host's interrupt check says so") {
  std::string long_text(1 << 25, 'x');
  // One quote makes the escaped string one byte longer than the raw one.
  long_text[12345] = '"';
  std::vector<String> strings;
  for (int i = 0; i < 100000; ++i) strings.push_back(String(std::to_string(i)));
  const StringSetConstant values[] = {StringSetConstant::literal({String(long_text)}),
                                      StringSetConstant::literal(Set<String>(std::move(strings)))};
  for (const StringSetConstant& value : values) {
    static int calls = 0;
    calls = 0;
    // The lambda captures nothing, so it reaches the counter through a static; it allows the first
    // check and refuses the second, so exactly two calls are expected.
    set_interrupt_check([]() noexcept { return ++calls < 2; });
    JsonBuffer out;
    CHECK(encode_json(*Described<StringSetConstant>::value, &value, out) == encoding_stopped);
    CHECK(calls == 2);
    // Clears the check so later writes in this test run to completion.
    set_interrupt_check(nullptr);
  }
  // Written in parts, a long string is the same text.
  JsonBuffer whole;
  whole.put_string(long_text);
  CHECK(to_json(values[0]) == R"({"type":"literal","literal":[)" + std::string(whole.view()) + "]}");
  // Two quotes plus one backslash for the embedded quote.
  CHECK(whole.view().size() == long_text.size() + 3);
}

TEST_CASE("buffers keep their text through every growth, with several open on one thread") {
  // Lengths in place, in a kept heap block, beyond it, and mapped (from 4 MB):
  // the last starts in the mapping an earlier buffer left, with another
  // text in it, and grows it.
  for (size_t length : {size_t{1000}, size_t{5000}, size_t{100000}, size_t{9} << 20, size_t{20} << 20}) {
    std::string expected;
    JsonBuffer outer;
    {
      // A second buffer open meanwhile, as when the interrupt check writes
      // JSON: each keeps its own bytes, and the kept block goes to one only.
      JsonBuffer inner;
      for (size_t i = 0; expected.size() < length; ++i) {
        const std::string piece = std::to_string(i) + ",";
        outer.put(piece);
        inner.put(piece);
        outer.put_repeated('}', i % 11);
        expected += piece + std::string(i % 11, '}');
        inner.put_repeated('}', i % 11);
      }
      CHECK(inner.view() == expected);
    }
    CHECK(outer.view() == expected);
    // Checks that a buffer reusing memory left by an earlier one starts empty and grows correctly.
    JsonBuffer after;  // may start in the block `inner` left
    after.put(expected);
    CHECK(after.view() == expected);
  }
}

}  // namespace json_encoding_test
