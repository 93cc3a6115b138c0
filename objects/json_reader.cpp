/*
 * Implements the out-of-line parts of JsonReader: whitespace skipping, UTF-8 checking, strings
 * with escapes, numbers, and error messages with their position. The inline read_string in the
 * header scans a string until its first backslash, then hands over to read_escaped_string, which
 * copies what was already scanned into the reusable unescaped_ buffer and goes on unescaping. Both
 * string paths step over non-ASCII bytes with skip_utf8. Every syntax error goes through fail_at,
 * which moves the cursor to the fault and builds the message. Long scans poll the interrupt check,
 * and once it says stop, stop() sets interrupted_ and fail_at keeps error_ empty.
 */
#include "objects/json_reader.hpp"

#include <cstdio>

namespace wire {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A byte of the form 10xxxxxx; position skips these, so a multi-byte character counts as one
// column.
bool is_continuation(const char* p) { return (static_cast<unsigned char>(*p) & 0xC0) == 0x80; }

// Gives -1 for a non-hex byte, which read_hex treats as a malformed escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Callers pass at most U+10FFFF and never a lone surrogate. For example, U+00E9 takes the two-byte
// branch: 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// How a byte reads in a message: the character, or its code.
std::string describe_byte(const char* p, const char* end) {
  if (p == end) return "end of text";
  unsigned char c = static_cast<unsigned char>(*p);
  char text[16];
  // Printable ASCII other than space is quoted as itself. Space, control bytes and bytes from 0x7F
  // up are shown in hex, and "byte 0xFF" fits the 16-byte buffer.
  if (c > 0x20 && c < 0x7F) {
    std::snprintf(text, sizeof text, "`%c`", c);
  } else {
    std::snprintf(text, sizeof text, "byte 0x%02X", c);
  }
  return text;
}

}  // namespace

char JsonReader::peek_after_space() noexcept {
  if (interrupted_) return 0;  // the cursor stays on the whitespace: whatever comes next fails
  while (at_ != end_) {
    char c = *at_;
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return c;
    // The poll runs per whitespace byte, so a huge run of blanks can be interrupted; stop()'s
    // false converts to the char 0.
    if (!poll_.keep_going()) return stop();
    ++at_;
  }
  return 0;
}

const char* JsonReader::skip_utf8(const char* p) {
  const unsigned char c = static_cast<unsigned char>(*p);
  // The lead byte gives the length and the range of the second byte, which
  // excludes overlong forms, surrogates and code points above U+10FFFF.
  int length;
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0, 0xC1 and 0xF5 and above are rejected outright. 0xE0 needs a second byte of at least
  // 0xA0, so nothing below U+0800 passes, and 0xED needs one of at most 0x9F, which keeps out
  // U+D800 to U+DFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    fail_at(p, "invalid UTF-8 " + describe_byte(p, end_));
    return nullptr;
  }
  // The length is checked before p[1] or later bytes are read.
  if (end_ - p < length) {
    fail_at(p, "truncated UTF-8 sequence");
    return nullptr;
  }
  const unsigned char second = static_cast<unsigned char>(p[1]);
  bool valid = second >= low && second <= high;
  for (int i = 2; i < length; ++i) valid = valid && is_continuation(p + i);
  if (!valid) {
    fail_at(p, "invalid UTF-8 sequence");
    return nullptr;
  }
  return p + length;
}

bool JsonReader::read_escaped_string(std::string_view& out, const char* p) {
  // read_string has already scanned and validated the bytes up to the first backslash, so they are
  // copied without a second scan.
  unescaped_.assign(at_ + 1, p);
  for (;;) {
    const char* run = p;
    while (p != end_ && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) {
      if (!poll_.keep_going()) return stop();
      if (static_cast<unsigned char>(*p) >= 0x80) {
        p = skip_utf8(p);
        if (!p) return false;
      } else {
        ++p;
      }
    }
    unescaped_.append(run, p);
    if (p == end_) return unterminated();
    if (*p == '"') break;
    if (*p != '\\') return control_character(p);
    if (!poll_.keep_going()) return stop();
    const char* escape = p;
    // Fewer than two bytes left means the backslash is the last byte of the text.
    if (end_ - p < 2) return unterminated();
    switch (p[1]) {
      case '"':
        unescaped_ += '"';
        break;
      case '\\':
        unescaped_ += '\\';
        break;
      case '/':
        unescaped_ += '/';
        break;
      case 'b':
        unescaped_ += '\b';
        break;
      case 'f':
        unescaped_ += '\f';
        break;
      case 'n':
        unescaped_ += '\n';
        break;
      case 'r':
        unescaped_ += '\r';
        break;
      case 't':
        unescaped_ += '\t';
        break;
      case 'u': {
        auto read_hex = [&](const char* q, uint32_t& code) {
          if (end_ - q < 6 || q[0] != '\\' || q[1] != 'u') return false;
          code = 0;
          for (int i = 2; i < 6; ++i) {
            int digit = hex_value(q[i]);
            if (digit < 0) return false;
            code = code << 4 | digit;
          }
          return true;
        };
        uint32_t code;
        if (!read_hex(p, code)) return fail_at(escape, "invalid \\u escape");
        if (code >= 0xDC00 && code <= 0xDFFF) {
          return fail_at(escape, "lone surrogate `" + std::string(escape, 6) + "`");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
          uint32_t low;
          if (!read_hex(p + 6, low) || low < 0xDC00 || low > 0xDFFF) {
            return fail_at(escape, "lone surrogate `" + std::string(escape, 6) + "`");
          }
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          p += 6;
        }
        append_utf8(unescaped_, code);
        p += 4;
        break;
      }
      default:
        return fail_at(escape, "invalid escape `\\" + std::string(1, p[1]) + "`");
    }
    p += 2;
  }
  // out views unescaped_, so it stays valid only until the next string with an escape.
  out = unescaped_;
  at_ = p + 1;
  return true;
}

bool JsonReader::read_number(JsonNumber& out) noexcept {
  const char* p = at_;
  bool integral = true;
  if (p != end_ && *p == '-') ++p;
  if (p == end_ || !is_digit(*p)) {
    at_ = p;
    return expected("a digit");
  }
  auto digits = [&] {
    for (; p != end_ && is_digit(*p); ++p) {
      if (!poll_.keep_going()) return false;
    }
    return true;
  };
  // A leading zero stands alone: in "012" only "0" is read, and the "1" is left for the caller to
  // reject.
  if (*p == '0') {
    ++p;
  } else if (!digits()) {
    return stop();
  }
  if (p != end_ && *p == '.') {
    integral = false;
    ++p;
    if (p == end_ || !is_digit(*p)) {
      at_ = p;
      return expected("a digit");
    }
    if (!digits()) return stop();
  }
  if (p != end_ && (*p == 'e' || *p == 'E')) {
    integral = false;
    ++p;
    if (p != end_ && (*p == '+' || *p == '-')) ++p;
    if (p == end_ || !is_digit(*p)) {
      at_ = p;
      return expected("a digit");
    }
    if (!digits()) return stop();
  }
  // The token's text keeps its sign; integral is false once a fraction or an exponent was seen.
  out = {std::string_view(at_, p - at_), integral};
  at_ = p;
  return true;
}

bool JsonReader::expected(std::string_view what) {
  return fail_at(at_, "expected " + std::string(what) + ", got " + describe_byte(at_, end_));
}

bool JsonReader::unterminated() { return fail_at(end_, "unterminated string"); }

bool JsonReader::control_character(const char* p) {
  return fail_at(p, "control character " + describe_byte(p, end_) + " in a string");
}

bool JsonReader::fail_word(std::string_view word) {
  const char* p = at_;
  // The cursor moves past the bytes that do match, so an input of "nul" reports end of text just
  // after the "l".
  for (char c : word) {
    if (p == end_ || *p != c) break;
    ++p;
  }
  at_ = p;
  return expected("`" + std::string(word) + "`");
}

bool JsonReader::fail_at(const char* p, std::string message) {
  if (interrupted_) return false;
  at_ = p;
  std::string where = position(p);
  // position() may itself be interrupted on a long text, and then no message is kept.
  if (interrupted_) return false;
  error_ = "Invalid JSON: " + message + " - at " + where;
  return false;
}

std::string JsonReader::position(const char* at) {
  size_t line = 1, column = 1;
  // The walk runs from the start of the text, polling per byte, because an error can lie far into
  // a large input.
  for (const char* p = start_; p != at; ++p) {
    if (!poll_.keep_going()) {
      stop();
      return {};
    }
    if (*p == '\n') {
      ++line;
      column = 1;
    } else if (!is_continuation(p)) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte offset " +
         std::to_string(at - start_) + ")";
}

}  // namespace wire
