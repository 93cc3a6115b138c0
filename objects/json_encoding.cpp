#include "objects/json_encoding.hpp"

#include <memory>
#include <optional>
#include <vector>

#include "objects/encoded_size.hpp"
#include "objects/idle_workspace.hpp"
#include "objects/interrupt.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

const TypeDescription double_type{ValueKind::Double, sizeof(double)};
const TypeDescription integer_type{ValueKind::Integer, sizeof(int32_t)};
const TypeDescription safe_long_type{ValueKind::SafeLong, sizeof(int64_t)};
const TypeDescription boolean_type{ValueKind::Boolean, sizeof(bool)};
const TypeDescription string_type{ValueKind::String, sizeof(String)};

namespace {

// The encoder keeps the open records, sequences and maps on a heap stack, so
// the depth of a tree never reaches the C stack.
struct Frame {
  enum Shape : uint8_t { Record, Sequence, Map };

  const char* base;         // the record, or the first element or entry
  const void* description;  // TypeDescription (record, element) or NodeKind (map)
  uint32_t next;            // the next field, element or entry
  uint32_t count;           // fields, elements or entries in all
  uint32_t closers;         // union frames to close after this one
  Shape shape;
  bool wrote_any;
};

class Encoder {
 public:
  Encoder(JsonBuffer& out, std::vector<Frame>& stack) : out_(out), stack_(stack) { stack_.clear(); }

  // Whether the value written held an unknown part.
  bool wrote_unknown() const noexcept { return wrote_unknown_; }

  // The general way, with frames.
  std::string_view run(const TypeDescription& type, const void* value, PartsHolder root_parts) {
    root_type_ = &type;
    root_ = value;
    if (root_parts) [[unlikely]] {
      wrote_unknown_ = true;
      extended_.enter_root(root_parts, value, type.size);
    }
    if (!open(&type, value, 0)) return error_;
    while (!stack_.empty()) {
      if (!step()) return error_;
    }
    return {};
  }

 private:
  // Writes a value, or opens it as a frame; `closers` union frames close
  // right after it.
  bool open(const TypeDescription* type, const void* value, uint32_t closers) {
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
          out_.put_boolean(at<bool>(value));
          break;
        case ValueKind::String:
          if (!put_string(at<String>(value).view())) return false;
          break;
        case ValueKind::Enum:
          if (at<uint16_t>(value) == unknown_enum_value) [[unlikely]] {
            if (!put_unknown_enum(value)) return false;
            break;
          }
          out_.put(type->names[at<uint16_t>(value)]);
          break;
        case ValueKind::Record:
          out_.put('{');
          push({static_cast<const char*>(value), type, 0, type->field_count, closers, Frame::Record, false});
          return true;
        case ValueKind::Node: {
          const NodeHeader* node = at<const Handle>(value).node();
          if (!node) {
            if (type->empty.empty()) return fail("a required value is missing");
            out_.put(type->empty);
            break;
          }
          if (!checkpoint()) return false;
          const NodeKind& kind = *node_kinds[node->kind];
          const char* start = reinterpret_cast<const char*>(node);
          if (kind.extended || kind.shape == NodeShape::Unknown) [[unlikely]] {
            wrote_unknown_ = true;
            if (kind.shape == NodeShape::Unknown) {
              out_.put(unknown_variant_text(node));
              break;
            }
            extended_.enter_node(stack_.size(), node);
          }
          if (kind.shape == NodeShape::Variant) {
            out_.put(kind.prefix);
            type = kind.item;
            value = start + kind.item_offset;
            ++closers;
            continue;
          }
          uint32_t size = element_count(node);
          if (kind.shape == NodeShape::Sequence) {
            out_.put('[');
            push({start + kind.item_offset, kind.item, 0, size, closers, Frame::Sequence, false});
          } else {
            out_.put('{');
            push({start + kind.item_offset, &kind, 0, size, closers, Frame::Map, false});
          }
          return true;
        }
      }
      close_unions(closers);
      if (!extended_.empty()) [[unlikely]]
        extended_.leave(stack_.size());
      return true;
    }
  }

  // Writes the next entry of the innermost frame, or closes it.
  bool step() {
    Frame& frame = stack_.back();
    switch (frame.shape) {
      case Frame::Record: {
        auto& record = *static_cast<const TypeDescription*>(frame.description);
        while (frame.next < frame.count) {
          const FieldDescription& field = record.fields[frame.next++];
          if (!present(field, frame.base)) continue;
          out_.put(frame.wrote_any ? field.key : field.key.substr(1));
          frame.wrote_any = true;
          return open(field.type, frame.base + field.offset, 0);
        }
        if (!extended_.empty()) [[unlikely]]
          put_unknown_fields(frame);
        return close('}');
      }
      case Frame::Sequence: {
        if (frame.next == frame.count) return close(']');
        if (!checkpoint()) return false;
        auto& element = *static_cast<const TypeDescription*>(frame.description);
        if (frame.next++ > 0) out_.put(',');
        const char* value = frame.base;
        frame.base += element.size;
        return open(&element, value, 0);
      }
      case Frame::Map: {
        if (frame.next == frame.count) return close('}');
        if (!checkpoint()) return false;
        auto& kind = *static_cast<const NodeKind*>(frame.description);
        if (frame.next++ > 0) out_.put(',');
        const char* entry = frame.base;
        frame.base += kind.entry_size;
        if (kind.key->kind == ValueKind::String) {
          if (!put_string(at<String>(entry).view())) return false;
        } else if (at<uint16_t>(entry) == unknown_enum_value) [[unlikely]] {
          if (!put_unknown_enum(entry)) return false;
        } else {
          out_.put(kind.key->names[at<uint16_t>(entry)]);
        }
        out_.put(':');
        return open(kind.item, entry + kind.value_offset, 0);
      }
    }
    return fail("unknown frame");
  }

  void push(const Frame& frame) { stack_.push_back(frame); }

 public:
  // -- the direct way -------------------------------------------------------

  // Writes a value by recursion, at most `deepest` levels deep, with no
  // frames: the common case. A value deeper than that, or one with an
  // unknown part or a missing required value, is `other_form`: the caller
  // drops what was written and writes it all again the general way, which
  // deals with those. On `failed`, error() says why.
  //
  // The text is written at a cursor passed from call to call and returned
  // (JsonBuffer::cursor() says why); a null cursor is a stop, which
  // `stopped_` tells.
  enum Direct { written, failed, other_form };
  static constexpr unsigned deepest = 64;

  Direct write_root(const TypeDescription& type, const void* value) {
    root_type_ = &type;
    root_ = value;
    char* const end = write(type, value, 0, out_.cursor());
    if (!end) return stopped_;
    out_.finish(end);
    return written;
  }
  std::string_view error() const noexcept { return error_; }

 private:
  char* stop(Direct why) {
    stopped_ = why;
    return nullptr;
  }

  // Scalars are written inline, records and nodes (the last kinds) by a call.
  static_assert(ValueKind::Record > ValueKind::Enum && ValueKind::Node > ValueKind::Record);
  [[gnu::always_inline]] char* write(const TypeDescription& type, const void* value, unsigned depth, char* out) {
    if (type.kind >= ValueKind::Record) return write_composite(type, value, depth, out);
    return write_scalar(type, value, out);
  }

  [[gnu::always_inline]] char* write_scalar(const TypeDescription& type, const void* value, char* out) {
    switch (type.kind) {
      case ValueKind::Double:
        return out_.write_double(out, at<double>(value));
      case ValueKind::Integer:
      case ValueKind::SafeLong:
        return out_.write_integer(out, integer_at(type, value));
      case ValueKind::Boolean:
        return out_.write_boolean(out, at<bool>(value));
      case ValueKind::String:
        return write_string(at<String>(value).view(), out);
      case ValueKind::Enum:
        if (at<uint16_t>(value) == unknown_enum_value) return stop(other_form);
        return out_.write(out, type.names[at<uint16_t>(value)]);
      default:
        return stop(other_form);
    }
  }

  char* write_composite(const TypeDescription& type, const void* value, unsigned depth, char* out) {
    switch (type.kind) {
      case ValueKind::Record:
        if (depth >= deepest) return stop(other_form);
        out = write_fields(type, static_cast<const char*>(value), depth + 1, out_.write(out, '{'));
        return out ? out_.write(out, '}') : out;
      case ValueKind::Node: {
        const NodeHeader* node = at<const Handle>(value).node();
        if (!node) {
          if (type.empty.empty()) return stop(other_form);
          return out_.write(out, type.empty);
        }
        if (depth >= deepest) return stop(other_form);
        if (!checkpoint_at(out)) return stop(failed);
        const NodeKind& kind = *node_kinds[node->kind];
        if (kind.extended || kind.shape == NodeShape::Unknown) return stop(other_form);
        const char* start = reinterpret_cast<const char*>(node);
        if (kind.shape == NodeShape::Variant) {
          if (kind.item->kind == ValueKind::Record) {
            // The payload's fields are written here, a level deeper, as its
            // own call would.
            if (depth + 1 >= deepest) return stop(other_form);
            out = write_payload(kind, start + kind.item_offset, depth + 2, out);
            return out ? out_.write(out, "}}") : out;
          }
          out = write(*kind.item, start + kind.item_offset, depth + 1, out_.write(out, kind.prefix));
          return out ? out_.write(out, '}') : out;
        }
        const uint32_t size = element_count(node);
        const char* item = start + kind.item_offset;
        if (kind.shape == NodeShape::Sequence) {
          out = out_.write(out, '[');
          for (uint32_t i = 0; i < size; ++i, item += kind.item->size) {
            if (!checkpoint_at(out)) return stop(failed);
            if (i > 0) out = out_.write(out, ',');
            if (!(out = write(*kind.item, item, depth + 1, out))) return out;
          }
          return out_.write(out, ']');
        }
        out = out_.write(out, '{');
        for (uint32_t i = 0; i < size; ++i, item += kind.entry_size) {
          if (!checkpoint_at(out)) return stop(failed);
          if (i > 0) out = out_.write(out, ',');
          if (kind.key->kind == ValueKind::String) {
            if (!(out = write_string(at<String>(item).view(), out))) return out;
          } else {
            if (at<uint16_t>(item) == unknown_enum_value) return stop(other_form);
            out = out_.write(out, kind.key->names[at<uint16_t>(item)]);
          }
          out = out_.write(out, ':');
          if (!(out = write(*kind.item, item + kind.value_offset, depth + 1, out))) return out;
        }
        return out_.write(out, '}');
      }
      default:
        return stop(other_form);
    }
  }

  // A variant's prefix and its record payload but for the closing brace: a
  // required first field is written after the kind's opening, which holds
  // the prefix, the brace and the field's key at once.
  [[gnu::always_inline]] char* write_payload(const NodeKind& kind, const char* payload, unsigned depth, char* out) {
    const TypeDescription& record = *kind.item;
    if (kind.opening.empty())
      return write_fields(record, payload, depth, out_.write(out_.write(out, kind.prefix), '{'));
    const FieldDescription& first = record.fields[0];
    out = write(*first.type, payload + first.offset, depth, out_.write(out, kind.opening));
    return out ? write_fields(record, payload, depth, out, 1) : out;
  }

  // The present fields of a record from field `first` on, after `first`
  // written ones; the caller opens and closes the record.
  [[gnu::always_inline]] char* write_fields(const TypeDescription& type, const char* base, unsigned depth, char* out,
                                            uint32_t first = 0) {
    bool wrote_any = first > 0;
    for (uint32_t i = first; i < type.field_count; ++i) {
      const FieldDescription& field = type.fields[i];
      if (!present(field, base)) continue;
      out = out_.write(out, wrote_any ? field.key : field.key.substr(1));
      wrote_any = true;
      if (!(out = write(*field.type, base + field.offset, depth, out))) return out;
    }
    return out;
  }

  char* write_string(std::string_view text, char* out) {
    if (text.size() > string_part) [[unlikely]] {
      out_.finish(out);
      if (!put_string(text)) return stop(failed);
      return out_.cursor();
    }
    return out_.write(out_.write_escaped(out_.write(out, '"'), text), '"');
  }

  // A long string is written a part at a time, each part a checkpoint that
  // counts a step per kilobyte.
  static constexpr size_t string_part = size_t{1} << 16;
  bool put_string(std::string_view text) {
    if (text.size() <= string_part) {
      out_.put_string(text);
      return true;
    }
    out_.put('"');
    for (size_t at = 0; at < text.size(); at += string_part) {
      if (!checkpoint(string_part >> 10)) return false;
      out_.put_escaped(text.substr(at, string_part));
    }
    out_.put('"');
    return true;
  }

  // Every node entered and every element of a sequence or a map (the
  // strings of a set among them) counts towards the interrupt check and the
  // measure of the whole text.
  // The direct way's text ends at `out`.
  bool checkpoint_at(const char* out, uint32_t steps = 1) {
    if (!poll_.keep_going(steps)) return fail(encoding_stopped);
    return out_.size_at(out) <= measured_beyond || measured_ || fits();
  }
  bool checkpoint(uint32_t steps = 1) { return checkpoint_at(out_.cursor(), steps); }

  bool close(char closer) {
    uint32_t closers = stack_.back().closers;
    stack_.pop_back();
    out_.put(closer);
    close_unions(closers);
    if (!extended_.empty()) [[unlikely]]
      extended_.leave(stack_.size());
    return true;
  }

  bool put_unknown_enum(const void* value) {
    const std::string_view text = extended_.find(value, ExtraKind::EnumValue);
    if (text.empty()) return fail("an unknown enum value has lost its name");
    out_.put(text);
    return true;
  }

  // Writes the unknown fields of a record after its known ones.
  void put_unknown_fields(const Frame& frame) {
    std::string_view text = extended_.find(frame.base, ExtraKind::Fields);
    if (text.empty()) return;
    out_.put(frame.wrote_any ? text : text.substr(1));
  }

  void close_unions(uint32_t count) {
    if (count) out_.put_repeated('}', count);
  }

  bool fail(std::string_view error) {
    error_ = error;
    return false;
  }

  // Whether the whole text can be made, measured once the text has grown
  // beyond what ordinary trees write.
  static constexpr size_t measured_beyond = size_t{64} << 20;

  bool fits() {
    measured_ = true;
    std::optional<uint64_t> size = encoded_size_at_least(*root_type_, root_);
    if (!size) return fail(encoding_stopped);
    if (*size > largest_encoding()) return fail(encoding_too_large);
    return true;
  }

  JsonBuffer& out_;
  std::vector<Frame>& stack_;
  OpenParts extended_;
  bool wrote_unknown_ = false;
  std::string_view error_;
  const TypeDescription* root_type_ = nullptr;
  const void* root_ = nullptr;
  InterruptPoll poll_;
  bool measured_ = false;
  Direct stopped_ = written;
};

}  // namespace

namespace {

IdleWorkspace<std::vector<Frame>> idle_stack;
constexpr size_t kept_frames = 4096;

}  // namespace

std::string_view encode_json(const TypeDescription& type, const void* value, JsonBuffer& out, bool* wrote_unknown,
                             const ExtraParts* root_parts) {
  const PartsHolder parts = parts_of_record(value, root_parts);
  if (!parts) {
    // The direct way needs no frame stack.
    std::vector<Frame> no_frames;
    Encoder direct(out, no_frames);
    const size_t start = out.view().size();
    const Encoder::Direct result = direct.write_root(type, value);
    if (result != Encoder::other_form) {
      if (wrote_unknown) *wrote_unknown = false;
      return result == Encoder::written ? std::string_view() : direct.error();
    }
    out.truncate(start);
  }
  std::unique_ptr<std::vector<Frame>> stack = idle_stack.take();
  if (stack->capacity() < 32) stack->reserve(32);
  Encoder encoder(out, *stack);
  std::string_view error = encoder.run(type, value, parts);
  if (wrote_unknown) *wrote_unknown = encoder.wrote_unknown();
  if (stack->capacity() <= kept_frames) {
    stack->clear();
    idle_stack.keep(std::move(stack));
  }
  return error;
}

}  // namespace wire
