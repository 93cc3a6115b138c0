#include "objects/json_decoding.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "objects/collections.hpp"
#include "objects/idle_workspace.hpp"
#include "objects/interrupt.hpp"
#include "objects/json_buffer.hpp"
#include "objects/json_reader.hpp"
#include "objects/sorting.hpp"
#include "objects/string.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

// Values are built in zeroed bytes and then moved to their node by memcpy;
// that holds because every wire value is all zero bytes when
// default-constructed and a handle is a plain pointer.
static_assert(sizeof(Handle) == sizeof(NodeHeader*) && sizeof(String) == sizeof(Handle));
static_assert(sizeof(Optional<double>) == 16 && present_offset<double>() == 8);
static_assert(offsetof(SequenceNode<char>, size) == sizeof(NodeHeader));

namespace {

// Bytes in which unfinished values are built, used as a stack: each open
// value owns a region above the regions of the values enclosing it.
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() { std::free(data_); }

  char* at(size_t offset) noexcept { return data_ + offset; }
  size_t capacity() const noexcept { return capacity_; }
  size_t top() const noexcept { return size_; }
  void clear() noexcept { size_ = 0; }

  // A zeroed region of `bytes` at the top, aligned for any wire value.
  size_t push(size_t bytes) {
    size_t offset = (size_ + 7) & ~size_t{7};
    resize(offset + bytes);
    return offset;
  }
  // Appends `size` bytes copied from `bytes`, which lie outside the scratch;
  // a short region by whole words, reading and writing up to 7 bytes beyond
  // (within the room kept beyond the top, and readable at `bytes`).
  [[gnu::always_inline]] void append(const char* bytes, size_t size) {
    if (size_ + size + 8 > capacity_) grow(size_ + size + 8);
    if (size <= 64) {
      for (size_t at = 0; at < size; at += 8) std::memcpy(data_ + size_ + at, bytes + at, 8);
    } else {
      std::memcpy(data_ + size_, bytes, size);
    }
    size_ += size;
  }
  // Makes the top `end`, zeroing what it adds. The capacity keeps 8 bytes
  // beyond the top, so that a short region is zeroed by whole words.
  [[gnu::always_inline]] void resize(size_t end) {
    if (end + 8 > capacity_) grow(end + 8);
    if (end > size_) {
      if (end - size_ <= 64) {
        for (size_t at = size_; at < end; at += 8) std::memset(data_ + at, 0, 8);
      } else {
        std::memset(data_ + size_, 0, end - size_);
      }
    }
    size_ = end;
  }

 private:
  [[gnu::noinline]] void grow(size_t end) {
    size_t capacity = std::max<size_t>({end, capacity_ * 2, 256});
    void* data = std::realloc(data_, capacity);
    if (!data) throw std::bad_alloc();
    data_ = static_cast<char*>(data);
    capacity_ = capacity;
  }

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The most memory a thread's idle workspace keeps for its scratch and its frames.
constexpr size_t kept_bytes = size_t{1} << 20;

enum class Shape : uint8_t { Record, Union, List, Set, Map };

// Bits of Frame::state.
enum : uint8_t {
  started = 1,       // a key or element was read (a comma comes before the next)
  has_type = 2,      // union: "type" was read
  has_payload = 4,   // union: the payload key was read
  reading_type = 8,  // union: the value of "type" is being read
  unsorted = 16,     // map: keys came out of order
};

// An open object or array.
struct Frame {
  const TypeDescription* type;  // the record, union or collection
  size_t base;                  // record: the record; union: the payload; collection: the first entry
  uint64_t slot;                // union, collection: where its handle goes; record: see seen_bits
  uint32_t count;               // record: the field being read; union: the tag; collection: entries begun
  Shape shape;
  uint8_t state;
};

const NodeKind& kind_of(const TypeDescription& collection) { return *node_kinds[collection.node_kind]; }

template <class Word>
Word word_at(const char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether `size` bytes at `a` and `b` are equal; faster than memcmp for
// names and keys: whole words, the last one overlapping the one before.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, size_t size) {
  if (size >= 8) {
    for (size_t i = 0; i + 8 < size; i += 8) {
      if (word_at<uint64_t>(a + i) != word_at<uint64_t>(b + i)) return false;
    }
    return word_at<uint64_t>(a + size - 8) == word_at<uint64_t>(b + size - 8);
  }
  if (size >= 4) {
    return word_at<uint32_t>(a) == word_at<uint32_t>(b) &&
           word_at<uint32_t>(a + size - 4) == word_at<uint32_t>(b + size - 4);
  }
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Whether `size` bytes at `a` and `b` are equal, for a record's keys (of 4
// bytes and more): whole words, the last one overlapping the one before,
// with one branch for up to 16 bytes.
[[gnu::always_inline]] inline bool same_key(const char* a, const char* b, size_t size) {
  if (size < 4) [[unlikely]] {
    return same_bytes(a, b, size);
  }
  if (size < 8) {
    return ((word_at<uint32_t>(a) ^ word_at<uint32_t>(b)) |
            (word_at<uint32_t>(a + size - 4) ^ word_at<uint32_t>(b + size - 4))) == 0;
  }
  auto differ = [&](size_t at) { return word_at<uint64_t>(a + at) ^ word_at<uint64_t>(b + at); };
  uint64_t difference = differ(0) | differ(size - 8);
  for (size_t at = 8; at + 8 < size; at += 8) difference |= differ(at);
  return difference == 0;
}

// Whether `size` (at least 16) bytes at `a` and `b` are equal, compared by
// whole words, the last two overlapping those before, with one branch for
// up to 32 bytes.
[[gnu::always_inline]] inline bool same_prefix(const char* a, const char* b, size_t size) {
  auto differ = [&](size_t at) { return word_at<uint64_t>(a + at) ^ word_at<uint64_t>(b + at); };
  uint64_t difference = differ(0) | differ(8);
  for (size_t at = 16; at + 16 < size; at += 16) difference |= differ(at) | differ(at + 8);
  return (difference | differ(size - 16) | differ(size - 8)) == 0;
}

// The integer of at most 15 digits that `text` begins with, ended by neither
// a fraction nor an exponent, within the range of T (int32_t: integer;
// int64_t: safelong, within 2^53 - 1 either way), and its length; false for
// anything else (-2^31 included), which the general reading reads or refuses.
template <class T>
bool short_integer(std::string_view text, int64_t& number, size_t& length) {
  const bool negative = !text.empty() && text[0] == '-';
  size_t end = negative;
  uint64_t magnitude = 0;
  while (end < text.size() && end - negative < 15 && text[end] >= '0' && text[end] <= '9') {
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[end++] - '0');
  }
  const size_t digits = end - negative;
  if (digits == 0 || (digits > 1 && text[negative] == '0')) return false;
  if (end < text.size()) {
    const char next = text[end];
    if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E') return false;
  }
  constexpr uint64_t limit = sizeof(T) == 4 ? uint64_t{std::numeric_limits<int32_t>::max()} : (uint64_t{1} << 53) - 1;
  if (magnitude > limit) return false;
  number = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  length = end;
  return true;
}

// The double of a string that spells one of those JSON numbers lack
// ("NaN", "Infinity", "-Infinity"); false for any other text.
bool spelled_double(std::string_view text, double& number) {
  if (text == "NaN") {
    number = std::numeric_limits<double>::quiet_NaN();
  } else if (text == "Infinity" || text == "-Infinity") {
    number = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

// The double of a valid number without exponent and of at most 15
// digits: its digits and the power of ten that divides them are exact
// doubles, so one division rounds correctly. False for any other number.
bool short_decimal(std::string_view text, double& out) {
  static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = text[0] == '-';
  uint64_t digits = 0;
  size_t count = 0, point = text.size();
  for (size_t i = negative; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      point = i;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      if (++count > 15) return false;
    } else {
      return false;
    }
  }
  const size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
  const double value = static_cast<double>(digits) / powers_of_ten[decimals];
  out = negative ? -value : value;
  return true;
}

// The double of a number too large or too small for one.
[[gnu::cold]] double out_of_range(std::string_view text) {
  const bool negative = text[0] == '-';
  size_t i = negative;
  // The decimal exponent of the first significant digit, give or take one.
  int64_t magnitude = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++magnitude, ++i;
  if (text[negative] == '0') {
    magnitude = 0;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && text[i] == '0') --magnitude, ++i;
    }
  }
  while (i < text.size() && text[i] != 'e' && text[i] != 'E') ++i;
  if (i < text.size()) {
    const bool negative_exponent = text[++i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    // The digits move the magnitude by at most the length of the text: an
    // exponent beyond that decides alone, so it is capped there.
    const int64_t cap = static_cast<int64_t>(text.size()) + 1000;
    int64_t exponent = 0;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), cap);
    magnitude += negative_exponent ? -exponent : exponent;
  }
  const double size = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -size : size;
}

// The double of the number that `text` begins with, and its length, when it
// has at most 15 digits and no exponent (so that its digits and the power
// of ten that divides them are exact doubles, and one division rounds
// correctly); false for anything else.
bool short_number(std::string_view text, double& number, size_t& length) {
  static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !text.empty() && text[0] == '-';
  size_t at = negative;
  uint64_t digits = 0;
  size_t count = 0;
  auto read_digits = [&] {
    const size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && count < 16) {
      digits = digits * 10 + static_cast<uint64_t>(text[at++] - '0');
      ++count;
    }
    return at - first;
  };
  const size_t whole = read_digits();
  if (whole == 0 || (whole > 1 && text[negative] == '0')) return false;
  size_t decimals = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    decimals = read_digits();
    if (decimals == 0) return false;
  }
  if (count > 15) return false;
  if (at < text.size()) {
    const char next = text[at];
    if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E') return false;
  }
  const double value = static_cast<double>(digits) / powers_of_ten[decimals];
  number = negative ? -value : value;
  length = at;
  return true;
}

// The double of a valid JSON number.
double number_value(std::string_view text) {
  double number;
  const char* end = text.data() + text.size();
  if (!short_decimal(text, number) && std::from_chars(text.data(), end, number).ec != std::errc()) {
    number = out_of_range(text);
  }
  return number;
}

// A record field's name, from its written key `,"name":`.
std::string_view field_name(const FieldDescription& field) { return field.key.substr(2, field.key.size() - 4); }

// A name of an enum value or union tag, from its quoted form.
std::string_view unquoted(std::string_view name) { return name.substr(1, name.size() - 2); }

[[gnu::always_inline]] inline int find_name(const TypeDescription& type, std::string_view text) {
  for (uint32_t slot = name_hash(text) & type.name_slot_mask;; slot = (slot + 1) & type.name_slot_mask) {
    const uint32_t entry = type.name_slots[slot];
    if (entry == 0) return -1;
    std::string_view name = type.names[entry - 1];
    if (name.size() == text.size() + 2 && same_bytes(name.data() + 1, text.data(), text.size())) {
      return static_cast<int>(entry - 1);
    }
  }
}

uint32_t find_field(const TypeDescription& record, std::string_view name, uint32_t hint) {
  auto matches = [&](uint32_t i) {
    std::string_view key = record.fields[i].key;
    return key.size() == name.size() + 4 && same_bytes(key.data() + 2, name.data(), name.size());
  };
  for (uint32_t i = hint; i < record.field_count; ++i) {
    if (matches(i)) return i;
  }
  for (uint32_t i = 0; i < hint && i < record.field_count; ++i) {
    if (matches(i)) return i;
  }
  return record.field_count;
}

// Text quoted into a message, cut short at a character boundary.
std::string quoted(std::string_view text) {
  constexpr size_t longest = 80;
  if (text.size() <= longest) return "`" + std::string(text) + "`";
  size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "`" + std::string(text.substr(0, cut)) + "...`";
}

// An unknown enum value or unknown fields of a record, read with
// allow_unknown, until the node whose bytes hold them is made.
struct PendingPart {
  size_t offset;  // in scratch, of the enum value or the record
  ExtraKind kind;
  std::string text;
};

// The stacks of a decoder, kept from one decoding to the next (see
// idle_workspace) so that decoding a small value allocates nothing but its
// nodes.
struct Workspace {
  Scratch scratch;
  std::vector<Frame> frames;
  std::vector<uint64_t> seen;      // the fields each open record has read, a bit each
  std::vector<uint32_t> order;     // the entries of a closing collection in their final order
  std::vector<PendingPart> parts;  // in the order read; those of an open node above those of the nodes around it
  std::unordered_map<size_t, uint32_t> unknown_keys;  // entry of an open map with an unknown enum key -> its part
  std::vector<char> open;                             // the containers open in a value being copied
  std::string copied;                                 // the text of a value being copied
};

class Decoder {
 public:
  Decoder(std::string_view text, std::string& error, Workspace& workspace, bool allow_unknown,
          std::unique_ptr<ExtraParts>* root_parts)
      : reader_(text),
        error_(error),
        scratch_(workspace.scratch),
        frames_(workspace.frames),
        seen_(workspace.seen),
        order_(workspace.order),
        parts_(workspace.parts),
        unknown_keys_(workspace.unknown_keys),
        open_(workspace.open),
        copied_(workspace.copied),
        allow_unknown_(allow_unknown),
        root_parts_(root_parts) {}
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() { release(); }

  // Whether the interrupt check stopped the reader within a token or
  // whitespace: a message made after that is void.
  bool stopped() const { return interrupted_ || reader_.interrupted(); }

  bool run(const TypeDescription& type, void* out) {
    if (allow_unknown_) {
      parts_.clear();
      unknown_keys_.clear();
    }
    scratch_.push(type.size);  // may throw: the root is owned once its room exists
    root_ = &type;
    if (!value(type, 0)) return false;
    while (!frames_.empty()) {
      if (!step()) return false;
    }
    if (!reader_.at_end()) return expected("the end of the text");
    if (allow_unknown_ && !parts_.empty() && !take_parts(0, 0, 1, false, *root_parts_)) return false;
    std::memcpy(out, scratch_.at(0), type.size);
    root_ = nullptr;
    return true;
  }

 private:
  // Reads a value of `type` into scratch at `slot`, or opens it as a frame.
  // A union written as the encoder writes it is opened up to its payload,
  // which is read next in the same way, without a step of its own.
  bool value(const TypeDescription& type, size_t slot) {
    const TypeDescription* next = &type;
    for (;;) {
      if (!poll_.keep_going()) return false;  // the interrupt hook has set the error
      const TypeDescription* payload = next->tag_kinds ? open_union_directly(*next, slot) : nullptr;
      if (!payload) return single_value(*next, slot);
      next = payload;
      slot = frames_.back().base;
    }
  }

  // Reads a value of `type` into scratch at `slot`, or opens it as a frame.
  bool single_value(const TypeDescription& type, size_t slot) {
    const char c = reader_.peek();
    switch (type.kind) {
      case ValueKind::Double:
        return read_double(slot, c);
      case ValueKind::Integer:
        return read_integer<int32_t>(slot, c, "integer");
      case ValueKind::SafeLong:
        return read_integer<int64_t>(slot, c, "safelong");
      case ValueKind::Boolean: {
        if (c != 't' && c != 'f') return mismatch("boolean", c);
        if (!reader_.read_word(c == 't' ? "true" : "false")) return syntax_error();
        *scratch_.at(slot) = c == 't';
        return true;
      }
      case ValueKind::String: {
        if (c != '"') return mismatch("string", c);
        std::string_view text;
        if (!reader_.read_string(text)) return syntax_error();
        return make_string(text, slot);
      }
      case ValueKind::Enum: {
        if (c != '"') return mismatch("string", c);
        std::string_view text;
        if (!reader_.read_string(text)) return syntax_error();
        int index = find_name(type, text);
        if (index < 0) {
          if (!keep_unknown_enum(text, slot)) return invalid_name("value", type, text, true);
          index = unknown_enum_value;
        }
        const uint16_t number = static_cast<uint16_t>(index);
        std::memcpy(scratch_.at(slot), &number, sizeof number);
        return true;
      }
      case ValueKind::Record:
        if (c != '{') return mismatch("object", c);
        reader_.skip('{');
        open_record(type, slot);
        return true;
      case ValueKind::Node: {
        const bool is_union = type.tag_kinds != nullptr;
        const bool is_map = !is_union && kind_of(type).shape == NodeShape::Map;
        const char opener = is_union || is_map ? '{' : '[';
        if (c != opener) return mismatch(opener == '{' ? "object" : "array", c);
        reader_.skip(opener);
        const Shape shape = is_union ? Shape::Union : is_map ? Shape::Map : type.compare ? Shape::Set : Shape::List;
        // A union keeps where its text begins until its payload is read, to
        // copy the whole object should its tag be unknown.
        push_frame(type, is_union ? reader_.offset() - 1 : scratch_.push(0), slot, shape);
        return true;
      }
    }
    return false;
  }

  // Opens a union whose text begins `{"type":"tag","tag":` exactly, up to
  // its payload; the type of the payload, or null (nothing read) when the
  // text begins otherwise.
  const TypeDescription* open_union_directly(const TypeDescription& type, size_t slot) {
    constexpr std::string_view type_key = "{\"type\":\"";
    const std::string_view rest = reader_.rest();
    if (rest.size() < type_key.size() || !same_bytes(rest.data(), type_key.data(), type_key.size())) return nullptr;
    constexpr size_t longest_tag = 256;  // a longer one (there is none) takes the ordinary way
    const size_t end = type_key.size() + reader_.plain_bytes(type_key.size(), longest_tag);
    if (end == rest.size() || rest[end] != '"') return nullptr;
    const int tag = find_name(type, rest.substr(type_key.size(), end - type_key.size()));
    if (tag < 0) return nullptr;
    const NodeKind& kind = *node_kinds[type.tag_kinds[tag]];
    const std::string_view prefix = kind.prefix;
    if (rest.size() < prefix.size() || !same_bytes(rest.data() + end, prefix.data() + end, prefix.size() - end)) {
      return nullptr;
    }
    reader_.advance(prefix.size());
    push_frame(type, scratch_.push(kind.item->size), slot, Shape::Union);
    Frame& frame = frames_.back();
    frame.count = static_cast<uint32_t>(tag);
    frame.state = started | has_type | has_payload;
    return kind.item;
  }

  void open_record(const TypeDescription& type, size_t at) {
    size_t seen = 0;
    if (type.field_count > 64) [[unlikely]] {
      seen = seen_.size();
      seen_.resize(seen + (type.field_count + 63) / 64);
    }
    push_frame(type, at, seen, Shape::Record);
    frames_.back().count = std::numeric_limits<uint32_t>::max();  // the first key is looked for from field 0
  }

  // The word of a record's frame that holds whether field `index` was read,
  // in bit index % 64: the frame's slot itself for a record of at most 64
  // fields, else a word of seen_ from the slot on.
  uint64_t& seen_bits(Frame& frame, uint32_t index) {
    if (frame.type->field_count <= 64) [[likely]]
      return frame.slot;
    return seen_[frame.slot + index / 64];
  }

  // Stored field by field: copying a Frame assembled on the stack stalls
  // reading back its narrow parts.
  void push_frame(const TypeDescription& type, size_t base, size_t slot, Shape shape) {
    Frame& frame = frames_.emplace_back();
    frame.type = &type;
    frame.base = base;
    frame.slot = slot;
    frame.shape = shape;
  }

  bool step() {
    switch (frames_.back().shape) {
      case Shape::Record:
        return record_step();
      case Shape::Union:
        return union_step();
      case Shape::List:
      case Shape::Set:
        return sequence_step();
      case Shape::Map:
        return map_step();
    }
    return false;
  }

  enum Next { entry, closed, failed };

  // Reads past the comma before the next entry of the innermost frame, or
  // the closer that ends it.
  Next next_entry(char closer) {
    Frame& frame = frames_.back();
    const char c = reader_.peek();
    if (c == closer) {
      reader_.skip(closer);
      return closed;
    }
    if (frame.state & started) {
      if (c != ',') return expected(closer == '}' ? "`,` or `}`" : "`,` or `]`"), failed;
      reader_.skip(',');
    }
    frame.state |= started;
    return entry;
  }

  // Reads a key and the colon after it.
  bool read_key(std::string_view& key) {
    if (reader_.peek() != '"') return expected("a string key");
    if (!reader_.read_string(key)) return syntax_error();
    if (!reader_.skip(':')) return expected("`:`");
    return true;
  }

  bool record_step() {
    Frame& frame = frames_.back();
    const TypeDescription& record = *frame.type;
    uint32_t index = next_field_in_order(frame);
    if (index == record.field_count) {
      if (Next next = next_entry('}'); next != entry) return next == closed && close_record();
      std::string_view key;
      if (reader_.peek() != '"') return expected("a string key");
      const size_t key_begin = reader_.offset();
      if (!read_key(key)) return false;
      index = find_field(record, key, frame.count + 1);
      if (index == record.field_count) {
        if (!allow_unknown_ || !inside_node()) return frame_error("Object contains unknown field " + quoted(key));
        return keep_unknown_field(frame.base, key_begin);
      }
    }
    uint64_t& seen = seen_bits(frame, index);
    const uint64_t bit = uint64_t{1} << (index % 64);
    if (seen & bit) return frame_error("Object contains duplicate field " + quoted(field_name(record.fields[index])));
    seen |= bit;
    frame.count = index;
    const FieldDescription& field = record.fields[index];
    if (field.presence != Presence::Required) {
      // null is an absent field, except that an optional double may be NaN.
      const bool nan = field.presence == Presence::Optional && field.type->kind == ValueKind::Double;
      if (!nan && reader_.peek() == 'n') return reader_.read_word("null") || syntax_error();
      if (field.presence != Presence::Collection) *scratch_.at(frame.base + field.presence_offset) = true;
    }
    return value(*field.type, frame.base + field.offset);
  }

  // The encoder writes fields in their declared order: when the text at the
  // cursor is exactly the key of a field declared after the last one read
  // (with its comma unless it comes first), steps over it and returns that
  // field; else reads nothing and returns field_count.
  uint32_t next_field_in_order(Frame& frame) {
    const TypeDescription& record = *frame.type;
    const std::string_view rest = reader_.rest();
    const size_t comma = frame.state & started ? 0 : 1;
    if (rest.empty() || rest[0] != (comma ? '"' : ',')) return record.field_count;
    for (uint32_t i = frame.count + 1; i < record.field_count; ++i) {
      std::string_view key = record.fields[i].key;
      key.remove_prefix(comma);
      if (rest.size() >= key.size() && same_bytes(rest.data(), key.data(), key.size())) {
        reader_.advance(key.size());
        frame.state |= started;
        return i;
      }
    }
    return record.field_count;
  }

  bool close_record() {
    Frame& frame = frames_.back();
    const TypeDescription& record = *frame.type;
    for (uint32_t i = 0; i < record.field_count; ++i) {
      if (record.fields[i].presence == Presence::Required && !(seen_bits(frame, i) >> (i % 64) & 1)) {
        return frame_error("Object missing required field " + quoted(field_name(record.fields[i])));
      }
    }
    if (record.field_count > 64) [[unlikely]]
      seen_.resize(frame.slot);
    frames_.pop_back();
    return true;
  }

  bool union_step() {
    if (Next next = next_entry('}'); next != entry) return next == closed && close_union();
    std::string_view key;
    if (!read_key(key)) return false;
    Frame& frame = frames_.back();
    const TypeDescription& type = *frame.type;
    if (key == "type") {
      if (frame.state & has_type) return frame_error("Object contains duplicate field `type`");
      frame.state |= reading_type;
      const char c = reader_.peek();
      if (c != '"') return mismatch("string", c);
      std::string_view name;
      if (!reader_.read_string(name)) return syntax_error();
      const int tag = find_name(type, name);
      if (tag < 0) {
        if (allow_unknown_ && !(frame.state & has_payload)) return keep_unknown_variant();
        return invalid_name("tag", type, name, true);
      }
      frame.state &= ~reading_type;
      if ((frame.state & has_payload) && static_cast<uint32_t>(tag) != frame.count) {
        return disagreement(name, unquoted(type.names[frame.count]));
      }
      frame.count = static_cast<uint32_t>(tag);
      frame.state |= has_type;
      return union_step();  // on to the payload
    }
    // The payload key usually repeats the tag just read.
    const std::string_view tag_read = unquoted(type.names[frame.count]);
    const bool repeats_tag = (frame.state & has_type) && tag_read.size() == key.size() &&
                             same_bytes(tag_read.data(), key.data(), key.size());
    const int tag = repeats_tag ? static_cast<int>(frame.count) : find_name(type, key);
    if (tag < 0 && allow_unknown_ && !(frame.state & (has_type | has_payload))) return keep_unknown_variant();
    if (tag >= 0 && (frame.state & has_payload) && static_cast<uint32_t>(tag) == frame.count) {
      return frame_error("Object contains duplicate field " + quoted(key));
    }
    if (tag < 0 || (frame.state & has_payload)) {
      return frame_error("Union object contains unexpected field " + quoted(key));
    }
    if ((frame.state & has_type) && static_cast<uint32_t>(tag) != frame.count) {
      return disagreement(unquoted(type.names[frame.count]), key);
    }
    const TypeDescription& payload = *node_kinds[type.tag_kinds[tag]]->item;
    // The frame owns a payload only once its room exists: the push may throw.
    const size_t base = scratch_.push(payload.size);
    frame.count = static_cast<uint32_t>(tag);
    frame.state |= has_payload;
    frame.base = base;
    return value(payload, base);
  }

  bool close_union() {
    const Frame& frame = frames_.back();
    if (!(frame.state & has_type)) return frame_error("Object missing required field `type`");
    if (!(frame.state & has_payload)) {
      return frame_error("Object missing required field " + quoted(unquoted(frame.type->names[frame.count])));
    }
    uint16_t kind_number = frame.type->tag_kinds[frame.count];
    const NodeKind& kind = *node_kinds[kind_number];
    char* memory;
    if (allow_unknown_ && holds_parts(frame)) [[unlikely]] {
      memory =
          allocate_extended(frame.base, kind.item_offset, kind.item->size, kind.item_offset + kind.item->size, false);
      if (!memory) return false;
      kind_number += unknown_variant_kind;
    } else {
      memory = static_cast<char*>(allocate_node_fast(kind.item_offset + kind.item->size));
    }
    new (memory) NodeHeader{1, kind_number, static_cast<uint16_t>(frame.count)};
    std::memcpy(memory + kind.item_offset, scratch_.at(frame.base), kind.item->size);
    std::memcpy(scratch_.at(frame.slot), &memory, sizeof memory);
    scratch_.resize(frame.base);
    frames_.pop_back();
    return true;
  }

  bool sequence_step() {
    if (Next next = next_entry(']'); next != entry) return next == closed && close_sequence();
    Frame& frame = frames_.back();
    if (frame.count == std::numeric_limits<uint32_t>::max()) return frame_error("Array has too many elements");
    const TypeDescription& element = *kind_of(*frame.type).item;
    const size_t at = frame.base + size_t{frame.count++} * element.size;
    scratch_.resize(at + element.size);
    return value(element, at);
  }

  bool close_sequence() {
    Frame& frame = frames_.back();
    const TypeDescription& element = *kind_of(*frame.type).item;
    if (frame.shape == Shape::List) return close_collection(frame, element.size, false);
    auto compare = frame.type->compare;
    auto at = [&](uint32_t i) { return scratch_.at(frame.base + size_t{i} * element.size); };
    order_.resize(frame.count);
    std::iota(order_.begin(), order_.end(), 0);
    if (!sort_stably(order_, [&](uint32_t a, uint32_t b) { return compare(at(a), at(b)) < 0; }, poll_)) {
      return interrupted();
    }
    // Of equal elements the first is kept; the others are released.
    size_t kept = 0;
    for (uint32_t i : order_) {
      if (kept > 0 && compare(at(order_[kept - 1]), at(i)) == 0) {
        destroy_value(element, at(i));
      } else {
        order_[kept++] = i;
      }
    }
    order_.resize(kept);
    return close_collection(frame, element.size, true);
  }

  bool map_step() {
    if (Next next = next_entry('}'); next != entry) return next == closed && close_map();
    std::string_view key;
    if (!read_key(key)) return false;
    Frame& frame = frames_.back();
    const NodeKind& kind = kind_of(*frame.type);
    if (frame.count == std::numeric_limits<uint32_t>::max()) return frame_error("Object has too many keys");
    const size_t entry = frame.base + size_t{frame.count} * kind.entry_size;
    scratch_.resize(entry + kind.entry_size);
    if (kind.key->kind == ValueKind::String) {
      if (key.size() > std::numeric_limits<uint32_t>::max()) return frame_error("Key longer than 4294967295 bytes");
      new (scratch_.at(entry)) String(key);
    } else {
      int index = find_name(*kind.key, key);
      if (index < 0) {
        if (!keep_unknown_enum(key, entry)) return invalid_name("key", *kind.key, key, false);
        // Its part stays where it is in parts_ while the map is open: only
        // the parts of nodes made since, above it, leave.
        unknown_keys_[entry] = static_cast<uint32_t>(parts_.size() - 1);
        index = unknown_enum_value;
      }
      const uint16_t number = static_cast<uint16_t>(index);
      std::memcpy(scratch_.at(entry), &number, sizeof number);
    }
    ++frame.count;
    if (frame.count > 1) {
      const int order = compare_keys(*kind.key, entry - kind.entry_size, entry);
      if (order == 0) return frame_error("Object contains duplicate key " + quoted(key));
      if (order > 0) frame.state |= unsorted;
    }
    return value(*kind.item, entry + kind.value_offset);
  }

  bool close_map() {
    Frame& frame = frames_.back();
    const NodeKind& kind = kind_of(*frame.type);
    if (!(frame.state & unsorted)) return close_collection(frame, kind.entry_size, false);
    auto at = [&](uint32_t i) { return frame.base + size_t{i} * kind.entry_size; };
    order_.resize(frame.count);
    std::iota(order_.begin(), order_.end(), 0);
    if (!sort_stably(
            order_, [&](uint32_t a, uint32_t b) { return compare_keys(*kind.key, at(a), at(b)) < 0; }, poll_)) {
      return interrupted();
    }
    for (size_t i = 1; i < order_.size(); ++i) {
      if (compare_keys(*kind.key, at(order_[i - 1]), at(order_[i])) == 0) {
        return frame_error("Object contains duplicate key " + quoted(key_text(*kind.key, at(order_[i]))));
      }
    }
    return close_collection(frame, kind.entry_size, true);
  }

  // Moves the entries into a new node: all of them as they stand, or, when
  // `reordered`, those named in order_ in that order (the others are
  // already released).
  bool close_collection(const Frame& frame, size_t stride, bool reordered) {
    const size_t count = reordered ? order_.size() : frame.count;
    if (count > 0) {
      const NodeKind& kind = kind_of(*frame.type);
      uint16_t kind_number = frame.type->node_kind;
      char* memory;
      if (allow_unknown_ && holds_parts(frame)) [[unlikely]] {
        memory = allocate_extended(frame.base, kind.item_offset, stride, kind.item_offset + count * stride, reordered);
        if (!memory) return false;
        kind_number += unknown_variant_kind;
      } else {
        memory = static_cast<char*>(allocate_node_fast(kind.item_offset + count * stride));
      }
      auto* node = reinterpret_cast<SequenceNode<char>*>(memory);
      new (&node->header) NodeHeader{1, kind_number, 0};
      node->size = static_cast<uint32_t>(count);
      char* out = memory + kind.item_offset;
      if (!reordered) {
        std::memcpy(out, scratch_.at(frame.base), count * stride);
      } else {
        for (uint32_t i : order_) {
          std::memcpy(out, scratch_.at(frame.base + size_t{i} * stride), stride);
          out += stride;
        }
      }
      std::memcpy(scratch_.at(frame.slot), &memory, sizeof memory);
    }
    scratch_.resize(frame.base);
    frames_.pop_back();
    return true;
  }

  bool read_double(size_t slot, char c) {
    double number;
    if (c == 'n') {
      if (!reader_.read_word("null")) return syntax_error();
      number = std::numeric_limits<double>::quiet_NaN();
    } else {
      if (c != '-' && (c < '0' || c > '9')) return c == '"' ? read_double_string(slot) : mismatch("double", c);
      JsonNumber token;
      if (!reader_.read_number(token)) return syntax_error();
      number = number_value(token.text);
    }
    std::memcpy(scratch_.at(slot), &number, sizeof number);
    return true;
  }

  // The conventions' spellings of the doubles that JSON numbers lack.
  [[gnu::noinline]] bool read_double_string(size_t slot) {
    std::string_view text;
    if (!reader_.read_string(text)) return syntax_error();
    double number;
    if (!spelled_double(text, number)) {
      return value_error("Expected `double`, got " + quoted("\"" + std::string(text) + "\"") +
                         " (a string is read only as \"NaN\", \"Infinity\" or \"-Infinity\")");
    }
    std::memcpy(scratch_.at(slot), &number, sizeof number);
    return true;
  }

  template <class T>
  bool read_integer(size_t slot, char c, const char* name) {
    if (c != '-' && (c < '0' || c > '9')) return mismatch(name, c);
    if (read_short_integer<T>(slot)) return true;
    JsonNumber token;
    if (!reader_.read_number(token)) return syntax_error();
    if (!token.integral) return value_error("Expected `" + std::string(name) + "`, got " + quoted(token.text));
    constexpr int64_t limit = sizeof(T) == 4 ? int64_t{std::numeric_limits<int32_t>::max()} : (int64_t{1} << 53) - 1;
    constexpr int64_t lowest = sizeof(T) == 4 ? -limit - 1 : -limit;
    int64_t number;
    const char* end = token.text.data() + token.text.size();
    if (std::from_chars(token.text.data(), end, number).ec != std::errc() || number > limit || number < lowest) {
      return value_error("Expected `" + std::string(name) + "` from " + std::to_string(lowest) + " to " +
                         std::to_string(limit) + ", got " + quoted(token.text));
    }
    const T stored = static_cast<T>(number);
    std::memcpy(scratch_.at(slot), &stored, sizeof stored);
    return true;
  }

  // An integer of at most 15 digits at the cursor within the range of T,
  // stored at `slot`; false (nothing read) for anything else, which the
  // general reading then reads or refuses.
  template <class T>
  bool read_short_integer(size_t slot) {
    int64_t number;
    size_t length;
    if (!short_integer<T>(reader_.rest(), number, length)) return false;
    const T stored = static_cast<T>(number);
    std::memcpy(scratch_.at(slot), &stored, sizeof stored);
    reader_.advance(length);
    return true;
  }

  bool make_string(std::string_view text, size_t slot) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) return value_error("String longer than 4294967295 bytes");
    new (scratch_.at(slot)) String(text);
    return true;
  }

  // -- unknown parts (allow_unknown) ---------------------------------------

  // Whether the value being read lies in the bytes of a node (the payload
  // of a union, the elements of a collection), or in a root whose parts the
  // caller keeps.
  bool inside_node() const noexcept {
    if (root_parts_) return true;
    for (size_t i = frames_.size(); i-- > 0;) {
      if (frames_[i].shape != Shape::Record) return true;
    }
    return false;
  }

  // An enum value or map key `name` that the schema does not know, at
  // `slot`: kept when allowed and of the conventions' form.
  bool keep_unknown_enum(std::string_view name, size_t slot) {
    if (!allow_unknown_ || !conventional_enum_name(name) || !inside_node()) return false;
    std::string text;
    text.reserve(name.size() + 2);
    text += '"';
    text += name;
    text += '"';
    parts_.push_back({slot, ExtraKind::EnumValue, std::move(text)});
    return true;
  }

  // The text of the unknown enum map key read at `entry` of an open map.
  std::string_view pending_enum(size_t entry) const noexcept {
    auto found = unknown_keys_.find(entry);
    return found == unknown_keys_.end() ? std::string_view("\"\"") : std::string_view(parts_[found->second].text);
  }

  // Copies the unknown field whose key begins at `key_begin` (the cursor is
  // past its colon) to the unknown fields of the record at `record`.
  bool keep_unknown_field(size_t record, size_t key_begin) {
    const size_t key_end = reader_.offset();  // past the colon, and any whitespace before it
    std::string_view key = reader_.text().substr(key_begin, key_end - key_begin);
    while (key.back() != '"') key.remove_suffix(1);  // the colon and whitespace
    if (!copy_value(nullptr)) return false;
    PendingPart* part = nullptr;
    for (size_t i = parts_.size(); i-- > 0 && parts_[i].offset >= record;) {
      if (parts_[i].offset == record && parts_[i].kind == ExtraKind::Fields) {
        part = &parts_[i];
        break;
      }
    }
    if (!part) part = &parts_.emplace_back(PendingPart{record, ExtraKind::Fields, {}});
    part->text += ',';
    part->text += key;
    part->text += ':';
    part->text += copied_;
    return true;
  }

  // The innermost frame is a union whose tag proved unknown before its
  // payload was read: reads the whole object again from its brace, keeps it
  // as an unknown variant and closes the frame.
  bool keep_unknown_variant() {
    const Frame frame = frames_.back();
    reader_.seek(frame.base);
    UnionTag tag;
    if (!copy_value(&tag)) return false;
    if (!tag.found) return frame_error("Object missing required field `type`");
    if (tag.known) {
      // A known tag with a field that is not its payload.
      return frame_error("Union object contains unexpected field " + quoted(tag.other_key));
    }
    if (copied_.size() > std::numeric_limits<uint32_t>::max())
      return frame_error("Object longer than 4294967295 bytes");
    NodeHeader* node =
        make_unknown_variant(copied_, tag.begin, tag.size, static_cast<uint16_t>(frame.type->name_count));
    std::memcpy(scratch_.at(frame.slot), &node, sizeof node);
    frames_.pop_back();
    return true;
  }

  // What copy_value learns of the top-level keys of the object it copies.
  struct UnionTag {
    bool found = false;          // "type", with a string value
    bool known = false;          // whose value is a tag of the union being read
    size_t begin = 0, size = 0;  // of its text within the copy, without quotes
    std::string other_key;       // a key other than "type" and the tag (when known)
  };

  // Reads the value at the cursor into copied_, without whitespace outside
  // strings, checking its syntax; no recursion. With `tag`, the value is the
  // object of a union of the innermost frame's type, whose "type" it notes.
  bool copy_value(UnionTag* tag) {
    copied_.clear();
    open_.clear();
    bool reading_type = false;  // the next value is that of a top-level "type"
    for (;;) {
      if (!poll_.keep_going()) return false;  // the interrupt hook has set the error
      // A value.
      const char c = reader_.peek();
      const size_t begin = reader_.offset();
      bool opened = false;
      switch (c) {
        case '{':
        case '[': {
          reader_.skip(c);
          copied_ += c;
          const char closer = c == '{' ? '}' : ']';
          if (reader_.skip(closer)) {
            copied_ += closer;
          } else {
            open_.push_back(c);
            opened = true;
          }
          break;
        }
        case '"': {
          std::string_view text;
          if (!reader_.read_string(text)) return syntax_error();
          if (reading_type) {
            tag->found = true;
            tag->known = find_name(*frames_.back().type, text) >= 0;
            tag->begin = copied_.size() + 1;
            tag->size = reader_.offset() - begin - 2;
          }
          copied_.append(reader_.text().substr(begin, reader_.offset() - begin));
          break;
        }
        case 't':
        case 'f':
        case 'n': {
          const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
          if (!reader_.read_word(word)) return syntax_error();
          copied_ += word;
          break;
        }
        default: {
          if (c != '-' && (c < '0' || c > '9')) return expected("a value");
          JsonNumber token;
          if (!reader_.read_number(token)) return syntax_error();
          copied_ += token.text;
        }
      }
      reading_type = false;
      // What follows it: the closers of the containers it ends, then a comma
      // and, in an object, the next key.
      if (!opened) {
        for (;;) {
          if (open_.empty()) return true;
          const char closer = open_.back() == '{' ? '}' : ']';
          if (!reader_.skip(closer)) break;
          copied_ += closer;
          open_.pop_back();
        }
        if (!reader_.skip(',')) return expected(open_.back() == '{' ? "`,` or `}`" : "`,` or `]`");
        copied_ += ',';
      }
      if (open_.back() == '{') {
        if (reader_.peek() != '"') return expected("a string key");
        const size_t key_begin = reader_.offset();
        std::string_view key;
        if (!reader_.read_string(key)) return syntax_error();
        const bool type_key = tag && open_.size() == 1 && key == "type";
        if (type_key && tag->found) return frame_error("Object contains duplicate field `type`");
        if (tag && open_.size() == 1 && !type_key && tag->other_key.empty()) tag->other_key = key;
        copied_.append(reader_.text().substr(key_begin, reader_.offset() - key_begin));
        if (!reader_.skip(':')) return expected("`:`");
        copied_ += ':';
        reading_type = type_key && reader_.peek() == '"';
      }
    }
  }

  // Moves the pending parts of the node being made, those at `base` or
  // above in scratch, into new ExtraParts with offsets from the node's start
  // (`item_offset` + the offset within its elements of `stride` bytes,
  // reordered as order_ says when `reordered`).
  bool take_parts(size_t base, size_t item_offset, size_t stride, bool reordered, std::unique_ptr<ExtraParts>& extra) {
    extra = std::make_unique<ExtraParts>();
    size_t first = parts_.size();
    while (first > 0 && parts_[first - 1].offset >= base) --first;
    extra->parts.reserve(parts_.size() - first);
    std::vector<uint32_t> position;  // of each element read, in the node
    if (reordered) {
      position.resize((scratch_.top() - base) / stride + 1);
      for (uint32_t i = 0; i < order_.size(); ++i) position[order_[i]] = i;
    }
    for (size_t i = first; i < parts_.size(); ++i) {
      if (!poll_.keep_going()) return false;  // the interrupt hook has set the error
      size_t offset = parts_[i].offset - base;
      if (reordered) offset = position[offset / stride] * stride + offset % stride;
      extra->parts.push_back({static_cast<uint32_t>(item_offset + offset), parts_[i].kind, String(parts_[i].text)});
    }
    std::sort(extra->parts.begin(), extra->parts.end(), [](const ExtraPart& a, const ExtraPart& b) {
      return a.offset != b.offset ? a.offset < b.offset : a.kind < b.kind;
    });
    parts_.resize(first);
    return true;
  }

  // Whether pending parts lie in the bytes of the node that `frame` makes.
  bool holds_parts(const Frame& frame) const noexcept { return !parts_.empty() && parts_.back().offset >= frame.base; }

  // Memory for an extended node of `layout` bytes whose parts are those
  // pending at `base` or above (see take_parts), and after its layout the
  // pointer to them; null when the interrupt check asked to stop.
  [[gnu::cold, gnu::noinline]] char* allocate_extended(size_t base, size_t item_offset, size_t stride, size_t layout,
                                                       bool reordered) {
    std::unique_ptr<ExtraParts> extra;
    if (!take_parts(base, item_offset, stride, reordered, extra)) return nullptr;
    const size_t at = (layout + alignof(ExtraParts*) - 1) / alignof(ExtraParts*) * alignof(ExtraParts*);
    char* memory = static_cast<char*>(allocate_node(at + sizeof(ExtraParts*)));
    ExtraParts* parts = extra.release();
    std::memcpy(memory + at, &parts, sizeof parts);
    return memory;
  }

  // -- errors -----------------------------------------------------------

  // The interrupt check asked to stop; it has set the host's error.
  bool interrupted() {
    interrupted_ = true;
    return false;
  }

  // A malformed text: the reader has said why and where.
  [[gnu::cold]] bool syntax_error() {
    error_ = reader_.error();
    return false;
  }
  [[gnu::cold]] bool expected(std::string_view what) {
    reader_.expected(what);
    return syntax_error();
  }

  // A value of the wrong JSON kind.
  [[gnu::cold]] bool mismatch(std::string_view wanted, char c) {
    std::string found;
    switch (c) {
      case '{':
        found = "object";
        break;
      case '[':
        found = "array";
        break;
      case '"':
        found = "string";
        break;
      case 't':
      case 'f':
        found = "boolean";
        break;
      case 'n':
        found = "null";
        break;
      default:
        if (c == '-' || (c >= '0' && c <= '9')) {
          JsonNumber token;
          if (!reader_.read_number(token)) return syntax_error();
          return value_error("Expected `" + std::string(wanted) + "`, got " + quoted(token.text));
        }
        return expected("a value");
    }
    if ((c == 't' && !reader_.read_word("true")) || (c == 'f' && !reader_.read_word("false")) ||
        (c == 'n' && !reader_.read_word("null"))) {
      return syntax_error();
    }
    return value_error("Expected `" + std::string(wanted) + "`, got `" + found + "`");
  }

  [[gnu::cold]] bool invalid_name(std::string_view what, const TypeDescription& type, std::string_view text,
                                  bool at_value) {
    std::string message = "Invalid " + std::string(what) + " " + quoted(text);
    if (type.name_count <= 10) {
      message += ", expected ";
      if (type.name_count > 1) message += "one of ";
      for (uint32_t i = 0; i < type.name_count; ++i) {
        if (i > 0) message += ", ";
        message += "`" + std::string(unquoted(type.names[i])) + "`";
      }
    } else {
      message += ", not one of the " + std::to_string(type.name_count) + " accepted";
    }
    return at_value ? value_error(message) : frame_error(message);
  }

  [[gnu::cold]] bool disagreement(std::string_view tag, std::string_view payload_key) {
    return frame_error("Union tag " + quoted(tag) + " does not match its payload field " + quoted(payload_key));
  }

  // An error in the value being read, or in the innermost object itself.
  [[gnu::cold]] bool value_error(const std::string& message) { return fail(message, true); }
  [[gnu::cold]] bool frame_error(const std::string& message) { return fail(message, false); }

  bool fail(const std::string& message, bool in_value) {
    error_ = message + " - at `" + path(in_value) + "`";
    return false;
  }

  std::string path(bool in_value) {
    JsonBuffer out;
    out.put('$');
    auto put_key = [&](std::string_view key) {
      bool plain = !key.empty() && !(key[0] >= '0' && key[0] <= '9');
      for (char c : key) plain = plain && (c == '_' || std::isalnum(static_cast<unsigned char>(c)));
      if (plain) {
        out.put('.');
        out.put(key);
      } else {
        out.put('[');
        out.put_string(key);
        out.put(']');
      }
    };
    const size_t depth = frames_.size() - (in_value || frames_.empty() ? 0 : 1);
    for (size_t i = 0; i < depth; ++i) {
      const Frame& frame = frames_[i];
      switch (frame.shape) {
        case Shape::Record:
          put_key(field_name(frame.type->fields[frame.count]));
          break;
        case Shape::Union:
          if (frame.state & reading_type) {
            put_key("type");
          } else if (frame.state & has_payload) {
            put_key(unquoted(frame.type->names[frame.count]));
          }
          break;
        case Shape::List:
        case Shape::Set:
          out.put('[');
          out.put_integer(frame.count - 1);
          out.put(']');
          break;
        case Shape::Map: {
          const NodeKind& kind = kind_of(*frame.type);
          put_key(key_text(*kind.key, frame.base + size_t{frame.count - 1} * kind.entry_size));
          break;
        }
      }
    }
    return std::string(out.view());
  }

  std::string_view key_text(const TypeDescription& key, size_t entry) {
    if (key.kind == ValueKind::String) return reinterpret_cast<const String*>(scratch_.at(entry))->view();
    uint16_t number;
    std::memcpy(&number, scratch_.at(entry), sizeof number);
    if (number == unknown_enum_value) return unquoted(pending_enum(entry));
    return unquoted(key.names[number]);
  }

  int compare_keys(const TypeDescription& key, size_t a, size_t b) {
    if (key.kind == ValueKind::String) {
      int order = reinterpret_cast<const String*>(scratch_.at(a))
                      ->view()
                      .compare(reinterpret_cast<const String*>(scratch_.at(b))->view());
      return order < 0 ? -1 : order > 0;
    }
    uint16_t x, y;
    std::memcpy(&x, scratch_.at(a), sizeof x);
    std::memcpy(&y, scratch_.at(b), sizeof y);
    if (x == unknown_enum_value && y == unknown_enum_value) [[unlikely]] {
      // Unknown values come after the known ones, in the order of their bytes.
      const int order = pending_enum(a).compare(pending_enum(b));
      return order < 0 ? -1 : order > 0;
    }
    return x < y ? -1 : x > y;
  }

  // Releases whatever the open frames and the root still hold.
  void release() noexcept {
    for (const Frame& frame : frames_) {
      switch (frame.shape) {
        case Shape::Record:
          break;
        case Shape::Union:
          if (frame.state & has_payload) {
            destroy_value(*node_kinds[frame.type->tag_kinds[frame.count]]->item, scratch_.at(frame.base));
          }
          break;
        case Shape::List:
        case Shape::Set: {
          const TypeDescription& element = *kind_of(*frame.type).item;
          for (uint32_t i = 0; i < frame.count; ++i) destroy_value(element, scratch_.at(frame.base + i * element.size));
          break;
        }
        case Shape::Map: {
          const NodeKind& kind = kind_of(*frame.type);
          for (uint32_t i = 0; i < frame.count; ++i) {
            char* entry = scratch_.at(frame.base + size_t{i} * kind.entry_size);
            destroy_value(*kind.key, entry);
            destroy_value(*kind.item, entry + kind.value_offset);
          }
          break;
        }
      }
    }
    frames_.clear();
    if (root_) destroy_value(*root_, scratch_.at(0));
    root_ = nullptr;
  }

  JsonReader reader_;
  std::string& error_;
  Scratch& scratch_;
  std::vector<Frame>& frames_;
  std::vector<uint64_t>& seen_;
  std::vector<uint32_t>& order_;
  std::vector<PendingPart>& parts_;
  std::unordered_map<size_t, uint32_t>& unknown_keys_;
  std::vector<char>& open_;
  std::string& copied_;
  const bool allow_unknown_;
  std::unique_ptr<ExtraParts>* const root_parts_;  // where the root's own parts go, if it may have any
  bool interrupted_ = false;
  const TypeDescription* root_ = nullptr;  // the type of the value at scratch 0, until moved out
  InterruptPoll poll_;
};

}  // namespace

namespace {

IdleWorkspace<Workspace> idle_workspace;

// A decoding's workspace, taken on first use (a direct reading of a value
// without collections needs none) and left for the next decoding unless it
// grew large.
class WorkspaceLease {
 public:
  WorkspaceLease() = default;
  WorkspaceLease(const WorkspaceLease&) = delete;
  WorkspaceLease& operator=(const WorkspaceLease&) = delete;
  ~WorkspaceLease() {
    if (!workspace_) return;
    // What a large text grew is given back.
    if (workspace_->scratch.capacity() <= kept_bytes && workspace_->frames.capacity() * sizeof(Frame) <= kept_bytes &&
        workspace_->copied.capacity() <= kept_bytes) [[likely]] {
      workspace_->scratch.clear();
      workspace_->seen.clear();
      workspace_->parts.clear();
      idle_workspace.keep(std::move(workspace_));
    }
  }

  Workspace& get() {
    if (!workspace_) [[unlikely]]
      workspace_ = idle_workspace.take();
    return *workspace_;
  }

 private:
  std::unique_ptr<Workspace> workspace_;
};

// Reads text in the form the encoder writes (no whitespace, a union's tag
// before its payload, a record's fields in their declared order, a set's
// elements and a map's keys in order, nothing unknown) straight into nodes:
// a union's node is made before its payload, which is read into it. It
// recurses, at most `deepest` levels (of a few hundred bytes of stack
// each): anything else, a deeper value included, makes it give up
// (releasing what it made), and the general decoder then reads the text
// from its start and says what is wrong with it.
class DirectDecoder {
 public:
  enum Result { read, other_form, stopped };

  DirectDecoder(std::string_view text, WorkspaceLease& workspace) : reader_(text), workspace_(workspace) {}

  Result run(const TypeDescription& type, void* out) {
    if (type.size > sizeof(Value)) return other_form;
    Value root;
    std::memset(root.bytes, 0, type.size);
    Owned owned(type, root.bytes);
    if (!value(type, root.bytes, 0) || reader_.rest().size() != 0) return stopped_ ? stopped : other_form;
    owned.release();
    std::memcpy(out, root.bytes, type.size);
    return read;
  }

 private:
  static constexpr unsigned deepest = 32;  // about 450 bytes of stack a level

  // Room for a value being read outside a node: the root, an element or
  // entry of a collection.
  struct Value {
    alignas(8) char bytes[256];
  };

  // Releases what a value holds unless released from that duty.
  class Owned {
   public:
    Owned(const TypeDescription& type, char* value) : type_(&type), value_(value) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
      if (value_) destroy_value(*type_, value_);
    }
    void release() noexcept { value_ = nullptr; }

   private:
    const TypeDescription* type_;
    char* value_;
  };

  // Reads a value of `type` into the zeroed bytes at `out`; false when the
  // text takes another form (what was read stays in `out`, for the owner to
  // release) or the interrupt check asked to stop. Inlined where it is
  // used, so that a node and a record call no function between them; the
  // interrupt check is asked once for each node and each collection entry.
  [[gnu::always_inline]] bool value(const TypeDescription& type, char* out, unsigned depth) {
    switch (type.kind) {
      case ValueKind::Record:
        return depth < deepest && record(type, out, depth + 1);
      case ValueKind::Node:
        if (depth >= deepest) return false;
        if (type.tag_words) return union_node(type, out, depth + 1);
        return collection(type, out, depth + 1);
      default:
        return scalar(type, out);
    }
  }

  // Reads a value of a scalar type (neither record nor node).
  [[gnu::noinline]] bool scalar(const TypeDescription& type, char* out) {
    const std::string_view rest = reader_.rest();
    if (rest.empty()) return false;
    const char c = rest[0];
    switch (type.kind) {
      case ValueKind::Double: {
        double number;
        if (c == 'n') {
          if (!reader_.read_word("null")) return false;
          number = std::numeric_limits<double>::quiet_NaN();
        } else if (c == '"') {
          std::string_view text;
          if (!reader_.read_string(text)) return reader_stopped();
          if (!spelled_double(text, number)) return false;
        } else {
          if (c != '-' && (c < '0' || c > '9')) return false;
          size_t length;
          if (short_number(rest, number, length)) {
            reader_.advance(length);
          } else {
            JsonNumber token;
            if (!reader_.read_number(token)) return reader_stopped();
            number = number_value(token.text);
          }
        }
        std::memcpy(out, &number, sizeof number);
        return true;
      }
      case ValueKind::Integer:
        return integer<int32_t>(out);
      case ValueKind::SafeLong:
        return integer<int64_t>(out);
      case ValueKind::Boolean:
        if (c != 't' && c != 'f') return false;
        if (!reader_.read_word(c == 't' ? "true" : "false")) return false;
        *out = c == 't';
        return true;
      case ValueKind::String: {
        std::string_view text;
        if (c != '"' || !reader_.read_string(text)) return reader_stopped();
        if (text.size() > std::numeric_limits<uint32_t>::max()) return false;
        new (out) String(text);
        return true;
      }
      case ValueKind::Enum: {
        std::string_view text;
        if (c != '"' || !reader_.read_string(text)) return reader_stopped();
        const int index = find_name(type, text);
        if (index < 0) return false;
        const uint16_t number = static_cast<uint16_t>(index);
        std::memcpy(out, &number, sizeof number);
        return true;
      }
      case ValueKind::Record:
      case ValueKind::Node:
        break;
    }
    return false;
  }

  template <class T>
  bool integer(char* out) {
    int64_t number;
    size_t length;
    if (!short_integer<T>(reader_.rest(), number, length)) return false;
    const T stored = static_cast<T>(number);
    std::memcpy(out, &stored, sizeof stored);
    reader_.advance(length);
    return true;
  }

  // A record outside a node: a root, a collection entry or a field.
  [[gnu::noinline]] bool record(const TypeDescription& type, char* out, unsigned depth) {
    return fields(type, out, depth, false);
  }

  // A record's `{...}`, its fields in their declared order; `opened` when
  // its brace and the key of its first field, a required one, were read.
  [[gnu::always_inline]] bool fields(const TypeDescription& type, char* out, unsigned depth, bool opened) {
    uint32_t i = 0;
    size_t comma = 1;  // none before the first key written
    if (opened) {
      const FieldDescription& first = type.fields[0];
      if (!value(*first.type, out + first.offset, depth)) return false;
      i = 1;
      comma = 0;
    } else {
      if (!reader_.rest().starts_with('{')) return false;
      reader_.advance(1);
    }
    for (; i < type.field_count; ++i) {
      const FieldDescription& field = type.fields[i];
      std::string_view key = field.key;
      key.remove_prefix(comma);
      const std::string_view rest = reader_.rest();
      if (rest.size() < key.size() || !same_key(rest.data(), key.data(), key.size())) {
        if (field.presence == Presence::Required) return false;
        continue;
      }
      reader_.advance(key.size());
      comma = 0;
      if (field.presence != Presence::Required) {
        // null is an absent field, except that an optional double may be NaN.
        const bool nan = field.presence == Presence::Optional && field.type->kind == ValueKind::Double;
        if (!nan && reader_.rest().starts_with('n')) {
          if (!reader_.read_word("null")) return false;
          continue;
        }
        if (field.presence != Presence::Collection) out[field.presence_offset] = true;
      }
      if (!value(*field.type, out + field.offset, depth)) return false;
    }
    return close('}');
  }

  [[gnu::noinline]] bool union_node(const TypeDescription& type, char* out, unsigned depth) {
    if (!poll_.keep_going()) return stop();
    // `{"type":"tag","tag":`, whose variant is found by the bytes that follow
    // `{"type":"` (see tag_word_hash), and then matched whole, with the
    // payload's brace and first key where the variant has an opening.
    constexpr size_t tag_at = std::string_view("{\"type\":\"").size();
    const std::string_view rest = reader_.rest();
    if (rest.size() < tag_at + 8) return false;
    const uint64_t word = word_at<uint64_t>(rest.data() + tag_at);
    for (uint32_t slot = tag_word_hash(word) & type.tag_word_mask;; slot = (slot + 1) & type.tag_word_mask) {
      const TagWord& entry = type.tag_words[slot];
      if (!entry.prefix) return false;
      const size_t size = entry.prefix_size;
      if (rest.size() < size || !same_prefix(rest.data(), entry.prefix, size)) continue;
      reader_.advance(size);
      const uint16_t kind_number = entry.kind;
      const NodeKind& kind = *node_kinds[kind_number];
      // The node is made, with a zeroed payload, and owned by `out` before
      // its payload is read: whatever happens, the owner of `out` releases it.
      char* memory = static_cast<char*>(allocate_node_fast(kind.item_offset + kind.item->size));
      new (memory) NodeHeader{1, kind_number, entry.tag};
      zero(memory + kind.item_offset, kind.item->size);
      std::memcpy(out, &memory, sizeof memory);
      const TypeDescription& payload = *kind.item;
      char* at = memory + kind.item_offset;
      if (payload.kind == ValueKind::Record) {
        return depth < deepest && fields(payload, at, depth + 1, entry.opened) && close('}');
      }
      return value(payload, at, depth) && close('}');
    }
  }

  // Zeroes a payload: a short one by whole words, which the block of its
  // node (of a multiple of 8 bytes) holds.
  static void zero(char* payload, size_t size) {
    static_assert(block_cache::cached_block_limit - sizeof(NodeHeader) == 7 * 8);
    auto word = [&](size_t at) { std::memset(payload + at, 0, 8); };
    switch ((size + 7) / 8) {
      case 7:
        word(48);
        [[fallthrough]];
      case 6:
        word(40);
        [[fallthrough]];
      case 5:
        word(32);
        [[fallthrough]];
      case 4:
        word(24);
        [[fallthrough]];
      case 3:
        word(16);
        [[fallthrough]];
      case 2:
        word(8);
        [[fallthrough]];
      case 1:
        word(0);
        [[fallthrough]];
      case 0:
        break;
      default:
        std::memset(payload, 0, size);
    }
  }

  // A list, set or map: its elements or entries gather in scratch, each read
  // into a Value first (scratch may move while it is read), and move to the
  // node at the end.
  [[gnu::noinline]] bool collection(const TypeDescription& type, char* out, unsigned depth) {
    const NodeKind& kind = *node_kinds[type.node_kind];
    const bool is_map = kind.shape == NodeShape::Map;
    const size_t stride = is_map ? kind.entry_size : kind.item->size;
    if (stride > sizeof(Value) || !reader_.rest().starts_with(is_map ? '{' : '[')) return false;
    reader_.advance(1);
    Scratch& scratch = workspace_.get().scratch;
    const size_t base = scratch.push(0);
    Gathered gathered(scratch, base, stride, is_map ? nullptr : kind.item, is_map ? &kind : nullptr);
    const char closer = is_map ? '}' : ']';
    if (!reader_.rest().starts_with(closer)) {
      for (;;) {
        if (!poll_.keep_going()) return stop();
        if (gathered.count == std::numeric_limits<uint32_t>::max()) return false;
        Value entry;
        zero(entry.bytes, stride);
        // The entry is owned here until it is gathered.
        Owned first(is_map ? *kind.key : *kind.item, entry.bytes);
        Owned second(*kind.item, is_map ? entry.bytes + kind.value_offset : nullptr);
        if (is_map) {
          if (!value(*kind.key, entry.bytes, depth) || !reader_.rest().starts_with(':')) return false;
          reader_.advance(1);
          if (!value(*kind.item, entry.bytes + kind.value_offset, depth)) return false;
        } else if (!value(*kind.item, entry.bytes, depth)) {
          return false;
        }
        // In order, strictly: else the general decoder sorts, or refuses a repeat.
        if (gathered.count > 0 && (is_map || type.compare) &&
            !(compare(type, kind, scratch.at(base + (gathered.count - 1) * stride), entry.bytes) < 0)) {
          return false;
        }
        gathered.add(entry.bytes);
        first.release();
        second.release();
        const std::string_view rest = reader_.rest();
        if (rest.empty()) return false;
        if (rest[0] == closer) break;
        if (rest[0] != ',') return false;
        reader_.advance(1);
      }
    }
    reader_.advance(1);
    if (gathered.count > 0) {
      char* memory = static_cast<char*>(allocate_node_fast(kind.item_offset + gathered.count * stride));
      auto* node = reinterpret_cast<SequenceNode<char>*>(memory);
      new (&node->header) NodeHeader{1, type.node_kind, 0};
      node->size = gathered.count;
      std::memcpy(memory + kind.item_offset, scratch.at(base), gathered.count * stride);
      std::memcpy(out, &memory, sizeof memory);
      gathered.count = 0;  // moved to the node
    }
    return true;
  }

  // The order of two elements of a set, or two keys of a map.
  static int compare(const TypeDescription& type, const NodeKind& kind, const char* a, const char* b) {
    if (kind.shape != NodeShape::Map) return type.compare(a, b);
    if (kind.key->kind == ValueKind::String) {
      return reinterpret_cast<const String*>(a)->view().compare(reinterpret_cast<const String*>(b)->view());
    }
    uint16_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x < y ? -1 : x > y;
  }

  // The elements or entries gathered in scratch from `base` on, released
  // with the region unless they moved to their node.
  struct Gathered {
    Scratch& scratch;
    size_t base;
    size_t stride;
    const TypeDescription* element;  // of a list or set
    const NodeKind* map;             // of a map
    uint32_t count = 0;

    Gathered(Scratch& scratch_, size_t base_, size_t stride_, const TypeDescription* element_, const NodeKind* map_)
        : scratch(scratch_), base(base_), stride(stride_), element(element_), map(map_) {}
    Gathered(const Gathered&) = delete;
    Gathered& operator=(const Gathered&) = delete;
    ~Gathered() {
      for (uint32_t i = 0; i < count; ++i) {
        char* at = scratch.at(base + i * stride);
        if (element) {
          destroy_value(*element, at);
        } else {
          destroy_value(*map->key, at);
          destroy_value(*map->item, at + map->value_offset);
        }
      }
      scratch.resize(base);
    }
    // Appends an entry read (may throw, owning nothing new until it returns).
    void add(const char* entry) {
      scratch.append(entry, stride);
      ++count;
    }
  };

  bool close(char closer) {
    if (!reader_.rest().starts_with(closer)) return false;
    reader_.advance(1);
    return true;
  }

  // A scan of the reader failed: stopped when the interrupt check said so.
  bool reader_stopped() {
    if (reader_.interrupted()) stopped_ = true;
    return false;
  }

  bool stop() {
    stopped_ = true;
    return false;
  }

  JsonReader reader_;
  WorkspaceLease& workspace_;  // for its scratch, where collections gather
  InterruptPoll poll_;
  bool stopped_ = false;
};

}  // namespace

bool decode_json(const TypeDescription& type, std::string_view text, void* out, std::string& error, bool allow_unknown,
                 std::unique_ptr<ExtraParts>* root_parts) {
  error.clear();
  WorkspaceLease workspace;
  DirectDecoder::Result direct = DirectDecoder::other_form;
  if (!allow_unknown) direct = DirectDecoder(text, workspace).run(type, out);
  if (direct != DirectDecoder::other_form) return direct == DirectDecoder::read;
  Workspace& held = workspace.get();
  held.scratch.clear();
  Decoder decoder(text, error, held, allow_unknown, allow_unknown ? root_parts : nullptr);
  const bool decoded = decoder.run(type, out);
  if (!decoded && decoder.stopped()) error.clear();
  return decoded;
}

}  // namespace wire
