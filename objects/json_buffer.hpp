// One growing byte buffer that JSON text is appended to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace wire {

// Its first 128 bytes are part of the object; longer text moves to the heap.
class JsonBuffer {
 public:
  static constexpr size_t initial_capacity = 128;

  JsonBuffer() = default;
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;
  ~JsonBuffer() {
    if (data_ != initial_) std::free(data_);
  }

  std::string_view view() const noexcept { return {data_, size_}; }

  void put(char c) {
    reserve(1);
    data_[size_++] = c;
  }
  void put(std::string_view text) {
    if (text.empty()) return;
    reserve(text.size());
    std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  void put_repeated(char c, size_t count) {
    reserve(count);
    std::memset(data_ + size_, c, count);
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
  void put_escaped(std::string_view text);
  void put_double(double value);
  void put_integer(int64_t value);
  void put_boolean(bool value) { put(value ? std::string_view("true") : std::string_view("false")); }

  // Room for `extra` more bytes; returns where they go.
  char* reserve(size_t extra) {
    if (capacity_ - size_ < extra) grow(extra);
    return data_ + size_;
  }
  void commit(size_t written) noexcept { size_ += written; }

 private:
  void grow(size_t extra);

  char initial_[initial_capacity];
  char* data_ = initial_;
  size_t size_ = 0;
  size_t capacity_ = initial_capacity;
};

}  // namespace wire
