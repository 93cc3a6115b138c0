// A strict JSON tokenizer (RFC 8259) over text held in memory. It reads one
// token at a time on demand, so that a caller can decode straight into its
// own values; it builds nothing itself. A token or a run of whitespace is as
// long as the text: its scan asks the interrupt check now and then, and when
// that says stop, the scan fails with interrupted() set and no error, and
// every later one fails too.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "objects/interrupt.hpp"

namespace wire {

static_assert(std::endian::native == std::endian::little, "the string scan reads bytes in little-endian words");

struct JsonNumber {
  std::string_view text;
  bool integral;  // written without fraction or exponent
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) noexcept
      : start_(text.data()), at_(text.data()), end_(text.data() + text.size()) {}

  // Skips whitespace; the next byte, or 0 at the end of the text.
  char peek() noexcept {
    if (at_ != end_ && static_cast<unsigned char>(*at_) > ' ') return *at_;
    return peek_after_space();
  }
  bool at_end() noexcept { return peek() == 0 && at_ == end_; }
  // Skips whitespace and `c` if it comes next.
  bool skip(char c) noexcept {
    if (peek() != c) return false;
    ++at_;
    return true;
  }

  // These read a token that begins at the next byte; on malformed text they
  // return false and error() says why and where.
  //
  // A string's content, unescaped. The view points into the text when the
  // string holds no escape, else into a buffer reused by the next string.
  bool read_string(std::string_view& out) {
    const char* p = at_ + 1;  // after the quote
    for (;;) {
      if (!poll_.keep_going()) return stop();
      if (end_ - p >= 8) {
        uint64_t word;
        __builtin_memcpy(&word, p, 8);
        const uint64_t special = special_bytes(word);
        if (!special) {
          p += 8;
          continue;
        }
        p += __builtin_ctzll(special) / 8;
      } else {
        while (p != end_ && !special_byte(static_cast<unsigned char>(*p))) ++p;  // fewer than 8
        if (p == end_) return unterminated();
      }
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"') {
        out = std::string_view(at_ + 1, p - at_ - 1);
        at_ = p + 1;
        return true;
      }
      if (c == '\\') return read_escaped_string(out, p);
      if (c < 0x20) return control_character(p);
      p = skip_utf8(p);
      if (!p) return false;
    }
  }
  bool read_number(JsonNumber& out) noexcept;
  // `null`, `true` or `false`, whichever `word` is.
  bool read_word(std::string_view word) noexcept {
    if (static_cast<size_t>(end_ - at_) >= word.size() && std::string_view(at_, word.size()) == word) {
      at_ += word.size();
      return true;
    }
    return fail_word(word);
  }

  // The text from the cursor on, without skipping whitespace, and a step
  // over the first `bytes` of it, for a caller that matches known bytes.
  std::string_view rest() const noexcept { return std::string_view(at_, end_ - at_); }
  void advance(size_t bytes) noexcept { at_ += bytes; }
  std::string_view text() const noexcept { return std::string_view(start_, end_ - start_); }
  // The cursor as an offset into the text, and a return to one.
  size_t offset() const noexcept { return static_cast<size_t>(at_ - start_); }
  void seek(size_t offset) noexcept { at_ = start_ + offset; }
  // How many bytes from `from` bytes after the cursor on are neither a
  // quote, a backslash, a control byte nor outside ASCII, counted up to
  // `limit` (more than `limit` when there are more).
  size_t plain_bytes(size_t from, size_t limit) const noexcept {
    const char* p = at_ + from;
    const char* stop = static_cast<size_t>(end_ - p) > limit + 8 ? p + limit + 8 : end_;
    for (; stop - p >= 8; p += 8) {
      uint64_t word;
      __builtin_memcpy(&word, p, 8);
      if (const uint64_t special = special_bytes(word)) return p + __builtin_ctzll(special) / 8 - at_ - from;
    }
    while (p != stop && !special_byte(static_cast<unsigned char>(*p))) ++p;
    return p - at_ - from;
  }

  // Records a syntax error at the next byte: "expected X, got Y".
  [[gnu::cold]] bool expected(std::string_view what);
  // The message of the last error; empty when the interrupt check stopped
  // the reader.
  const std::string& error() const noexcept { return error_; }
  bool interrupted() const noexcept { return interrupted_; }

 private:
  // Flags (in its high bit) each of the 8 bytes (in memory order, little
  // endian) that is a quote, a backslash, a control byte or not ASCII; bytes
  // after the first flagged one may be flagged wrongly.
  static uint64_t special_bytes(uint64_t word) noexcept {
    constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    auto zero_byte = [](uint64_t v) { return (v - ones) & ~v & highs; };
    return zero_byte(word ^ (ones * '"')) | zero_byte(word ^ (ones * '\\')) | ((word - ones * 0x20) & ~word & highs) |
           (word & highs);
  }

  static bool special_byte(unsigned char c) noexcept { return c == '"' || c == '\\' || c < 0x20 || c >= 0x80; }

  char peek_after_space() noexcept;
  // Steps over one UTF-8 sequence beginning with a byte >= 0x80; null if invalid.
  const char* skip_utf8(const char* p);
  bool read_escaped_string(std::string_view& out, const char* p);
  [[gnu::cold]] bool unterminated();
  [[gnu::cold]] bool control_character(const char* p);
  [[gnu::cold]] bool fail_word(std::string_view word);
  [[gnu::cold]] bool fail_at(const char* p, std::string message);
  // "line L, column C (byte offset B)" of `p`; empty when interrupted.
  std::string position(const char* p);
  [[gnu::cold]] bool stop() noexcept {
    interrupted_ = true;
    error_.clear();
    return false;
  }

  const char* start_;
  const char* at_;
  const char* end_;
  std::string unescaped_;
  std::string error_;
  InterruptPoll poll_;
  bool interrupted_ = false;
};

}  // namespace wire
