// What the C++ tests share: a table of encodings and the JSON each must give.
#pragma once

#include <doctest/doctest.h>

#include <initializer_list>
#include <string>

namespace test {

// An encoding, and the JSON it must be.
struct JsonCase {
  std::string json;
  std::string expected;
};

// Checks every case of a table; doctest shows both texts of each that fails.
inline void check_all(std::initializer_list<JsonCase> cases) {
  for (const JsonCase& c : cases) CHECK(c.json == c.expected);
}

// The JSON of a union value: {"type":TAG,TAG:PAYLOAD}.
inline std::string tagged(const std::string& tag, const std::string& payload) {
  return R"({"type":")" + tag + R"(",")" + tag + R"(":)" + payload + "}";
}

}  // namespace test
