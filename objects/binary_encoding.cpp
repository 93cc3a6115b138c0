/*
 * Writes a value's binary form in one of two ways: a recursive pass for the common case up to 64
 * levels deep, or a pass driven by a heap stack of frames that handles any depth, unknown parts
 * and a missing required union. encode_binary tries the recursive pass unless the root record has
 * unknown parts. If that pass answers other_form, encode_binary cuts the output back to where the
 * value began and repeats the whole value with a fresh Encoder. Both passes use one Workspace
 * taken from an idle pool; its node table gives each shared node a number, so a repeat is written
 * as a back reference. Callers reserve room before each put_byte, put_varint or put_bytes.
 */
#include "objects/binary_encoding.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "objects/idle_workspace.hpp"
#include "objects/interrupt.hpp"
#include "objects/json_encoding.hpp"
#include "objects/presence_bits.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

// Only storage that grow moved to the heap is freed; the inline buffer is part of the object.
BinaryOutput::~BinaryOutput() {
  if (data_ != inline_) std::free(data_);
}

// Moves the bytes to a heap block of at least twice the capacity, so many small reserves cost
// amortized constant time; e.g. 470 of 480 inline bytes used and 16 more wanted gives 960.
void BinaryOutput::grow(size_t bytes) {
  // Keeps size_ + bytes within half of size_t's range, so the sum below cannot wrap around.
  if (bytes > std::numeric_limits<size_t>::max() / 2 - size_) throw std::bad_alloc();
  const size_t capacity = std::max(capacity_ * 2, size_ + bytes);
  char* data = static_cast<char*>(std::malloc(capacity));
  if (!data) throw std::bad_alloc();
  // Only the bytes written so far are copied.
  std::memcpy(data, data_, size_);
  if (data_ != inline_) std::free(data_);
  data_ = data;
  capacity_ = capacity;
}

namespace {

// The numbers of the nodes met so far that may be met again (those with
// more than one owner), by address: open addressing, linear probing.
class NodeNumbers {
 public:
  // The number of `node`, or -1 after noting it as `number`.
  int64_t find_or_add(const NodeHeader* node, uint32_t number) {
    // Keeps the table at most half full, so a probe always reaches an empty slot; the first call
    // finds an empty vector and grows it to 64 slots.
    if (used_ * 2 >= slots_.size()) grow();
    // The slot count starts at 64 and only doubles, so it is a power of two and masking wraps the
    // probe.
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash(node) & mask;; slot = (slot + 1) & mask) {
      Slot& entry = slots_[slot];
      if (entry.node == node) return entry.number;
      if (!entry.node) {
        entry = {node, number};
        // Only the first eight filled slots are remembered, so clear can reset just those.
        if (used_ < std::size(filled_)) filled_[used_] = static_cast<uint32_t>(slot);
        ++used_;
        return -1;
      }
    }
  }

  // Empties the table: slot by slot when few were used and none moved.
  void clear() noexcept {
    // The indices in filled_ are valid only while at most eight were added and grow has not moved
    // entries since the table was last empty; otherwise the whole array is zeroed.
    if (used_ <= std::size(filled_) && !moved_) {
      for (size_t i = 0; i < used_; ++i) slots_[filled_[i]] = {};
    } else {
      std::memset(static_cast<void*>(slots_.data()), 0, slots_.size() * sizeof(Slot));
    }
    used_ = 0;
    moved_ = false;
  }
  size_t capacity() const noexcept { return slots_.size(); }

 private:
  struct Slot {
    const NodeHeader* node;
    uint32_t number;
  };

  static size_t hash(const NodeHeader* node) noexcept {
    // Drops the low four address bits, which alignment makes mostly equal, multiplies, and keeps
    // the product's upper 32 bits; find_or_add masks those to the table size.
    const uint64_t bits = reinterpret_cast<uintptr_t>(node) >> 4;
    return static_cast<size_t>(bits * 0x9E3779B97F4A7C15ull >> 32);
  }

  void grow() {
    std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 64));
    old.swap(slots_);
    // After occupied slots are reinserted at new places, filled_ is stale and clear must zero
    // everything.
    moved_ = moved_ || used_ > 0;
    const size_t mask = slots_.size() - 1;
    for (const Slot& entry : old) {
      if (!entry.node) continue;
      size_t slot = hash(entry.node) & mask;
      while (slots_[slot].node) slot = (slot + 1) & mask;
      slots_[slot] = entry;
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t filled_[8];  // the slots of the first nodes added
  bool moved_ = false;  // whether the table grew since it was last empty
};

// One open record, list or set, or map on the encoder's stack; for a sequence or map, base moves
// one element or entry forward each step.
struct Frame {
  enum Shape : uint8_t { Record, Sequence, Map };

  const char* base;         // the record, or the first element or entry
  const void* description;  // TypeDescription (record, element) or NodeKind (map)
  uint64_t bits;            // record: the presence bits of the fields not yet written, the lowest first
  uint32_t next;            // the next field, element or entry
  uint32_t count;           // fields, elements or entries in all
  Shape shape;
};

// Kept between calls in an idle pool, so the stack and table keep their capacity.
struct Workspace {
  std::vector<Frame> frames;
  OpenParts extended;
  NodeNumbers numbers;
};

class Encoder {
 public:
  // A pooled workspace holds the last call's contents, so all three are emptied; with count_ at 0,
  // node numbers start from 0 in each pass.
  Encoder(BinaryOutput& out, Workspace& workspace)
      : out_(out), stack_(workspace.frames), extended_(workspace.extended), numbers_(workspace.numbers) {
    stack_.clear();
    extended_.clear();
    numbers_.clear();
  }

  // Root parts are entered before the root opens, so open_record finds the root's unknown fields.
  std::string_view run(const TypeDescription& type, const void* value, PartsHolder root_parts) {
    if (root_parts) [[unlikely]]
      extended_.enter_root(root_parts, value, type.size);
    if (!open(&type, value)) return error_;
    while (!stack_.empty()) {
      if (!step()) return error_;
    }
    return {};
  }

 private:
  // Writes a value, or opens it as a frame.
  bool open(const TypeDescription* type, const void* value) {
    // The loop lets a union variant write its head and go on to its payload in the same call,
    // without a frame.
    for (;;) {
      out_.reserve(16);  // for any value but a text, or the head of a node
      switch (type->kind) {
        case ValueKind::Double:
          out_.put_bytes(value, 8);
          break;
        case ValueKind::Integer:
          put_signed(at<int32_t>(value));
          break;
        case ValueKind::SafeLong:
          put_signed(at<int64_t>(value));
          break;
        case ValueKind::Boolean:
          out_.put_byte(at<bool>(value) ? 1 : 0);
          break;
        case ValueKind::String:
          if (!put_string(at<String>(value))) return false;
          break;
        case ValueKind::Enum:
          if (!put_enum(value)) return false;
          break;
        case ValueKind::Record:
          return open_record(*type, static_cast<const char*>(value));
        case ValueKind::Node: {
          const NodeHeader* node = at<const Handle>(value).node();
          const bool is_union = type->tag_kinds != nullptr;
          // A null handle is an empty collection or string, written as 0; a union has no empty
          // form, so a null one is a missing required value.
          if (!node) {
            if (is_union) return fail("a required value is missing");
            out_.put_byte(0);
            break;
          }
          if (!checkpoint()) return false;
          if (!number(node, is_union)) break;  // written as its number
          const NodeKind& kind = *node_kinds[node->kind];
          const char* start = reinterpret_cast<const char*>(node);
          if (kind.shape == NodeShape::Unknown) [[unlikely]] {
            out_.put_byte(1);
            out_.put_text(unknown_variant_text(node));
            break;
          }
          // Entered at the current stack depth, so records inside find the node's unknown parts
          // and the parts are left when that depth closes.
          if (kind.extended) [[unlikely]]
            extended_.enter_node(stack_.size(), node);
          if (kind.shape == NodeShape::Variant) {
            // Tags start at 2 because heads 0 and 1 mark a back reference and an unknown variant;
            // e.g. tag 3 is written as 5.
            out_.put_varint(uint64_t{node->tag} + 2);
            type = kind.item;
            value = start + kind.item_offset;
            continue;
          }
          const uint32_t size = element_count(node);
          // An even head carries the count, e.g. 3 elements give 6; odd heads are back references.
          out_.put_varint(uint64_t{size} * 2);
          // A map frame keeps the NodeKind, since step needs the key type, entry size and value
          // offset.
          push({start + kind.item_offset,
                kind.shape == NodeShape::Sequence ? static_cast<const void*>(kind.item) : &kind, 0, 0, size,
                kind.shape == NodeShape::Sequence ? Frame::Sequence : Frame::Map});
          return true;
        }
      }
      // A value written without a frame leaves here whatever was entered at this depth, such as an
      // extended variant node; frames do it in close.
      if (!extended_.empty()) [[unlikely]]
        extended_.leave(stack_.size());
      return true;
    }
  }

  // Pushes the same bits it writes, so step knows which fields follow and, from the bit left over,
  // whether unknown text follows.
  bool open_record(const TypeDescription& record, const char* base) {
    auto [bits, bit] = presence_bits(record, base);
    const bool unknown_fields = !extended_.empty() && !extended_.find(base, ExtraKind::Fields).empty();
    if (unknown_fields) [[unlikely]]
      bits |= uint64_t{1} << bit;
    out_.put_varint(bits);
    push({base, &record, bits, 0, record.field_count, Frame::Record});
    return true;
  }

  // Writes the next entry of the innermost frame, or closes it.
  bool step() {
    // frame refers into stack_, and a push in open may move the vector; so each case updates frame
    // before open and returns as soon as a frame was pushed.
    Frame& frame = stack_.back();
    switch (frame.shape) {
      case Frame::Record: {
        auto& record = *static_cast<const TypeDescription*>(frame.description);
        while (frame.next < frame.count) {
          const FieldDescription& field = record.fields[frame.next++];
          if (!take_presence(field, frame.bits)) continue;
          // A value written at once lets the loop go on; one that opens is written first.
          const size_t depth = stack_.size();
          if (!open(field.type, frame.base + field.offset)) return false;
          // A pushed field is written before the rest of this record; frame.next already points
          // past it, so the loop resumes there once that frame closes.
          if (stack_.size() != depth) return true;
        }
        if (frame.bits) [[unlikely]]  // what is left: whether unknown fields follow
          out_.put_text(extended_.find(frame.base, ExtraKind::Fields));
        return close();
      }
      case Frame::Sequence: {
        if (frame.next == frame.count) return close();
        if (!checkpoint()) return false;
        auto& element = *static_cast<const TypeDescription*>(frame.description);
        // Advanced before open, which may push and leave frame dangling.
        ++frame.next;
        const char* value = frame.base;
        frame.base += element.size;
        return open(&element, value);
      }
      case Frame::Map: {
        if (frame.next == frame.count) return close();
        if (!checkpoint()) return false;
        auto& kind = *static_cast<const NodeKind*>(frame.description);
        ++frame.next;
        const char* entry = frame.base;
        frame.base += kind.entry_size;
        // Map keys are strings or enums; the key is written before the value is opened.
        if (kind.key->kind == ValueKind::String) {
          if (!put_string(at<String>(entry))) return false;
        } else if (!put_enum(entry)) {
          return false;
        }
        return open(kind.item, entry + kind.value_offset);
      }
    }
    return fail("unknown frame");
  }

 public:
  // -- the direct way -------------------------------------------------------

  // Writes a value by recursion, at most `deepest` levels deep, with no
  // frames: the common case, in the same bytes and node numbers as the
  // general way. A value deeper than that, or one with an unknown part or a
  // missing required value, is `other_form`: the caller drops what was
  // written and writes it all again the general way, which deals with
  // those. On `failed`, error() says why.
  enum Direct { written, failed, other_form };
  static constexpr unsigned deepest = 64;

  Direct write_root(const TypeDescription& type, const void* value) { return write(type, value, 0); }
  std::string_view error() const noexcept { return error_; }

 private:
  // Same bytes as open, by recursion; depth counts nested records and nodes, so the C stack stays
  // bounded by deepest.
  Direct write(const TypeDescription& type, const void* value, unsigned depth) {
    out_.reserve(16);  // for any value but a text, or the head of a node
    switch (type.kind) {
      case ValueKind::Double:
        out_.put_bytes(value, 8);
        return written;
      case ValueKind::Integer:
        put_signed(at<int32_t>(value));
        return written;
      case ValueKind::SafeLong:
        put_signed(at<int64_t>(value));
        return written;
      case ValueKind::Boolean:
        out_.put_byte(at<bool>(value) ? 1 : 0);
        return written;
      case ValueKind::String:
        return put_string(at<String>(value)) ? written : failed;
      case ValueKind::Enum:
        // An unknown value's name lives in the open parts, which this pass does not track.
        if (at<uint16_t>(value) == unknown_enum_value) return other_form;
        out_.put_varint(uint64_t{at<uint16_t>(value)} + 1);
        return written;
      case ValueKind::Record:
        if (depth >= deepest) return other_form;
        return write_record(type, static_cast<const char*>(value), depth + 1);
      case ValueKind::Node:
        if (depth >= deepest) return other_form;
        return write_node(type, at<const Handle>(value).node(), depth + 1);
    }
    return other_form;
  }

  // No unknown-field bit is added; this pass runs only without root parts and hands over at any
  // extended node.
  Direct write_record(const TypeDescription& record, const char* base, unsigned depth) {
    uint64_t bits = presence_bits(record, base).bits;
    out_.put_varint(bits);
    for (uint32_t i = 0; i < record.field_count; ++i) {
      const FieldDescription& field = record.fields[i];
      if (!take_presence(field, bits)) continue;
      if (const Direct result = write(*field.type, base + field.offset, depth); result != written) return result;
    }
    return written;
  }

  Direct write_node(const TypeDescription& type, const NodeHeader* node, unsigned depth) {
    const bool is_union = type.tag_kinds != nullptr;
    if (!node) {
      // Handing over lets the frame pass report the missing value in its own words.
      if (is_union) return other_form;
      out_.put_byte(0);
      return written;
    }
    if (!checkpoint()) return failed;
    // A number is taken even if the node then hands over; the output is dropped and renumbered
    // then anyway.
    if (!number(node, is_union)) return written;  // written as its number
    const NodeKind& kind = *node_kinds[node->kind];
    if (kind.extended || kind.shape == NodeShape::Unknown) return other_form;
    const char* start = reinterpret_cast<const char*>(node);
    if (kind.shape == NodeShape::Variant) {
      out_.put_varint(uint64_t{node->tag} + 2);
      return write(*kind.item, start + kind.item_offset, depth);
    }
    const uint32_t size = element_count(node);
    out_.put_varint(uint64_t{size} * 2);
    const char* item = start + kind.item_offset;
    if (kind.shape == NodeShape::Sequence) {
      for (uint32_t i = 0; i < size; ++i, item += kind.item->size) {
        if (!checkpoint()) return failed;
        if (const Direct result = write(*kind.item, item, depth); result != written) return result;
      }
      return written;
    }
    for (uint32_t i = 0; i < size; ++i, item += kind.entry_size) {
      if (!checkpoint()) return failed;
      if (kind.key->kind == ValueKind::String) {
        if (!put_string(at<String>(item))) return failed;
      } else {
        if (at<uint16_t>(item) == unknown_enum_value) return other_form;
        // An enum index plus one fits in three varint bytes.
        out_.reserve(4);
        out_.put_varint(uint64_t{at<uint16_t>(item)} + 1);
      }
      if (const Direct result = write(*kind.item, item + kind.value_offset, depth); result != written) return result;
    }
    return written;
  }

  // Numbers a node that begins here; false when it was met before, and is
  // written as its number.
  bool number(const NodeHeader* node, bool is_union) {
    const uint32_t next = count_++;
    if (node->refs <= 1) return true;
    const int64_t found = numbers_.find_or_add(node, next);
    if (found < 0) return true;
    --count_;
    out_.reserve(16);
    if (is_union) {
      out_.put_byte(0);
      out_.put_varint(static_cast<uint64_t>(found));
    } else {
      out_.put_varint(static_cast<uint64_t>(found) * 2 + 1);
    }
    return false;
  }

  bool put_string(const String& string) {
    const NodeHeader* node = string.node();
    if (!node) {
      out_.reserve(1);
      out_.put_byte(0);
      return true;
    }
    if (!number(node, false)) return true;
    const std::string_view text = string.view();
    // Above 64 KiB, the text counts one step per KiB toward the interrupt check, e.g. 1 MiB as
    // 1024 steps.
    if (text.size() > (size_t{1} << 16) && !checkpoint(static_cast<uint32_t>(text.size() >> 10))) return false;
    // Ten more bytes for the varint head.
    out_.reserve(text.size() + 10);
    out_.put_varint(uint64_t{text.size()} * 2);
    out_.put_bytes(text.data(), text.size());
    return true;
  }

  // An unknown value's name is kept as JSON text with its quotes, so fewer than two bytes means it
  // cannot be written; e.g. "RED" goes out as length 3 and RED.
  bool put_enum(const void* value) {
    const uint16_t number = at<uint16_t>(value);
    if (number != unknown_enum_value) [[likely]] {
      out_.reserve(4);
      out_.put_varint(uint64_t{number} + 1);
      return true;
    }
    const std::string_view text = extended_.find(value, ExtraKind::EnumValue);
    if (text.size() < 2) return fail("an unknown enum value has lost its name");
    out_.reserve(1);
    out_.put_byte(0);
    out_.put_text(text.substr(1, text.size() - 2));  // without its quotes
    return true;
  }

  void put_signed(int64_t number) {
    // Zigzag: 0, -1, 1, -2 become 0, 1, 2, 3, so small numbers of either sign take short varints;
    // number >> 63 is all ones for a negative number.
    out_.put_varint((static_cast<uint64_t>(number) << 1) ^ static_cast<uint64_t>(number >> 63));
  }

  // On stop, error_ becomes encoding_stopped and false is returned.
  bool checkpoint(uint32_t steps = 1) { return poll_.keep_going(steps) || fail(encoding_stopped); }

  void push(const Frame& frame) { stack_.push_back(frame); }

  // After the pop, stack_.size() is the depth recorded when this frame's node was entered, so
  // leave closes the right parts.
  bool close() {
    stack_.pop_back();
    if (!extended_.empty()) [[unlikely]]
      extended_.leave(stack_.size());
    return true;
  }

  bool fail(std::string_view error) {
    error_ = error;
    return false;
  }

  BinaryOutput& out_;
  std::vector<Frame>& stack_;
  OpenParts& extended_;
  NodeNumbers& numbers_;
  uint32_t count_ = 0;  // nodes numbered so far
  // Empty until fail sets it.
  std::string_view error_;
  InterruptPoll poll_;
};

IdleWorkspace<Workspace> idle_workspace;
// A workspace whose stack or table grew past this is not pooled, so one deep or node-heavy value
// does not keep its memory.
constexpr size_t kept_frames = 4096;

}  // namespace

std::string_view encode_binary(const TypeDescription& type, const void* value, BinaryOutput& out,
                               const ExtraParts* root_parts) {
  // If an exception leaves this function, the unique_ptr frees the workspace instead of pooling
  // it.
  std::unique_ptr<Workspace> workspace = idle_workspace.take();
  std::string_view error;
  const PartsHolder parts = parts_of_record(value, root_parts);
  bool direct = false;
  if (!parts) {
    // out is appended to, so the value's start is kept for truncating.
    const size_t start = out.view().size();
    Encoder encoder(out, *workspace);
    const Encoder::Direct result = encoder.write_root(type, value);
    // A failure in the direct pass is final: its error is returned without a second pass.
    if (result != Encoder::other_form) {
      direct = true;
      if (result == Encoder::failed) error = encoder.error();
    } else {
      // Drops the partial bytes; the general pass writes the whole value again.
      out.truncate(start);
    }
  }
  if (!direct) {
    Encoder encoder(out, *workspace);  // starts with an empty table of node numbers
    error = encoder.run(type, value, parts);
  }
  if (workspace->frames.capacity() <= kept_frames && workspace->numbers.capacity() <= kept_frames) {
    // The table is emptied before the workspace is pooled.
    workspace->numbers.clear();
    idle_workspace.keep(std::move(workspace));
  }
  return error;
}

}  // namespace wire
