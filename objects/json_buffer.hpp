// One growing byte buffer that JSON text is appended to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace wire {

// Its first 1024 bytes are part of the object; longer text moves to the
// heap. A heap block of up to `kept_capacity` bytes is kept for the next
// buffer, so that writing ordinary trees allocates nothing. From
// `mapped_capacity` on, the text moves to memory mapped in huge pages where
// the system has them: a large text then takes a page fault per 2 MB
// instead of one per 4 KB, which were most of the time spent writing it.
// It grows by moving its pages, and a mapping of up to
// `kept_mapped_capacity` bytes is kept for the next large text, its pages
// lent to the system until then.
class JsonBuffer {
 public:
  static constexpr size_t initial_capacity = 1024;
  static constexpr size_t first_heap_capacity = 4096;
  static constexpr size_t kept_capacity = size_t{64} << 10;
  static constexpr size_t mapped_capacity = size_t{4} << 20;
  static constexpr size_t kept_mapped_capacity = size_t{64} << 20;

  JsonBuffer() = default;
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;
  ~JsonBuffer() {
    if (data_ != initial_) release(data_, capacity_, mapped_);
  }

  std::string_view view() const noexcept { return {data_, size_}; }

  void put(char c) {
    reserve(1);
    data_[size_++] = c;
  }
  void put(std::string_view text) {
    const size_t size = text.size();
    copy_bytes(reserve(size), text.data(), size);
    size_ += size;
  }
  void put_repeated(char c, size_t count) {
    char* out = reserve(count < 8 ? 8 : count);
    if (count <= 8) {
      const uint64_t bytes = 0x0101010101010101u * static_cast<unsigned char>(c);
      std::memcpy(out, &bytes, 8);  // one store, of which `count` bytes count
    } else {
      std::memset(out, c, count);
    }
    size_ += count;
  }

  // A JSON string: `text` escaped, in quotes.
  void put_string(std::string_view text) {
    put('"');
    put_escaped(text);
    put('"');
  }
  // `text` escaped as inside a JSON string, without quotes; a string may be
  // written in parts cut anywhere.
  void put_escaped(std::string_view text) { finish(write_escaped(cursor(), text)); }
  void put_double(double value) { finish(write_double(cursor(), value)); }
  void put_integer(int64_t value) { finish(write_integer(cursor(), value)); }
  void put_boolean(bool value) { finish(write_boolean(cursor(), value)); }

  // Room for `extra` more bytes; returns where they go.
  char* reserve(size_t extra) {
    if (capacity_ - size_ < extra) grow(extra);
    return data_ + size_;
  }
  void commit(size_t written) noexcept { size_ += written; }
  // Drops what was written after the first `size` bytes.
  void truncate(size_t size) noexcept { size_ = size; }

  // Writing at a cursor, which the writer keeps in a register: kept in the
  // buffer, it would be stored and loaded again for every write, a chain of
  // memory accesses that each write waits for. `cursor()` is where the next
  // byte goes; `room` makes room for `extra` bytes at the cursor `at` (the
  // text may move) and returns where they go; `finish` ends the text at
  // `at`. The writers below return the cursor after what they wrote.
  char* cursor() noexcept { return data_ + size_; }
  char* room(char* at, size_t extra) {
    if (static_cast<size_t>(data_ + capacity_ - at) < extra) [[unlikely]]
      return grow_at(at, extra);
    return at;
  }
  void finish(char* at) noexcept { size_ = static_cast<size_t>(at - data_); }
  size_t size_at(const char* at) const noexcept { return static_cast<size_t>(at - data_); }

  char* write(char* at, std::string_view text) {
    at = room(at, text.size());
    copy_bytes(at, text.data(), text.size());
    return at + text.size();
  }
  char* write(char* at, char c) {
    at = room(at, 1);
    *at = c;
    return at + 1;
  }
  char* write_boolean(char* at, bool value) {
    at = room(at, 5);
    std::memcpy(at, value ? "true" : "false", 5);  // "true" has its terminating zero for the fifth byte
    return at + (value ? 4 : 5);
  }
  char* write_escaped(char* at, std::string_view text);
  // A double, or `null` when it is not finite; write_double keeps the text
  // of the last few it wrote, which a tree often repeats. write_number needs
  // room for `longest_number` bytes at `at`.
  static constexpr size_t longest_number = 32;
  static char* write_number(char* at, double value);
  char* write_double(char* at, double value);
  char* write_integer(char* at, int64_t value);

 private:
  void grow(size_t extra);
  char* grow_at(char* at, size_t extra);
  static char* write_fraction(char* at, double value);

  // memcpy, with the short runs the encoder writes most (keys, tag prefixes,
  // numbers) copied by a few overlapping loads and stores rather than a call.
  static void copy_bytes(char* out, const char* in, size_t size) noexcept {
    if (size >= 16 && size <= 64) {
      char block[16];
      for (size_t i = 0; i + 16 < size; i += 16) {
        std::memcpy(block, in + i, 16);
        std::memcpy(out + i, block, 16);
      }
      std::memcpy(block, in + size - 16, 16);
      std::memcpy(out + size - 16, block, 16);
    } else if (size >= 8 && size < 16) {
      uint64_t head, tail;
      std::memcpy(&head, in, 8);
      std::memcpy(&tail, in + size - 8, 8);
      std::memcpy(out, &head, 8);
      std::memcpy(out + size - 8, &tail, 8);
    } else if (size >= 4 && size < 8) {
      uint32_t head, tail;
      std::memcpy(&head, in, 4);
      std::memcpy(&tail, in + size - 4, 4);
      std::memcpy(out, &head, 4);
      std::memcpy(out + size - 4, &tail, 4);
    } else if (size > 0 && size < 4) {
      out[0] = in[0];
      out[size / 2] = in[size / 2];
      out[size - 1] = in[size - 1];
    } else if (size > 64) {
      std::memcpy(out, in, size);
    }
  }
  static void release(char* data, size_t capacity, bool mapped) noexcept;

  // The text of the last doubles written in the general form, by a hash of
  // their bits: a tree often repeats one constant (a shared node, or equal
  // values), whose shortest digits are dear to find. Zero bits (0.0, which
  // is written as a whole number) mark an empty entry.
  struct RecentDouble {
    uint64_t bits = 0;
    uint8_t size = 0;
    char text[31];
  };
  static constexpr size_t recent_doubles = 4;
  RecentDouble recent_[recent_doubles];

  char initial_[initial_capacity];
  char* data_ = initial_;
  size_t size_ = 0;
  size_t capacity_ = initial_capacity;
  bool mapped_ = false;  // data_ is a mapping of its own
};

}  // namespace wire
