#include "objects/binary_encoding.hpp"

#include <doctest/doctest.h>

#include <string>
#include <string_view>

#include "objects/binary_decoding.hpp"
#include "objects/interrupt.hpp"
#include "objects/json_decoding.hpp"
#include "objects/json_encoding.hpp"
#include "objects/wire.hpp"

namespace binary_encoding_test {

using namespace wire;

namespace {

template <class T>
std::string binary(const T& value) {
  BinaryOutput out;
  CHECK(encode_binary(*Described<T>::value, &value, out).empty());
  return std::string(out.view());
}

// The JSON of what `bytes` reads as, or the refusal.
template <class T>
std::string read_back(std::string_view bytes) {
  T value{};
  std::string error;
  if (!decode_binary(*Described<T>::value, bytes, 0, &value, error)) return "refused: " + error;
  return to_json(value);
}

}  // namespace

TEST_CASE("varints are read only in their shortest form and within 64 bits") {
  struct Case {
    std::string bytes;
    bool read;
    uint64_t number;
  };
  const Case cases[] = {
      {std::string("\x00", 1), true, 0},
      {"\x7f", true, 127},
      {"\x80\x01", true, 128},
      {std::string("\x80\x00", 2), false, 0},
      {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", true, ~uint64_t{0}},
      {"\xff\xff\xff\xff\xff\xff\xff\xff\xff\x02", false, 0},
      {"\x80", false, 0},
  };
  for (const Case& c : cases) {
    const auto* at = reinterpret_cast<const unsigned char*>(c.bytes.data());
    uint64_t number = 0;
    CHECK(read_varint(at, at + c.bytes.size(), number) == c.read);
    if (c.read) CHECK(number == c.number);
  }
}

TEST_CASE("a value reads back from its binary form, a shared node as one") {
  const NumericSeries x = NumericSeries::raw({"x"});
  const NumericSeries sum = NumericSeries::add({x, x});
  const std::string bytes = binary(sum);
  CHECK(bytes == std::string("\x0c\x00,\x00\x02x\x00\x01", 8));
  CHECK(read_back<NumericSeries>(bytes) == to_json(sum));
  CHECK(read_back<NumericSeries>(bytes.substr(0, 7)) == "refused: the payload ends within a value at byte 7");
}

TEST_CASE("a chain sharing one node is written and read alike below and beyond the depths of recursion") {
  // Each sum holds the chain so far and `x`, which every level shares: the
  // forms of the sums open first, `x` comes whole once at the bottom, and
  // every later use is its number, n + 1 for a chain of n + 1 sums.
  const NumericSeries x = NumericSeries::raw({"x"});
  // Each sum is two levels (the node and its record): read by recursion up
  // to n = 14, written by recursion up to n = 30.
  for (int n : {10, 13, 14, 15, 25, 30, 31, 32, 33, 34, 40, 70}) {
    CAPTURE(n);
    NumericSeries chain = NumericSeries::add({x, x});
    for (int i = 0; i < n; ++i) chain = NumericSeries::add({chain, x});
    const std::string bytes = binary(chain);
    std::string heads, references;
    for (int i = 0; i <= n; ++i) {
      heads += std::string{bytes[0], '\0'};
      references += std::string{'\0', static_cast<char>(n + 1)};  // a one-byte varint: n + 1 < 128
    }
    CHECK(bytes.substr(0, heads.size()) == heads);
    CHECK(bytes.substr(bytes.size() - references.size()) == references);
    CHECK(read_back<NumericSeries>(bytes) == to_json(chain));
  }
}

TEST_CASE("encoding and decoding stop when the host's interrupt check says so") {
  std::vector<String> strings(100000, String("s"));
  for (size_t i = 0; i < strings.size(); ++i) strings[i] = String(std::to_string(i));
  const List<String> list(strings);
  const std::string bytes = binary(list);
  static int calls = 0;
  set_interrupt_check([]() noexcept { return ++calls < 2; });
  BinaryOutput out;
  CHECK(encode_binary(*Described<List<String>>::value, &list, out) == encoding_stopped);
  CHECK(calls == 2);
  calls = 0;
  List<String> read;
  std::string error = "stale";
  CHECK_FALSE(decode_binary(*Described<List<String>>::value, bytes, 0, &read, error));
  CHECK(error.empty());
  CHECK_FALSE(read);
  CHECK(calls == 2);
  set_interrupt_check(nullptr);
  CHECK(read_back<List<String>>(bytes) == to_json(list));
}

}  // namespace binary_encoding_test
