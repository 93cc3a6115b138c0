#include "objects/json_encoding.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "objects/collections.hpp"
#include "objects/interrupt.hpp"
#include "objects/string.hpp"

namespace wire {

const TypeDescription double_type{ValueKind::Double, sizeof(double)};
const TypeDescription integer_type{ValueKind::Integer, sizeof(int32_t)};
const TypeDescription safe_long_type{ValueKind::SafeLong, sizeof(int64_t)};
const TypeDescription boolean_type{ValueKind::Boolean, sizeof(bool)};
const TypeDescription string_type{ValueKind::String, sizeof(String)};

namespace {

template <class T>
const T& at(const void* base, size_t offset = 0) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(base) + offset);
}

bool present(const FieldDescription& field, const char* record) {
  switch (field.presence) {
    case Presence::Required: return true;
    case Presence::Optional:
    case Presence::OptionalCollection: return at<bool>(record, field.presence_offset);
    case Presence::Collection: {
      const NodeHeader* node = at<const Handle>(record, field.offset).node();
      return node && reinterpret_cast<const SequenceNode<char>*>(node)->size > 0;
    }
  }
  return false;
}

uint32_t element_count(const NodeHeader* node) { return reinterpret_cast<const SequenceNode<char>*>(node)->size; }

// The least number of bytes of the JSON text of a value, saturating. Each
// distinct node is measured once and its size reused wherever it is shared,
// so a tree that stands for more text than any memory holds is measured at
// the cost of its own size. Nodes are measured children first from a heap
// stack, so no depth reaches the C stack.
class EncodedSize {
 public:
  // Nullopt when the interrupt check asked to stop.
  std::optional<uint64_t> of(const TypeDescription& type, const void* value) {
    for (;;) {
      uint64_t size = value_size(&type, value);
      if (unmeasured_.empty()) return size;
      while (!unmeasured_.empty()) {
        if (!poll_.keep_going()) return std::nullopt;
        const NodeHeader* node = unmeasured_.back();
        if (sizes_.contains(node)) {
          unmeasured_.pop_back();
          continue;
        }
        const size_t waiting = unmeasured_.size();
        uint64_t measured = node_size(node);
        if (unmeasured_.size() == waiting) {  // every child was measured already
          sizes_.emplace(node, measured);
          unmeasured_.pop_back();
        }
      }
    }
  }

 private:
  static void add(uint64_t& total, uint64_t size) {
    if (__builtin_add_overflow(total, size, &total)) total = UINT64_MAX;
  }

  // The size of a value laid out in place; a child node not yet measured is
  // queued and counts nothing this time.
  uint64_t value_size(const TypeDescription* type, const void* value) {
    switch (type->kind) {
      case ValueKind::Double:
      case ValueKind::Integer:
      case ValueKind::SafeLong: return 1;
      case ValueKind::Boolean: return 4;
      case ValueKind::String: return at<String>(value).view().size() + 2;
      case ValueKind::Enum: return type->names[at<uint16_t>(value)].size();
      case ValueKind::Record: {
        uint64_t total = 2;
        bool first = true;
        for (uint32_t i = 0; i < type->field_count; ++i) {
          const FieldDescription& field = type->fields[i];
          if (!present(field, static_cast<const char*>(value))) continue;
          add(total, field.key.size() - (first ? 1 : 0));
          add(total, value_size(field.type, static_cast<const char*>(value) + field.offset));
          first = false;
        }
        return total;
      }
      case ValueKind::Node: {
        const NodeHeader* node = at<const Handle>(value).node();
        if (!node) return type->empty.size();
        auto found = sizes_.find(node);
        if (found != sizes_.end()) return found->second;
        unmeasured_.push_back(node);
        return 0;
      }
    }
    return 0;
  }

  uint64_t node_size(const NodeHeader* node) {
    const NodeKind& kind = *node_kinds[node->kind];
    const char* start = reinterpret_cast<const char*>(node) + kind.item_offset;
    uint64_t total = 0;
    switch (kind.shape) {
      case NodeShape::Variant:
        total = kind.prefix.size() + 1;
        add(total, value_size(kind.item, start));
        break;
      case NodeShape::Sequence:
        total = 1 + element_count(node);  // brackets and commas
        for (uint32_t i = 0; i < element_count(node); ++i) add(total, value_size(kind.item, start + i * kind.item->size));
        break;
      case NodeShape::Map:
        total = 1 + 2 * uint64_t{element_count(node)};  // braces, commas and colons
        for (uint32_t i = 0; i < element_count(node); ++i) {
          const char* entry = start + i * kind.entry_size;
          add(total, value_size(kind.key, entry));
          add(total, value_size(kind.item, entry + kind.value_offset));
        }
        break;
      case NodeShape::String: break;
    }
    return total;
  }

  std::unordered_map<const NodeHeader*, uint64_t> sizes_;
  std::vector<const NodeHeader*> unmeasured_;
  InterruptPoll poll_;
};

// The largest text that could ever be made: it must fit in memory.
uint64_t largest_encoding() {
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return PTRDIFF_MAX;
  return std::min<uint64_t>(static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size), PTRDIFF_MAX);
}

// The encoder keeps the open records, sequences and maps on a heap stack, so
// the depth of a tree never reaches the C stack.
struct Frame {
  enum Shape : uint8_t { Record, Sequence, Map };

  const char* base;  // the record, or the first element or entry
  const void* description;  // TypeDescription (record, element) or NodeKind (map)
  uint32_t next;     // the next field, element or entry
  uint32_t count;    // fields, elements or entries in all
  uint32_t closers;  // union frames to close after this one
  Shape shape;
  bool wrote_any;
};

class Encoder {
 public:
  explicit Encoder(JsonBuffer& out) : out_(out) { stack_.reserve(32); }

  std::string_view run(const TypeDescription& type, const void* value) {
    if (!open(&type, value, 0)) return error_;
    while (!stack_.empty()) {
      if (!step()) return error_;
      if (!poll_.keep_going()) return encoding_stopped;
      if (out_.view().size() > measured_beyond && !measured_ && !fits(type, value)) return error_;
    }
    return {};
  }

 private:
  // Writes a value, or opens it as a frame; `closers` union frames close
  // right after it.
  bool open(const TypeDescription* type, const void* value, uint32_t closers) {
    for (;;) {
      switch (type->kind) {
        case ValueKind::Double: out_.put_double(at<double>(value)); break;
        case ValueKind::Integer: out_.put_integer(at<int32_t>(value)); break;
        case ValueKind::SafeLong: out_.put_integer(at<int64_t>(value)); break;
        case ValueKind::Boolean: out_.put_boolean(at<bool>(value)); break;
        case ValueKind::String: out_.put_string(at<String>(value).view()); break;
        case ValueKind::Enum: out_.put(type->names[at<uint16_t>(value)]); break;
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
          const NodeKind& kind = *node_kinds[node->kind];
          const char* start = reinterpret_cast<const char*>(node);
          if (kind.shape == NodeShape::Variant) {
            out_.put(kind.prefix);
            type = kind.item;
            value = start + kind.item_offset;
            ++closers;
            continue;
          }
          uint32_t size = reinterpret_cast<const SequenceNode<char>*>(node)->size;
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
        return close('}');
      }
      case Frame::Sequence: {
        if (frame.next == frame.count) return close(']');
        auto& element = *static_cast<const TypeDescription*>(frame.description);
        if (frame.next++ > 0) out_.put(',');
        const char* value = frame.base;
        frame.base += element.size;
        return open(&element, value, 0);
      }
      case Frame::Map: {
        if (frame.next == frame.count) return close('}');
        auto& kind = *static_cast<const NodeKind*>(frame.description);
        if (frame.next++ > 0) out_.put(',');
        const char* entry = frame.base;
        frame.base += kind.entry_size;
        if (kind.key->kind == ValueKind::String) {
          out_.put_string(at<String>(entry).view());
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

  bool close(char closer) {
    uint32_t closers = stack_.back().closers;
    stack_.pop_back();
    out_.put(closer);
    close_unions(closers);
    return true;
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

  bool fits(const TypeDescription& type, const void* value) {
    measured_ = true;
    std::optional<uint64_t> size = EncodedSize().of(type, value);
    if (!size) return fail(encoding_stopped);
    if (*size > largest_encoding()) return fail(encoding_too_large);
    return true;
  }

  JsonBuffer& out_;
  std::vector<Frame> stack_;
  std::string_view error_;
  InterruptPoll poll_;
  bool measured_ = false;
};

}  // namespace

std::string_view encode_json(const TypeDescription& type, const void* value, JsonBuffer& out) {
  return Encoder(out).run(type, value);
}

}  // namespace wire
