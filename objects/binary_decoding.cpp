#include "objects/binary_decoding.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "objects/collections.hpp"
#include "objects/idle_workspace.hpp"
#include "objects/interrupt.hpp"
#include "objects/json_decoding.hpp"
#include "objects/json_reader.hpp"
#include "objects/presence_bits.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

bool read_varint(const unsigned char*& at, const unsigned char* end, uint64_t& number) noexcept {
  const unsigned char* p = at;
  uint64_t result = 0;
  for (unsigned shift = 0;; shift += 7) {
    if (p == end) return false;
    const unsigned char byte = *p++;
    if (shift == 63 && byte > 1) return false;  // beyond 64 bits
    result |= uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) {
      if (byte == 0 && shift > 0) return false;  // a longer form than needed
      break;
    }
  }
  at = p;
  number = result;
  return true;
}

namespace {

// Steps over the UTF-8 sequences that begin before `stop` (and end by
// `end`); null when one is invalid: an overlong form, a surrogate or a code
// point above U+10FFFF (the strings that JSON text can hold).
const unsigned char* skip_utf8(const unsigned char* p, const unsigned char* stop, const unsigned char* end) noexcept {
  while (p < stop) {
    if (stop - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if (!(word & 0x8080808080808080ull)) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    size_t size;
    uint32_t low = 0x80, high = 0xBF;  // of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      size = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      size = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      size = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return nullptr;
    }
    if (static_cast<size_t>(end - p) < size || p[1] < low || p[1] > high) return nullptr;
    for (size_t i = 2; i < size; ++i) {
      if ((p[i] & 0xC0) != 0x80) return nullptr;
    }
    p += size;
  }
  return p;
}

// A record field's name, from its written key `,"name":`.
std::string_view field_name(const FieldDescription& field) { return field.key.substr(2, field.key.size() - 4); }

bool starts_with(JsonReader& reader, char c) {
  const std::string_view rest = reader.rest();
  return !rest.empty() && rest[0] == c;
}

// Reads a key and its colon, with no whitespace around them.
bool compact_key(JsonReader& reader, std::string_view& key) {
  if (!starts_with(reader, '"') || !reader.read_string(key) || !starts_with(reader, ':')) return false;
  reader.advance(1);
  return true;
}

// Steps over one JSON value with no whitespace outside strings, without
// recursion; `open` holds the closers of the containers open.
bool compact_value(JsonReader& reader, std::vector<char>& open) {
  open.clear();
  std::string_view text;
  for (;;) {
    const std::string_view rest = reader.rest();
    if (rest.empty()) return false;
    const char c = rest[0];
    if (c == '{' || c == '[') {
      reader.advance(1);
      const char closer = c == '{' ? '}' : ']';
      if (starts_with(reader, closer)) {
        reader.advance(1);
      } else {
        open.push_back(closer);
        if (c == '{' && !compact_key(reader, text)) return false;
        continue;
      }
    } else if (c == '"') {
      if (!reader.read_string(text)) return false;
    } else if (c == 't' || c == 'f' || c == 'n') {
      if (!reader.read_word(c == 't' ? "true" : c == 'f' ? "false" : "null")) return false;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      JsonNumber number;
      if (!reader.read_number(number)) return false;
    } else {
      return false;
    }
    while (!open.empty() && starts_with(reader, open.back())) {
      reader.advance(1);
      open.pop_back();
    }
    if (open.empty()) return true;
    if (!starts_with(reader, ',')) return false;
    reader.advance(1);
    if (open.back() == '}' && !compact_key(reader, text)) return false;
  }
}

// An open record or node. A union variant whose payload is a record is
// read as a frame of that record which also holds the node.
struct Frame {
  enum Shape : uint8_t { Record, Variant, Sequence, Map };

  const TypeDescription* type;  // record; union; list, set or map
  char* base;                   // record: the record; variant: its payload; collection: its first element or entry
  NodeHeader* node;             // the node being filled; null for a record outside one
  char* slot;                   // where the node's address is kept
  uint64_t bits;                // record: presence bits of the fields not yet read, the lowest first
  uint32_t next;                // record: the next field; collection: the next element or entry
  uint32_t count;               // collection: elements or entries
  uint32_t number;              // node: its number
  uint32_t parts;               // node: the pending parts before it opened
  Shape shape;
};

// A node read so far: its type where it was read, and its address once complete.
struct Numbered {
  NodeHeader* node;
  const TypeDescription* type;
};

// An unknown enum value or unknown fields of a record, until the node that
// holds them is complete.
struct PendingPart {
  uint32_t offset;  // from the start of the node
  ExtraKind kind;
  std::string text;
};

struct Workspace {
  std::vector<Frame> frames;
  std::vector<Numbered> nodes;
  std::vector<PendingPart> parts;
  std::vector<char> open;
};

class Decoder {
 public:
  Decoder(std::string_view bytes, size_t start, std::string& error, Workspace& workspace,
          std::unique_ptr<ExtraParts>* root_parts)
      : root_parts_(root_parts),
        begin_(reinterpret_cast<const unsigned char*>(bytes.data())),
        at_(begin_ + start),
        end_(begin_ + bytes.size()),
        error_(error),
        frames_(workspace.frames),
        nodes_(workspace.nodes),
        parts_(workspace.parts),
        open_(workspace.open) {
    frames_.clear();
    nodes_.clear();
    parts_.clear();
  }

  bool stopped() const noexcept { return stopped_; }

  // -- the direct way -------------------------------------------------------

  // Reads the value by recursion, at most `deepest` levels deep, with no
  // frames: the common case, into the same nodes with the same numbers as
  // the general way. Anything else is `other_form`: a deeper value, an
  // unknown part, or a payload that is refused. The caller then releases
  // what was read and reads it all again the general way, which deals with
  // those and says what is wrong.
  enum Direct { read, other_form, interrupted };
  static constexpr unsigned deepest = 32;  // levels whose frames fit the smallest thread stack, instrumented too

  Direct run_direct(const TypeDescription& type, char* out) {
    root_ = out;
    if (direct(type, out, 0) && at_ == end_) return read;
    return stopped_ ? interrupted : other_form;
  }

  bool run(const TypeDescription& type, char* out) {
    root_ = out;
    if (!value(type, out)) return false;
    while (!frames_.empty()) {
      if (!poll_.keep_going()) return stop();
      if (!step()) return false;
    }
    if (at_ != end_) return fail("unexpected bytes after the value");
    if (!parts_.empty()) [[unlikely]]
      *root_parts_ = take_parts(0);
    return true;
  }

 private:
  // Reads a value of `type` into `slot`, or opens it as a frame.
  bool value(const TypeDescription& type, char* slot) {
    switch (type.kind) {
      case ValueKind::Double:
        if (end_ - at_ < 8) return truncated();
        std::memcpy(slot, at_, 8);
        at_ += 8;
        return true;
      case ValueKind::Integer:
      case ValueKind::SafeLong: {
        const unsigned char* start = at_;
        uint64_t bits = 0;
        if (!varint(bits)) return false;
        const int64_t number = static_cast<int64_t>(bits >> 1) ^ -static_cast<int64_t>(bits & 1);
        if (type.kind == ValueKind::Integer) {
          if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            return fail_at(start, "an integer beyond 32 bits");
          }
          const int32_t stored = static_cast<int32_t>(number);
          std::memcpy(slot, &stored, sizeof stored);
        } else {
          constexpr int64_t limit = (int64_t{1} << 53) - 1;
          if (number < -limit || number > limit) return fail_at(start, "a safelong beyond 2^53 - 1");
          std::memcpy(slot, &number, sizeof number);
        }
        return true;
      }
      case ValueKind::Boolean:
        if (at_ == end_) return truncated();
        if (*at_ > 1) return fail("a boolean other than 0 or 1");
        *slot = static_cast<char>(*at_++);
        return true;
      case ValueKind::String:
        return string(slot);
      case ValueKind::Enum:
        return enum_value(type, slot);
      case ValueKind::Record:
        return open_record(type, slot);
      case ValueKind::Node:
        return type.tag_kinds ? union_node(type, slot) : collection(type, slot);
    }
    return fail("a value of no known kind");
  }

  // A value of the direct way; false for another form (or a stop).
  bool direct(const TypeDescription& type, char* slot, unsigned depth) {
    switch (type.kind) {
      case ValueKind::Enum:
        if (at_ != end_ && *at_ == 0) return false;  // an unknown value
        return enum_value(type, slot);
      case ValueKind::Record:
        return depth < deepest && direct_record(type, slot, depth + 1);
      case ValueKind::Node:
        if (depth >= deepest) return false;
        return type.tag_kinds ? direct_union(type, slot, depth + 1) : direct_collection(type, slot, depth + 1);
      default:
        return value(type, slot);  // read at once
    }
  }

  bool direct_record(const TypeDescription& record, char* base, unsigned depth) {
    uint64_t bits = 0;
    if (!varint(bits)) return false;
    for (uint32_t i = 0; i < record.field_count; ++i) {
      const FieldDescription& field = record.fields[i];
      if (!take_presence(field, bits)) continue;
      char* slot = base + field.offset;
      if (field.presence == Presence::Optional || field.presence == Presence::OptionalCollection) {
        base[field.presence_offset] = true;
      }
      if (!direct(*field.type, slot, depth)) return false;
      if (field.presence == Presence::Collection && !reinterpret_cast<const Handle*>(slot)->node()) return false;
    }
    return bits == 0;  // else unknown fields follow, or the bits go beyond the fields
  }

  bool direct_union(const TypeDescription& type, char* slot, unsigned depth) {
    if (!poll_.keep_going()) return stop();
    const unsigned char* start = at_;
    uint64_t head = 0;
    if (!varint(head)) return false;
    if (head == 0) return earlier_node(type, slot, start);
    if (head == 1 || head - 2 >= type.name_count) return false;
    const uint16_t tag = static_cast<uint16_t>(head - 2);
    const uint16_t kind_number = type.tag_kinds[tag];
    const NodeKind& kind = *node_kinds[kind_number];
    NodeHeader* node = new_node(slot, kind.item_offset + kind.item->size, kind_number, tag);
    const size_t number = nodes_.size();
    nodes_.push_back({nullptr, &type});
    if (!direct(*kind.item, reinterpret_cast<char*>(node) + kind.item_offset, depth)) return false;
    nodes_[number].node = node;
    return true;
  }

  bool direct_collection(const TypeDescription& type, char* slot, unsigned depth) {
    if (!poll_.keep_going()) return stop();
    const unsigned char* start = at_;
    uint64_t head = 0;
    if (!varint(head)) return false;
    if (head & 1) return earlier_node(type, slot, start, head >> 1);
    const uint64_t count = head >> 1;
    if (count == 0) return true;  // empty: no node
    if (count > static_cast<uint64_t>(end_ - at_) || count > std::numeric_limits<uint32_t>::max()) return false;
    const NodeKind& kind = *node_kinds[type.node_kind];
    const bool map = kind.shape == NodeShape::Map;
    const size_t stride = entry_stride(kind);
    NodeHeader* node = new_collection(type, slot, static_cast<uint32_t>(count));
    const size_t number = nodes_.size();
    nodes_.push_back({nullptr, &type});
    char* entry = reinterpret_cast<char*>(node) + kind.item_offset;
    for (uint64_t i = 0; i < count; ++i, entry += stride) {
      if (i > 0 && !poll_.keep_going()) return stop();
      if (!map) {
        if (!direct(*kind.item, entry, depth)) return false;
        if (type.compare && i > 0 && type.compare(entry - stride, entry) >= 0) return false;
        continue;
      }
      if (kind.key->kind == ValueKind::String) {
        if (!string(entry)) return false;
      } else if (!direct(*kind.key, entry, depth)) {
        return false;
      }
      if (i > 0 && compare_keys(*kind.key, entry - stride, entry) >= 0) return false;
      if (!direct(*kind.item, entry + kind.value_offset, depth)) return false;
    }
    nodes_[number].node = node;
    return true;
  }

  bool open_record(const TypeDescription& type, char* base) {
    uint64_t bits = 0;
    if (!varint(bits)) return false;
    Frame& frame = frames_.emplace_back();
    frame.type = &type;
    frame.base = base;
    frame.node = nullptr;
    frame.bits = bits;
    frame.next = 0;
    frame.shape = Frame::Record;
    return true;
  }

  bool step() {
    Frame& frame = frames_.back();
    switch (frame.shape) {
      case Frame::Record: {
        const TypeDescription& record = *frame.type;
        while (frame.next < record.field_count) {
          const FieldDescription& field = record.fields[frame.next++];
          if (!take_presence(field, frame.bits)) continue;
          char* slot = frame.base + field.offset;
          if (field.presence == Presence::Optional || field.presence == Presence::OptionalCollection) {
            frame.base[field.presence_offset] = true;
          }
          if (field.presence != Presence::Collection) {
            // A value read at once lets the loop go on; one that opens is read first.
            const size_t depth = frames_.size();
            if (!value(*field.type, slot)) return false;
            if (frames_.size() != depth) return true;
            continue;
          }
          const unsigned char* start = at_;
          if (!value(*field.type, slot)) return false;
          if (!reinterpret_cast<const Handle*>(slot)->node()) {
            return fail_at(start, "an empty collection marked as present");
          }
          return true;
        }
        // What is left of the bits: whether unknown fields follow.
        if (frame.bits > 1) return fail("presence bits beyond the fields of the record that ends");
        if (frame.bits == 1 && !unknown_fields(record, frame.base)) return false;
        if (frame.node) return finish_node();
        frames_.pop_back();
        return true;
      }
      case Frame::Variant:  // its payload is read
        return finish_node();
      case Frame::Sequence: {
        const TypeDescription& element = *node_kinds[frame.type->node_kind]->item;
        if (frame.type->compare && frame.next >= 2) {
          const char* last = frame.base + size_t{frame.next - 1} * element.size;
          if (frame.type->compare(last - element.size, last) >= 0) {
            return fail("a set element out of order or repeated, ending");
          }
        }
        if (frame.next == frame.count) return finish_node();
        char* slot = frame.base + size_t{frame.next++} * element.size;
        return value(element, slot);
      }
      case Frame::Map: {
        if (frame.next == frame.count) return finish_node();
        const NodeKind& kind = *node_kinds[frame.type->node_kind];
        const uint32_t index = frame.next++;
        char* entry = frame.base + size_t{index} * kind.entry_size;
        const unsigned char* start = at_;
        if (kind.key->kind == ValueKind::String) {
          if (!string(entry)) return false;
        } else if (!enum_value(*kind.key, entry)) {
          return false;
        }
        if (index > 0 && compare_keys(*kind.key, entry - kind.entry_size, entry) >= 0) {
          return fail_at(start, "map keys out of order or repeated");
        }
        return value(*kind.item, entry + kind.value_offset);
      }
    }
    return fail("an unknown frame");
  }

  // -- nodes --------------------------------------------------------------

  bool union_node(const TypeDescription& type, char* slot) {
    const unsigned char* start = at_;
    uint64_t head = 0;
    if (!varint(head)) return false;
    if (head == 0) return earlier_node(type, slot, start);
    if (head == 1) return unknown_variant(type, slot, start);
    if (head - 2 >= type.name_count) {
      return fail_at(start, "union tag " + std::to_string(head - 2) + " beyond the " + std::to_string(type.name_count) +
                                " tags of its union");
    }
    const uint16_t tag = static_cast<uint16_t>(head - 2);
    const uint16_t kind_number = type.tag_kinds[tag];
    const NodeKind& kind = *node_kinds[kind_number];
    NodeHeader* node = new_node(slot, kind.item_offset + kind.item->size, kind_number, tag);
    char* payload = reinterpret_cast<char*>(node) + kind.item_offset;
    if (kind.item->kind == ValueKind::Record) {
      uint64_t bits = 0;
      if (!varint(bits)) return false;
      push_node(type, node, slot, Frame::Record, payload, 0);
      Frame& frame = frames_.back();
      frame.type = kind.item;
      frame.bits = bits;
      return true;
    }
    if (kind.item->kind != ValueKind::Enum && kind.item->kind != ValueKind::Node) {
      // A payload of a number or a string is read at once, and can hold no
      // part nor refer to the node: the node needs no frame.
      const size_t number = nodes_.size();
      nodes_.push_back({nullptr, &type});
      if (!value(*kind.item, payload)) return false;
      nodes_[number].node = node;
      return true;
    }
    push_node(type, node, slot, Frame::Variant, payload, 0);
    // A node payload may open above the frame, which its step then closes.
    if (kind.item->kind == ValueKind::Node) return value(*kind.item, payload);
    return value(*kind.item, payload) && finish_node();
  }

  bool collection(const TypeDescription& type, char* slot) {
    const unsigned char* start = at_;
    uint64_t head = 0;
    if (!varint(head)) return false;
    if (head & 1) return earlier_node(type, slot, start, head >> 1);
    const uint64_t count = head >> 1;
    if (count == 0) return true;  // empty: no node
    // Every element takes a byte at least.
    if (count > static_cast<uint64_t>(end_ - at_) || count > std::numeric_limits<uint32_t>::max()) {
      return fail_at(start, "a count of " + std::to_string(count) + " beyond the bytes left");
    }
    const NodeKind& kind = *node_kinds[type.node_kind];
    NodeHeader* node = new_collection(type, slot, static_cast<uint32_t>(count));
    push_node(type, node, slot, kind.shape == NodeShape::Map ? Frame::Map : Frame::Sequence,
              reinterpret_cast<char*>(node) + kind.item_offset, static_cast<uint32_t>(count));
    return true;
  }

  // A zeroed node of `size` bytes, owned by `slot` from here on.
  NodeHeader* new_node(char* slot, size_t size, uint16_t kind, uint16_t tag) {
    auto* memory = static_cast<char*>(allocate_node_fast(size));
    std::memset(memory, 0, size);
    auto* node = new (memory) NodeHeader{1, kind, tag};
    std::memcpy(slot, &node, sizeof node);
    return node;
  }

  // The bytes of one element of a list or set, or of one entry of a map.
  static size_t entry_stride(const NodeKind& kind) {
    return kind.shape == NodeShape::Map ? kind.entry_size : kind.item->size;
  }

  // A zeroed list, set or map node of `type` with room for `count` entries,
  // owned by `slot`.
  NodeHeader* new_collection(const TypeDescription& type, char* slot, uint32_t count) {
    const NodeKind& kind = *node_kinds[type.node_kind];
    NodeHeader* node = new_node(slot, kind.item_offset + size_t{count} * entry_stride(kind), type.node_kind, 0);
    reinterpret_cast<SequenceNode<char>*>(node)->size = count;
    return node;
  }

  void push_node(const TypeDescription& type, NodeHeader* node, char* slot, Frame::Shape shape, char* base,
                 uint32_t count) {
    const uint32_t number = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({nullptr, &type});
    Frame& frame = frames_.emplace_back();
    frame.type = &type;
    frame.base = base;
    frame.node = node;
    frame.slot = slot;
    frame.next = 0;
    frame.count = count;
    frame.number = number;
    frame.parts = static_cast<uint32_t>(parts_.size());
    frame.shape = shape;
  }

  // The innermost node is read: it keeps the parts pending since it
  // opened, and may be referred to from here on.
  bool finish_node() {
    const Frame& frame = frames_.back();
    NodeHeader* node = frame.node;
    if (parts_.size() > frame.parts) [[unlikely]]
      node = extend(frame);
    nodes_[frame.number].node = node;
    frames_.pop_back();
    return true;
  }

  // Moves the node of `frame` to memory of its extended twin, with its
  // pending parts.
  [[gnu::cold, gnu::noinline]] NodeHeader* extend(const Frame& frame) {
    NodeHeader* node = frame.node;
    const NodeKind& kind = *node_kinds[node->kind];
    size_t size = kind.item_offset;
    if (kind.shape == NodeShape::Variant) {
      size += kind.item->size;
    } else {
      size += size_t{element_count(node)} * entry_stride(kind);
    }
    const size_t at = extra_parts_offset(node, kind);
    std::unique_ptr<ExtraParts> extra = take_parts(frame.parts);
    auto* memory = static_cast<char*>(allocate_node(at + sizeof(ExtraParts*)));
    std::memcpy(memory, node, size);
    std::memset(memory + size, 0, at - size);
    ExtraParts* parts = extra.release();
    std::memcpy(memory + at, &parts, sizeof parts);
    auto* moved = reinterpret_cast<NodeHeader*>(memory);
    moved->kind = static_cast<uint16_t>(moved->kind + unknown_variant_kind);
    free_node(node);  // its contents moved
    std::memcpy(frame.slot, &moved, sizeof moved);
    return moved;
  }

  // The pending parts from `first` on, in the order of their offsets.
  std::unique_ptr<ExtraParts> take_parts(size_t first) {
    auto extra = std::make_unique<ExtraParts>();
    extra->parts.reserve(parts_.size() - first);
    for (size_t i = first; i < parts_.size(); ++i) {
      extra->parts.push_back({parts_[i].offset, parts_[i].kind, String(parts_[i].text)});
    }
    std::sort(extra->parts.begin(), extra->parts.end(), [](const ExtraPart& a, const ExtraPart& b) {
      return a.offset != b.offset ? a.offset < b.offset : a.kind < b.kind;
    });
    parts_.resize(first);
    return extra;
  }

  // A node read before, whose number follows (or is `number`), at a place
  // of `type`.
  bool earlier_node(const TypeDescription& type, char* slot, const unsigned char* start,
                    uint64_t number = std::numeric_limits<uint64_t>::max()) {
    if (number == std::numeric_limits<uint64_t>::max() && !varint(number)) return false;
    if (number >= nodes_.size()) {
      return fail_at(start, "a reference to node " + std::to_string(number) + ", not yet read");
    }
    const Numbered& earlier = nodes_[number];
    if (!earlier.node) return fail_at(start, "a reference to node " + std::to_string(number) + ", which holds it");
    if (!same_kind(type, earlier)) {
      return fail_at(start, "a reference to node " + std::to_string(number) + ", of another type");
    }
    ++earlier.node->refs;
    std::memcpy(slot, &earlier.node, sizeof earlier.node);
    return true;
  }

  // Whether a node read at a place of `earlier.type` may stand at one of `type`.
  static bool same_kind(const TypeDescription& type, const Numbered& earlier) {
    const NodeHeader* node = earlier.node;
    if (type.kind == ValueKind::String) return node->kind == string_kind;
    if (node->kind == unknown_variant_kind) return type.tag_kinds && node->tag == type.name_count;
    const NodeKind& kind = *node_kinds[node->kind];
    const uint16_t plain = kind.extended ? static_cast<uint16_t>(node->kind - unknown_variant_kind) : node->kind;
    if (type.tag_kinds) return node->tag < type.name_count && type.tag_kinds[node->tag] == plain;
    // A set only where its elements were checked as a set's.
    return plain == type.node_kind && (!type.compare || earlier.type->compare);
  }

  bool unknown_variant(const TypeDescription& type, char* slot, const unsigned char* start) {
    std::string_view text;
    if (!text_bytes(text)) return false;
    Handle read;
    std::string error;
    if (!decode_json(type, text, &read, error, true)) {
      if (error.empty()) return stop();
      return fail_at(start, "an unknown variant whose JSON does not read: " + error);
    }
    if (!is_unknown_variant(read.node()) || unknown_variant_text(read.node()) != text) {
      return fail_at(start, "an unknown variant that is known or not compact JSON");
    }
    auto* node = const_cast<NodeHeader*>(read.node());
    new (slot) Handle(std::move(read));
    nodes_.push_back({node, &type});
    return true;
  }

  // -- values that are not nodes ------------------------------------------

  bool string(char* slot) {
    const unsigned char* start = at_;
    uint64_t head = 0;
    if (!varint(head)) return false;
    if (head & 1) return earlier_node(string_type, slot, start, head >> 1);
    const uint64_t size = head >> 1;
    if (size > static_cast<uint64_t>(end_ - at_)) return fail_at(start, "a string longer than the bytes left");
    if (size == 0) return true;
    const std::string_view text(reinterpret_cast<const char*>(at_), size);
    // A part at a time, each a step per kilobyte for the interrupt check.
    constexpr size_t part = size_t{1} << 16;
    const unsigned char* end = at_ + size;
    for (const unsigned char* p = at_; p != end;) {
      const unsigned char* limit = static_cast<size_t>(end - p) > part ? p + part : end;
      if (!(p = skip_utf8(p, limit, end))) return fail_at(start, "a string that is not valid UTF-8");
      if (size > part && !poll_.keep_going(part >> 10)) return stop();
    }
    at_ += size;
    auto* string = new (slot) String(text);
    nodes_.push_back({const_cast<NodeHeader*>(string->node()), &string_type});
    return true;
  }

  bool enum_value(const TypeDescription& type, char* slot) {
    const unsigned char* start = at_;
    uint64_t head = 0;
    if (!varint(head)) return false;
    uint16_t number;
    if (head == 0) {
      std::string_view name;
      if (!text_bytes(name)) return false;
      if (!conventional_enum_name(name)) return fail_at(start, "an unknown enum value not of the conventional form");
      for (uint32_t i = 0; i < type.name_count; ++i) {
        if (type.names[i].substr(1, type.names[i].size() - 2) == name) {
          return fail_at(start, "a known enum value written as unknown");
        }
      }
      if (!add_part(slot, ExtraKind::EnumValue, "\"" + std::string(name) + "\"")) {
        return fail_at(start, "an unknown enum value outside any node");
      }
      number = unknown_enum_value;
    } else {
      if (head - 1 >= type.name_count) {
        return fail_at(start, "enum value " + std::to_string(head - 1) + " beyond the " +
                                  std::to_string(type.name_count) + " values of its enum");
      }
      number = static_cast<uint16_t>(head - 1);
    }
    std::memcpy(slot, &number, sizeof number);
    return true;
  }

  // The unknown fields of the record at `record`, after its known ones.
  bool unknown_fields(const TypeDescription& record, char* base) {
    const unsigned char* start = at_;
    std::string_view text;
    if (!text_bytes(text)) return false;
    JsonReader reader(text);
    bool valid = !text.empty();
    while (valid && !reader.rest().empty()) {
      std::string_view key;
      valid = starts_with(reader, ',');
      if (!valid) break;
      reader.advance(1);
      valid = compact_key(reader, key);
      for (uint32_t i = 0; valid && i < record.field_count; ++i) valid = field_name(record.fields[i]) != key;
      valid = valid && compact_value(reader, open_);
    }
    if (reader.interrupted()) return stop();
    if (!valid) return fail_at(start, "unknown fields that are not compact JSON of fields this version does not know");
    if (!add_part(base, ExtraKind::Fields, std::string(text))) {
      return fail_at(start, "unknown fields outside any node");
    }
    return true;
  }

  // Notes a part of the innermost node, or of the root record when its
  // parts have a place; false when nothing can hold it.
  bool add_part(const char* address, ExtraKind kind, std::string text) {
    const char* base = root_parts_ ? root_ : nullptr;
    for (size_t i = frames_.size(); i-- > 0;) {
      if (frames_[i].node) {
        base = reinterpret_cast<const char*>(frames_[i].node);
        break;
      }
    }
    if (!base) return false;
    parts_.push_back({static_cast<uint32_t>(address - base), kind, std::move(text)});
    return true;
  }

  // The order of two keys of the innermost map (entries at `a` and `b`):
  // strings bytewise; enum values in declaration order, unknown ones after
  // them in the order of their names.
  int compare_keys(const TypeDescription& key, const char* a, const char* b) {
    if (key.kind == ValueKind::String) {
      const int order = reinterpret_cast<const String*>(a)->view().compare(reinterpret_cast<const String*>(b)->view());
      return order < 0 ? -1 : order > 0;
    }
    uint16_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x == unknown_enum_value && y == unknown_enum_value) [[unlikely]] {
      const int order = pending_name(a).compare(pending_name(b));
      return order < 0 ? -1 : order > 0;
    }
    return x < y ? -1 : x > y;
  }

  // The name of an unknown enum key of the innermost node, pending.
  std::string_view pending_name(const char* address) const {
    const Frame& frame = frames_.back();
    const auto offset = static_cast<uint32_t>(address - reinterpret_cast<const char*>(frame.node));
    for (size_t i = parts_.size(); i-- > frame.parts;) {
      if (parts_[i].offset == offset && parts_[i].kind == ExtraKind::EnumValue) return parts_[i].text;
    }
    return {};
  }

  // -- bytes --------------------------------------------------------------

  bool varint(uint64_t& number) {
    if (at_ != end_ && *at_ < 0x80) [[likely]] {
      number = *at_++;
      return true;
    }
    const unsigned char* start = at_;
    if (read_varint(at_, end_, number)) return true;
    for (const unsigned char* p = start; p != end_; ++p) {
      if (!(*p & 0x80)) return fail_at(start, "a number not in its shortest form or beyond 64 bits");
    }
    return truncated();
  }

  // A length and as many bytes.
  bool text_bytes(std::string_view& text) {
    const unsigned char* start = at_;
    uint64_t size = 0;
    if (!varint(size)) return false;
    if (size > static_cast<uint64_t>(end_ - at_)) return fail_at(start, "a text longer than the bytes left");
    text = std::string_view(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return true;
  }

  [[gnu::cold]] bool truncated() { return fail_at(end_, "the payload ends within a value"); }
  [[gnu::cold]] bool fail(const std::string& message) { return fail_at(at_, message); }
  [[gnu::cold]] bool fail_at(const unsigned char* where, const std::string& message) {
    error_ = message + " at byte " + std::to_string(where - begin_);
    return false;
  }
  bool stop() {
    stopped_ = true;
    return false;
  }

  std::unique_ptr<ExtraParts>* const root_parts_;  // where the root's own parts go, if it may have any
  const char* root_ = nullptr;                     // the value at the root
  const unsigned char* begin_;
  const unsigned char* at_;
  const unsigned char* end_;
  std::string& error_;
  std::vector<Frame>& frames_;
  std::vector<Numbered>& nodes_;
  std::vector<PendingPart>& parts_;
  std::vector<char>& open_;
  InterruptPoll poll_;
  bool stopped_ = false;
};

IdleWorkspace<Workspace> idle_workspace;
constexpr size_t kept_entries = 4096;

}  // namespace

bool decode_binary(const TypeDescription& type, std::string_view bytes, size_t start, void* out, std::string& error,
                   std::unique_ptr<ExtraParts>* root_parts) {
  error.clear();
  std::unique_ptr<Workspace> workspace = idle_workspace.take();
  bool decoded = false;
  char* value = static_cast<char*>(out);
  try {
    const size_t first = std::min(start, bytes.size());
    // The direct way reads into `*out`; on another form its bytes as they
    // were come back for the general way.
    alignas(8) char initial[256];
    Decoder::Direct direct = Decoder::other_form;
    if (type.size <= sizeof initial) {
      std::memcpy(initial, value, type.size);
      Decoder decoder(bytes, first, error, *workspace, root_parts);
      direct = decoder.run_direct(type, value);
      if (direct == Decoder::other_form) {
        destroy_value(type, value);
        std::memcpy(value, initial, type.size);
        error.clear();
      }
    }
    if (direct == Decoder::read) {
      decoded = true;
    } else if (direct == Decoder::interrupted) {
      error.clear();
    } else {
      Decoder decoder(bytes, first, error, *workspace, root_parts);  // with empty tables
      decoded = decoder.run(type, value);
      if (!decoded && decoder.stopped()) error.clear();
    }
  } catch (...) {
    destroy_value(type, value);
    throw;
  }
  if (!decoded) destroy_value(type, value);
  if (workspace->frames.capacity() <= kept_entries && workspace->nodes.capacity() <= kept_entries) [[likely]] {
    idle_workspace.keep(std::move(workspace));
  }
  return decoded;
}

}  // namespace wire
