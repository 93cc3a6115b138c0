#include "objects/json_buffer.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace wire {

namespace {

// The heap block a finished buffer of this thread left for the next one.
struct SpareBlock {
  char* data = nullptr;
  size_t capacity = 0;
  ~SpareBlock() { std::free(data); }
};

[[gnu::tls_model("initial-exec")]] thread_local SpareBlock spare;

#if defined(__linux__)
constexpr size_t huge_page = size_t{2} << 20;

// A private anonymous mapping of `size` bytes (a multiple of huge_page) that
// starts on a huge page, advised to use huge pages; null if none can be had.
char* map_huge(size_t size) noexcept {
  void* memory = mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(memory);
  char* const aligned =
      reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + huge_page - 1) & ~(huge_page - 1));
  if (aligned != start) munmap(start, aligned - start);
  if (char* const tail = aligned + size; start + size + huge_page != tail)
    munmap(tail, start + size + huge_page - tail);
  madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}
#endif

}  // namespace

void JsonBuffer::release(char* data, size_t capacity, bool mapped) noexcept {
#if defined(__linux__)
  if (mapped) {
    munmap(data, capacity);
    return;
  }
#endif
  if (capacity <= kept_capacity && capacity > spare.capacity) {
    std::free(spare.data);
    spare.data = data;
    spare.capacity = capacity;
    return;
  }
  std::free(data);
}

void JsonBuffer::grow(size_t extra) {
  size_t capacity = capacity_ < first_heap_capacity ? first_heap_capacity : capacity_;
  while (capacity - size_ < extra) capacity *= 2;
#if defined(__linux__)
  if (capacity >= mapped_capacity) {
    // A new mapping and a copy rather than mremap, which could move the
    // text off the huge page boundary; the copies add up to less than the
    // text, at memory speed.
    capacity = (capacity + huge_page - 1) & ~(huge_page - 1);
    char* const data = map_huge(capacity);
    if (!data) throw std::bad_alloc();
    std::memcpy(data, data_, size_);
    if (data_ != initial_) release(data_, capacity_, mapped_);
    data_ = data;
    capacity_ = capacity;
    mapped_ = true;
    return;
  }
#endif
  char* data;
  if (data_ == initial_) {
    // A buffer started while another is open on this thread (from the
    // interrupt check) finds no spare block and takes a new one.
    if (spare.data && spare.capacity >= capacity) {
      data = std::exchange(spare.data, nullptr);
      capacity = std::exchange(spare.capacity, 0);
    } else {
      data = static_cast<char*>(std::malloc(capacity));
    }
    if (data) std::memcpy(data, data_, size_);
  } else {
    data = static_cast<char*>(std::realloc(data_, capacity));
  }
  if (!data) throw std::bad_alloc();
  data_ = data;
  capacity_ = capacity;
}

namespace {

// For each byte: 0 when written as is, otherwise the letter of its short
// escape, or 'u' for the \u00XX form.
constexpr auto escapes = [] {
  struct Table {
    char of[256] = {};
  } table;
  for (int c = 0; c < 0x20; ++c) table.of[c] = 'u';
  table.of[0x08] = 'b';
  table.of[0x09] = 't';
  table.of[0x0A] = 'n';
  table.of[0x0C] = 'f';
  table.of[0x0D] = 'r';
  table.of[static_cast<unsigned char>('"')] = '"';
  table.of[static_cast<unsigned char>('\\')] = '\\';
  return table;
}();

}  // namespace

void JsonBuffer::put_escaped(std::string_view text) {
  const char* run = text.data();
  const char* const end = run + text.size();
  for (const char* p = run; p != end; ++p) {
    const char escape = escapes.of[static_cast<unsigned char>(*p)];
    if (!escape) continue;
    put(std::string_view(run, p - run));
    run = p + 1;
    if (escape != 'u') {
      const char pair[2] = {'\\', escape};
      put(std::string_view(pair, 2));
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      const char unicode[6] = {'\\', 'u', '0', '0', hex[*p >> 4], hex[*p & 15]};
      put(std::string_view(unicode, 6));
    }
  }
  put(std::string_view(run, end - run));
}

void JsonBuffer::put_integer(int64_t value) {
  char* out = reserve(20);
  commit(std::to_chars(out, out + 20, value).ptr - out);
}

// Shortest round-trip digits, laid out in fixed notation for decimal
// exponents -5 to 15 (integral values end in ".0") and as d.ddde±X otherwise.
void JsonBuffer::put_double(double value) {
  if (!std::isfinite(value)) {
    put("null");
    return;
  }
  char* out = reserve(32);
  char* const start = out;
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  // Whole numbers below 10^15 are written as the integer and ".0".
  if (value < 1e15 && value == static_cast<double>(static_cast<int64_t>(value))) {
    out = std::to_chars(out, out + 16, static_cast<int64_t>(value)).ptr;
    std::memcpy(out, ".0", 2);
    commit(out + 2 - start);
    return;
  }

  // Scientific form: d[.ddd]e±XX
  char scientific[32];
  char* end = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
  char digits[17];
  int count = 0;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);

  if (exponent >= -5 && exponent <= 15) {
    if (exponent >= count - 1) {
      std::memcpy(out, digits, count);
      out += count;
      for (int i = count - 1; i < exponent; ++i) *out++ = '0';
      *out++ = '.';
      *out++ = '0';
    } else if (exponent >= 0) {
      std::memcpy(out, digits, exponent + 1);
      out += exponent + 1;
      *out++ = '.';
      std::memcpy(out, digits + exponent + 1, count - exponent - 1);
      out += count - exponent - 1;
    } else {
      *out++ = '0';
      *out++ = '.';
      for (int i = 1; i < -exponent; ++i) *out++ = '0';
      std::memcpy(out, digits, count);
      out += count;
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, count - 1);
      out += count - 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    out = std::to_chars(out, out + 4, exponent < 0 ? -exponent : exponent).ptr;
  }
  commit(out - start);
}

}  // namespace wire
