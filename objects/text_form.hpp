// The compact functional text of a wire value, for people to read: each
// union variant as its tag with the record it holds (`gt(threshold=10.0)`),
// a variant whose tag is the only one of its union holding that kind of
// value folded away to the value itself (a literal shows as `2.0`, a
// variable as `$speed`), strings quoted and escaped. Derived from the type
// descriptions alone, written by recursion only to a fixed depth, and
// stopped as soon as the text is longer than asked for, so its cost follows
// its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "objects/type_description.hpp"
#include "objects/unknown_parts.hpp"

namespace wire {

// Text appended to a string, counting code points against a budget.
class TextOut {
 public:
  TextOut(std::string& out, size_t budget) : out_(out), budget_(budget) {}

  // Whether more than the budget has been written.
  bool full() const noexcept { return chars_ > budget_; }
  size_t chars() const noexcept { return chars_; }
  // How many more code points the budget allows.
  size_t room() const noexcept { return full() ? 0 : budget_ - chars_; }
  std::string& text() noexcept { return out_; }
  void set_budget(size_t budget) noexcept { budget_ = budget; }

  void put(char c) {
    out_ += c;
    ++chars_;
  }
  // ASCII text.
  void put(std::string_view text) {
    out_ += text;
    chars_ += text.size();
  }
  // UTF-8 text that needs no escaping.
  void put_utf8(std::string_view text) {
    out_ += text;
    for (char c : text) chars_ += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  // Quoted with single quotes; backslashes, quotes, every control, line or
  // paragraph separator, bidirectional and invisible formatting character
  // escaped. Stops early once the budget is spent.
  void put_quoted(std::string_view text);
  // A name of a context variable: `$name`, or `$'...'` unless it is a plain
  // ASCII identifier.
  void put_variable(std::string_view name);
  // As the JSON writer writes it, but `nan`, `inf` and `-inf`.
  void put_double(double value);
  void put_integer(int64_t value);

 private:
  std::string& out_;
  size_t budget_;
  size_t chars_ = 0;
};

// Whether the variant `tag` of the union `type` is written as its value
// alone: its payload is no record and no union, and no other tag of the
// union holds a value of the same appearance.
bool folded(const TypeDescription& type, uint16_t tag);

// A tag, enum value or field name without its JSON quoting.
std::string_view tag_name(const TypeDescription& type, uint16_t index);
std::string_view field_name(const FieldDescription& field);

enum class TextStatus : uint8_t { complete, cut, stopped };

// Appends the text of the value of `type` at `value`; `cut` once the budget
// is spent, `stopped` when the interrupt check asked to stop. `owner` holds
// the parts of the value when an extended node or the root record holds it
// (unknown_parts.hpp): what this version does not know shows as
// `unknown(...)` with its JSON.
TextStatus write_text(const TypeDescription& type, const void* value, TextOut& out, PartsHolder owner = {});

// `unknown='...'` for the unknown fields of the record at `record` held by
// `owner` (`, unknown=...` after other fields); nothing when it has none.
void write_unknown_fields(const void* record, PartsHolder owner, bool after_fields, TextOut& out);

// `Name(text)` (a record: `Name(field=...)`) of at most `max_chars` code
// points, the last of them `…` when the text is cut. Appends to `out`;
// false when the interrupt check asked to stop.
bool repr_text(std::string_view class_name, const TypeDescription& type, const void* value, size_t max_chars,
               std::string& out, PartsHolder root_parts = {});

// Cuts `out` to `max_chars` code points counted from byte `start`, the last
// of them `…`, when it is longer.
void cut_text(std::string& out, size_t start, size_t max_chars);

}  // namespace wire
