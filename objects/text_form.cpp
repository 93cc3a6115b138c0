/*
 * Writes a wire value as readable text for repr: records as `(name=value, ...)`, union variants
 * under their tag name unless folded, lists in brackets and maps in braces, with strings quoted
 * and escaped. write_text first tries DirectTextWriter, a recursive writer into a separate buffer
 * for plain ASCII values within a depth and byte budget. Anything it cannot write goes to
 * TextWriter instead, which walks an explicit stack of frames, stops once TextOut is full and
 * shows unknown parts. Both writers ask the interrupt check at each node. repr_text puts the class
 * name before the value and cuts the result to a character count, ending with an ellipsis.
 */
#include "objects/text_form.hpp"

#include <atomic>
#include <charconv>
#include <cmath>
#include <vector>

#include "objects/idle_workspace.hpp"
#include "objects/interrupt.hpp"
#include "objects/json_buffer.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// Code points that must not reach a reader as they are: they move or hide
// text around them.
bool escaped_code_point(uint32_t c) {
  return (c >= 0x80 && c < 0xA0) || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The length of the UTF-8 sequence at `p` and its code point; 0 when the
// bytes are no well-formed sequence.
size_t decode(const unsigned char* p, const unsigned char* end, uint32_t& c) {
  // Bytes left from `p`: a sequence cut short by the end of the text fails its continuation test
  // and yields 0, so nothing past `end` is read.
  const size_t left = static_cast<size_t>(end - p);
  auto continuation = [&](size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
  if (p[0] < 0x80) {
    c = p[0];
    return 1;
  }
  // Lead bytes start at 0xC2, which rules out overlong two-byte forms. For example, C3 A9 gives 3
  // << 6 | 0x29 = 0xE9.
  if (p[0] >= 0xC2 && p[0] < 0xE0 && continuation(1)) {
    c = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    return 2;
  }
  if (p[0] >= 0xE0 && p[0] < 0xF0 && continuation(1) && continuation(2)) {
    c = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    // An overlong three-byte form (below 0x800) or a surrogate gives 0. put_quoted then escapes
    // the lead byte alone, and each continuation byte after it also fails to decode, so each is
    // escaped on its own.
    return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
  }
  if (p[0] >= 0xF0 && p[0] < 0xF5 && continuation(1) && continuation(2) && continuation(3)) {
    c = (p[0] & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
    // Four-byte forms must lie in 0x10000–0x10FFFF; lead bytes from 0xF5 up fall through to 0.
    return c >= 0x10000 && c <= 0x10FFFF ? 4 : 0;
  }
  return 0;
}

// ASCII letters, digits and underscore, not starting with a digit. Such a name is written bare
// after `$`, while any other name, even an empty one, is quoted.
bool plain_identifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!letter) return false;
  }
  return true;
}

}  // namespace

void TextOut::put_quoted(std::string_view text) {
  put('\'');
  auto* p = reinterpret_cast<const unsigned char*>(text.data());
  auto* const end = p + text.size();
  while (p != end && !full()) {
    uint32_t c;
    size_t length = decode(p, end, c);
    if (length == 0) {  // a byte outside any well-formed sequence
      // A byte that starts no well-formed sequence shows as two hex digits; for example, a lone
      // 0xC0 writes `\xc0`.
      const char escape[4] = {'\\', 'x', hex_digits[*p >> 4], hex_digits[*p & 15]};
      put(std::string_view(escape, 4));
      ++p;
      continue;
    }
    if (c == '\\' || c == '\'') {
      const char escape[2] = {'\\', static_cast<char>(c)};
      put(std::string_view(escape, 2));
    } else if (c == '\n') {
      put("\\n");
    } else if (c == '\r') {
      put("\\r");
    } else if (c == '\t') {
      put("\\t");
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      const char escape[4] = {'\\', 'x', hex_digits[c >> 4], hex_digits[c & 15]};
      put(std::string_view(escape, 4));
    } else if (escaped_code_point(c)) {
      const char escape[6] = {
          '\\', 'u', hex_digits[c >> 12], hex_digits[c >> 8 & 15], hex_digits[c >> 4 & 15], hex_digits[c & 15]};
      put(std::string_view(escape, 6));
    } else {
      // Copied as is and counted as one character, however many bytes the code point takes.
      out_.append(reinterpret_cast<const char*>(p), length);
      ++chars_;
    }
    p += length;
  }
  // A full output gets no closing quote; repr_text then trims the text with cut_text.
  if (!full()) put('\'');
}

// `x_1` writes `$x_1`, while `a b` writes `$'a b'` through put_quoted.
void TextOut::put_variable(std::string_view name) {
  put('$');
  if (plain_identifier(name)) {
    put(name);
  } else {
    put_quoted(name);
  }
}

// Non-finite values are written as words; finite ones are formatted by JsonBuffer::write_number,
// the JSON number format.
void TextOut::put_double(double value) {
  if (std::isnan(value)) {
    put("nan");
  } else if (std::isinf(value)) {
    put(value < 0 ? "-inf" : "inf");
  } else {
    char digits[JsonBuffer::longest_number];
    put(std::string_view(digits, static_cast<size_t>(JsonBuffer::write_number(digits, value) - digits)));
  }
}

void TextOut::put_integer(int64_t value) {
  // 24 bytes hold any int64_t in decimal: at most 19 digits and a sign.
  char digits[24];
  put(std::string_view(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
}

// Each entry of type.names has a quote character at both ends; only the name between them is
// returned.
std::string_view tag_name(const TypeDescription& type, uint16_t index) {
  std::string_view quoted = type.names[index];
  return quoted.substr(1, quoted.size() - 2);
}

// The key carries two characters on each side of the name, and only the name is written.
std::string_view field_name(const FieldDescription& field) { return field.key.substr(2, field.key.size() - 4); }

namespace {

// How a value looks once written: variants of one union whose values look
// alike keep their tags.
enum class Appearance : uint8_t { never_folded, number, integer, boolean, string, variable, name, list, map };

Appearance appearance(const TypeDescription& type) {
  switch (type.kind) {
    case ValueKind::Double:
      return Appearance::number;
    case ValueKind::Integer:
    case ValueKind::SafeLong:
      return Appearance::integer;
    case ValueKind::Boolean:
      return Appearance::boolean;
    case ValueKind::String:
      return type.variables == Variables::Name ? Appearance::variable : Appearance::string;
    case ValueKind::Enum:
      return Appearance::name;
    case ValueKind::Record:
      return Appearance::never_folded;
    case ValueKind::Node:
      if (type.tag_kinds) return Appearance::never_folded;  // a union
      // A collection whose empty form is `{}` looks like a map; any other collection looks like a
      // list.
      return type.empty == "{}" ? Appearance::map : Appearance::list;
  }
  return Appearance::never_folded;
}

// The payload type of the variant at `tag`, reached through the node kind that tag_kinds gives it.
const TypeDescription& payload_type(const TypeDescription& type, uint16_t tag) {
  return *node_kinds[type.tag_kinds[tag]]->item;
}

}  // namespace

namespace {

// A variant is written without its tag only when no other variant of its union looks the same, and
// never when its payload is a record or a union. For example, in a union of a double and a string
// payload both variants fold, while with two integer payloads neither does.
bool folded_tag(const TypeDescription& type, uint16_t tag) {
  const Appearance own = appearance(payload_type(type, tag));
  if (own == Appearance::never_folded) return false;
  for (uint16_t other = 0; other < type.name_count; ++other) {
    if (other != tag && appearance(payload_type(type, other)) == own) return false;
  }
  return true;
}

// Each variant's node kind belongs to one tag of one union: the answer is
// kept by kind (0 not known yet, 1 kept, 2 folded).
std::atomic<uint8_t> folded_kinds[UINT16_MAX + 1];

}  // namespace

// The answer depends only on the type and tag, which fix the kind, so threads that race on an
// entry store the same value and relaxed order is enough. A tag beyond the known names is never
// folded.
bool folded(const TypeDescription& type, uint16_t tag) {
  if (tag >= type.name_count) return false;  // an unknown variant
  std::atomic<uint8_t>& known = folded_kinds[type.tag_kinds[tag]];
  uint8_t answer = known.load(std::memory_order_relaxed);
  if (answer == 0) {
    answer = folded_tag(type, tag) ? 2 : 1;
    known.store(answer, std::memory_order_relaxed);
  }
  return answer == 2;
}

namespace {

// One open record, sequence or map on TextWriter's stack. For sequences and maps `base` moves
// forward to the next element, while for records it stays at the record's start.
struct Frame {
  enum Shape : uint8_t { Record, Sequence, Map };

  const char* base;
  const void* description;  // TypeDescription (record, element) or NodeKind (map)
  uint32_t next;
  uint32_t count;
  uint32_t closers;   // `)` to write after this frame closes
  PartsHolder owner;  // the parts that apply to the frame's values, if any
  Shape shape;
  bool wrote_any;
};

// The general writer. Each step writes at most one field, element or entry and its contents up to
// the next frame, so run can check for a full output between steps and stop with `cut`.
class TextWriter {
 public:
  // The vector may come from the idle workspace, so leftover frames are dropped before use.
  TextWriter(TextOut& out, std::vector<Frame>& stack) : out_(out), stack_(stack) { stack_.clear(); }

  TextStatus run(const TypeDescription& type, const void* value, PartsHolder owner) {
    if (!open(&type, static_cast<const char*>(value), 0, owner)) return TextStatus::stopped;
    while (!stack_.empty()) {
      if (out_.full()) return TextStatus::cut;
      if (!step()) return TextStatus::stopped;
    }
    return out_.full() ? TextStatus::cut : TextStatus::complete;
  }

 private:
  // Scalars are written at once. A record, sequence or map writes its opening bracket and pushes a
  // frame, leaving its contents to step. A variant loops in place onto its payload: for a payload
  // that is not a record, `circle(` is written and one closer is added, so a double payload 2
  // gives `circle(2)` once close_variants runs. Returns false only when the interrupt check says
  // stop.
  bool open(const TypeDescription* type, const char* value, uint32_t closers, PartsHolder owner) {
    for (;;) {
      switch (type->kind) {
        case ValueKind::Double:
          out_.put_double(at<double>(value));
          break;
        case ValueKind::Integer:
        case ValueKind::SafeLong:
          out_.put_integer(integer_at(*type, value));
          break;
        case ValueKind::Boolean:
          out_.put(at<bool>(value) ? "true" : "false");
          break;
        case ValueKind::String:
          if (type->variables == Variables::Name) {
            out_.put_variable(at<String>(value).view());
          } else {
            out_.put_quoted(at<String>(value).view());
          }
          break;
        case ValueKind::Enum:
          put_enum(*type, value, owner);
          break;
        case ValueKind::Record:
          out_.put('(');
          stack_.push_back({value, type, 0, type->field_count, closers, owner, Frame::Record, false});
          return true;
        case ValueKind::Node: {
          const NodeHeader* node = at<const Handle>(value).node();
          // A missing node writes the type's text for an empty value, or `?` when the type gives
          // none.
          if (!node) {
            out_.put(type->empty.empty() ? std::string_view("?") : type->empty);
            break;
          }
          if (!poll_.keep_going()) return false;
          const NodeKind& kind = *node_kinds[node->kind];
          const char* start = reinterpret_cast<const char*>(node);
          if (kind.shape == NodeShape::Unknown) {
            put_unknown_variant(node);
            break;
          }
          // Values inside this node look up their unknown parts in the node's own parts.
          owner = parts_of(node);
          if (kind.shape == NodeShape::Variant) {
            if (!folded(*type, node->tag)) {
              out_.put(tag_name(*type, node->tag));
              if (kind.item->kind != ValueKind::Record) {
                out_.put('(');
                ++closers;
              }
            }
            type = kind.item;
            value = start + kind.item_offset;
            continue;
          }
          const uint32_t size = element_count(node);
          if (kind.shape == NodeShape::Sequence) {
            out_.put('[');
            stack_.push_back({start + kind.item_offset, kind.item, 0, size, closers, owner, Frame::Sequence, false});
          } else {
            out_.put('{');
            stack_.push_back({start + kind.item_offset, &kind, 0, size, closers, owner, Frame::Map, false});
          }
          return true;
        }
      }
      // After a scalar, the variants that wrapped it close here; after a frame, close() closes
      // them when the frame is popped.
      close_variants(closers);
      return true;
    }
  }

  bool step() {
    Frame& frame = stack_.back();
    switch (frame.shape) {
      case Frame::Record: {
        auto& record = *static_cast<const TypeDescription*>(frame.description);
        while (frame.next < frame.count) {
          const FieldDescription& field = record.fields[frame.next++];
          if (!present(field, frame.base)) continue;
          if (frame.wrote_any) out_.put(", ");
          frame.wrote_any = true;
          out_.put(field_name(field));
          out_.put('=');
          // frame.next has already moved past this field, so the next step on this frame resumes
          // after it.
          return open(field.type, frame.base + field.offset, 0, frame.owner);
        }
        // After the last field, any unknown fields the parts hold for this record follow, with a
        // comma only if a field was written.
        put_unknown_fields(frame.base, frame.owner, frame.wrote_any);
        return close(')');
      }
      case Frame::Sequence: {
        if (frame.next == frame.count) return close(']');
        auto& element = *static_cast<const TypeDescription*>(frame.description);
        if (frame.next++ > 0) out_.put(", ");
        const char* value = frame.base;
        // `base` moves by the element size so that it points at the next element.
        frame.base += element.size;
        return open(&element, value, 0, frame.owner);
      }
      case Frame::Map: {
        if (frame.next == frame.count) return close('}');
        auto& kind = *static_cast<const NodeKind*>(frame.description);
        if (frame.next++ > 0) out_.put(", ");
        const char* entry = frame.base;
        frame.base += kind.entry_size;
        if (kind.key->kind == ValueKind::String) {
          out_.put_quoted(at<String>(entry).view());
        } else {
          put_enum(*kind.key, entry, frame.owner);
        }
        out_.put(": ");
        return open(kind.item, entry + kind.value_offset, 0, frame.owner);
      }
    }
    return true;
  }

  bool close(char closer) {
    // The closers are read before pop_back, which invalidates the frame.
    const uint32_t closers = stack_.back().closers;
    stack_.pop_back();
    out_.put(closer);
    close_variants(closers);
    return true;
  }

  void close_variants(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) out_.put(')');
  }

  // What this version does not know shows as `unknown(...)` with its JSON.
  void put_enum(const TypeDescription& type, const char* value, PartsHolder owner) {
    const uint16_t index = at<uint16_t>(value);
    // unknown_enum_value marks a value outside the known names; its JSON is found in the owner's
    // parts by the value's address.
    if (index != unknown_enum_value) {
      out_.put(tag_name(type, index));
      return;
    }
    out_.put("unknown(");
    out_.put_quoted(owner.find(value, ExtraKind::EnumValue));
    out_.put(')');
  }

  void put_unknown_variant(const NodeHeader* node) {
    out_.put("unknown(tag=");
    out_.put_quoted(unknown_variant_tag(node));
    out_.put(", json=");
    out_.put_quoted(unknown_variant_text(node));
    out_.put(')');
  }

 public:
  // Public so that write_unknown_fields can use it without any frames.
  void put_unknown_fields(const char* record, PartsHolder owner, bool after_fields) {
    const std::string_view text = owner.find(record, ExtraKind::Fields);
    if (text.empty()) return;
    out_.put(after_fields ? ", unknown=" : "unknown=");
    out_.put_quoted(text);
  }

 private:
  TextOut& out_;
  std::vector<Frame>& stack_;
  InterruptPoll poll_;
};

// A frame vector kept between calls so that its capacity is reused. write_text keeps only vectors
// of at most kept_frames capacity, so the large stack of a deep value is freed.
IdleWorkspace<std::vector<Frame>> idle_stack;
constexpr size_t kept_frames = 4096;

// The direct way: by recursion, at most `deepest` levels deep, with no
// frames, into a buffer of its own, as long as the text is plain ASCII (so
// that its bytes are its code points). It stops at the first node or element
// that starts beyond the budget: `over_budget`, the text so far is longer
// than the budget, as the general way's would be. Anything else (a string to
// escape or beyond ASCII or longer than the budget, an unknown part, a deeper
// value) is `other_form`, written again the general way, which deals with
// all of them; `stopped` is the interrupt check's.
class DirectTextWriter {
 public:
  enum Direct { written, over_budget, stopped, other_form };
  static constexpr unsigned deepest = 64;

  DirectTextWriter(JsonBuffer& out, size_t budget) : out_(out), budget_(budget) {}

  // A null end means stopped_ holds the reason. A text that was finished but is longer than the
  // budget still counts as over_budget.
  Direct write_root(const TypeDescription& type, const void* value) {
    char* const end = write(type, static_cast<const char*>(value), 0, out_.cursor());
    if (!end) return stopped_;
    out_.finish(end);
    return out_.view().size() <= budget_ ? written : over_budget;
  }

 private:
  char* stop(Direct why) {
    stopped_ = why;
    return nullptr;
  }
  // Keeps the text that ends at `out`, longer than the budget.
  char* beyond_budget(char* out) {
    out_.finish(out);
    return stop(over_budget);
  }

  // Returns the position after the text written, or null with stopped_ set. `depth` grows with
  // each record and each node's contents, and from `deepest` on the value goes to the general way.
  char* write(const TypeDescription& type, const char* value, unsigned depth, char* out) {
    switch (type.kind) {
      case ValueKind::Double: {
        const double number = at<double>(value);
        if (std::isnan(number)) return out_.write(out, "nan");
        if (std::isinf(number)) return number < 0 ? out_.write(out, "-inf") : out_.write(out, "inf");
        return out_.write_double(out, number);
      }
      case ValueKind::Integer:
      case ValueKind::SafeLong:
        return out_.write_integer(out, integer_at(type, value));
      case ValueKind::Boolean:
        return out_.write_boolean(out, at<bool>(value));
      case ValueKind::String:
        return write_string(at<String>(value).view(), type.variables == Variables::Name, out);
      case ValueKind::Enum:
        if (at<uint16_t>(value) == unknown_enum_value) return stop(other_form);
        return out_.write(out, tag_name(type, at<uint16_t>(value)));
      case ValueKind::Record:
        if (depth >= deepest) return stop(other_form);
        return write_record(type, value, depth + 1, out);
      case ValueKind::Node:
        return write_node(type, value, depth, out);
    }
    return stop(other_form);
  }

  char* write_record(const TypeDescription& type, const char* base, unsigned depth, char* out) {
    out = out_.write(out, '(');
    bool wrote_any = false;
    for (uint32_t i = 0; i < type.field_count; ++i) {
      const FieldDescription& field = type.fields[i];
      if (!present(field, base)) continue;
      if (wrote_any) out = out_.write(out, ", ");
      wrote_any = true;
      out = out_.write(out_.write(out, field_name(field)), '=');
      // A null result stops the record and is passed up unchanged.
      if (!(out = write(*field.type, base + field.offset, depth, out))) return out;
    }
    return out_.write(out, ')');
  }

  char* write_node(const TypeDescription& type, const char* value, unsigned depth, char* out) {
    const NodeHeader* node = at<const Handle>(value).node();
    if (!node) return out_.write(out, type.empty.empty() ? std::string_view("?") : type.empty);
    // Checked before each node: with a budget of 10 and 12 bytes already written, the 12 bytes are
    // kept and the result is over_budget.
    if (out_.size_at(out) > budget_) return beyond_budget(out);
    if (depth >= deepest) return stop(other_form);
    if (!poll_.keep_going()) return stop(stopped);
    const NodeKind& kind = *node_kinds[node->kind];
    // Extended nodes and unknown variants hold parts that only the general way writes.
    if (kind.extended || kind.shape == NodeShape::Unknown) return stop(other_form);
    const char* item = reinterpret_cast<const char*>(node) + kind.item_offset;
    if (kind.shape == NodeShape::Variant) {
      // A folded payload is written bare; a record payload brings its own parentheses, so it needs
      // no extra pair.
      if (folded(type, node->tag)) return write(*kind.item, item, depth + 1, out);
      out = out_.write(out, tag_name(type, node->tag));
      if (kind.item->kind == ValueKind::Record) return write(*kind.item, item, depth + 1, out);
      out = write(*kind.item, item, depth + 1, out_.write(out, '('));
      return out ? out_.write(out, ')') : out;
    }
    const uint32_t size = element_count(node);
    const bool map = kind.shape == NodeShape::Map;
    out = out_.write(out, map ? '{' : '[');
    for (uint32_t i = 0; i < size; ++i) {
      if (i > 0) out = out_.write(out, ", ");
      // Checked before each element as well, so a long list stops soon after the budget is passed.
      if (out_.size_at(out) > budget_) return beyond_budget(out);
      if (!map) {
        if (!(out = write(*kind.item, item, depth + 1, out))) return out;
        item += kind.item->size;
        continue;
      }
      // A string key is quoted, whatever its type says of variables.
      out = kind.key->kind == ValueKind::String ? write_string(at<String>(item).view(), false, out)
                                                : write(*kind.key, item, depth + 1, out);
      if (!out) return out;
      out = write(*kind.item, item + kind.value_offset, depth + 1, out_.write(out, ": "));
      if (!out) return out;
      item += kind.entry_size;
    }
    return out_.write(out, map ? '}' : ']');
  }

  // A string of printable ASCII but quote and backslash, quoted; a variable
  // name that is a plain identifier, after `$`.
  char* write_string(std::string_view text, bool variable, char* out) {
    // A string longer than the whole budget goes to the general way, which can cut it at a
    // character boundary.
    if (text.size() > budget_) return stop(other_form);
    if (variable) {
      if (!plain_identifier(text)) return stop(other_form);
      return out_.write(out_.write(out, '$'), text);
    }
    for (const char c : text) {
      // Bytes from 0x80 up fail here whether `char` is signed (below 0x20) or unsigned (above
      // 0x7E), so only printable ASCII passes and bytes equal characters.
      if (c < 0x20 || c > 0x7E || c == '\'' || c == '\\') return stop(other_form);
    }
    return out_.write(out_.write(out_.write(out, '\''), text), '\'');
  }

  JsonBuffer& out_;
  const size_t budget_;  // bytes
  InterruptPoll poll_;
  Direct stopped_ = written;
};

}  // namespace

TextStatus write_text(const TypeDescription& type, const void* value, TextOut& out, PartsHolder owner) {
  // The direct way is tried only without root parts and with room left; out.room() serves as its
  // byte budget, which matches characters for ASCII text.
  if (!owner && !out.full()) {
    JsonBuffer text;
    switch (DirectTextWriter(text, out.room()).write_root(type, value)) {
      case DirectTextWriter::written:
        out.put(text.view());
        return TextStatus::complete;
      case DirectTextWriter::over_budget:
        out.put(text.view());
        return TextStatus::cut;
      case DirectTextWriter::stopped:
        return TextStatus::stopped;
      // The direct text is dropped and the value is written again from the start.
      case DirectTextWriter::other_form:
        break;
    }
  }
  std::unique_ptr<std::vector<Frame>> stack = idle_stack.take();
  const TextStatus status = TextWriter(out, *stack).run(type, value, owner);
  if (stack->capacity() <= kept_frames) idle_stack.keep(std::move(stack));
  return status;
}

void write_unknown_fields(const void* record, PartsHolder owner, bool after_fields, TextOut& out) {
  // put_unknown_fields writes only a quoted string and pushes no frame, so an empty vector serves.
  std::vector<Frame> no_frames;
  TextWriter(out, no_frames).put_unknown_fields(static_cast<const char*>(record), owner, after_fields);
}

// Counts code points from `start` by skipping continuation bytes. When the max_chars-th code point
// is reached and more text follows, that code point is replaced by the ellipsis. For example,
// `abcdef` with 4 becomes `abc…`, while a text of exactly 4 characters stays as it is.
void cut_text(std::string& out, size_t start, size_t max_chars) {
  size_t chars = 0;
  for (size_t i = start; i < out.size(); ++i) {
    if ((static_cast<unsigned char>(out[i]) & 0xC0) == 0x80) continue;
    if (++chars == max_chars) {
      // `i` starts the last code point allowed: it gives way to the ellipsis
      // when more follows.
      size_t next = i + 1;
      while (next < out.size() && (static_cast<unsigned char>(out[next]) & 0xC0) == 0x80) ++next;
      if (next < out.size()) {
        out.resize(i);
        out += "\u2026";
      }
      return;
    }
  }
}

bool repr_text(std::string_view class_name, const TypeDescription& type, const void* value, size_t max_chars,
               std::string& out, PartsHolder root_parts) {
  // The class name counts toward max_chars as well, since TextOut starts counting before it.
  const size_t start = out.size();
  out.reserve(start + max_chars + 32);
  TextOut text(out, max_chars);
  text.put(class_name);
  const bool record = type.kind == ValueKind::Record;
  // A record writes its own parentheses; any other value is wrapped here.
  if (!record) text.put('(');
  const TextStatus status = write_text(type, value, text, root_parts);
  // When stopped, `out` keeps whatever was appended so far.
  if (status == TextStatus::stopped) return false;
  if (!record && !text.full()) text.put(')');
  if (text.full()) cut_text(out, start, max_chars);
  return true;
}

}  // namespace wire
