#include "objects/json_buffer.hpp"

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace wire {

namespace {

// The heap block a finished buffer left for the next one, shared by every
// thread: its address, with its capacity (first_heap_capacity times 2^k)
// as k in the low bits, which malloc's alignment leaves free. Not a
// thread-local object with a destructor: the C library registers such a
// destructor on a thread's first use, and ends the process when memory has
// run out then.
std::atomic<uintptr_t> spare{0};
constexpr uintptr_t spare_shift_bits = 15;

char* spare_data(uintptr_t block) noexcept { return reinterpret_cast<char*>(block & ~spare_shift_bits); }
size_t spare_capacity(uintptr_t block) noexcept {
  return JsonBuffer::first_heap_capacity << (block & spare_shift_bits);
}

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

// Moves the mapping of `size` bytes at `data` (on a huge page) to a new
// mapping of `capacity` bytes on a huge page, by moving its page tables:
// the text is neither copied nor cleared again. Null if none can be had
// (the old mapping then stays as it was).
char* grow_mapped(char* data, size_t size, size_t capacity) noexcept {
  char* const target = map_huge(capacity);
  if (!target) return nullptr;
  void* moved = mremap(data, size, capacity, MREMAP_MAYMOVE | MREMAP_FIXED, target);
  if (moved == MAP_FAILED) {
    munmap(target, capacity);
    return nullptr;
  }
  return static_cast<char*>(moved);
}

// The mapping a finished buffer left for the next large text, shared by
// every thread: its address with its capacity in huge pages in the low
// bits, which the alignment leaves free. Its pages are lent back to the
// system (MADV_FREE), which takes them only when memory runs short: until
// then the next text is written into pages that need neither a fault nor
// clearing, most of the cost of writing a large text after the copy into
// the str.
std::atomic<uintptr_t> spare_mapping{0};
constexpr uintptr_t mapping_pages_bits = huge_page - 1;

char* mapping_data(uintptr_t mapping) noexcept { return reinterpret_cast<char*>(mapping & ~mapping_pages_bits); }
size_t mapping_capacity(uintptr_t mapping) noexcept { return (mapping & mapping_pages_bits) * huge_page; }

// A mapping of at least `capacity` bytes (a multiple of huge_page) on a
// huge page: the spare one, grown if need be, or a new one. Null if none
// can be had.
char* take_mapping(size_t& capacity) noexcept {
  const uintptr_t taken = spare_mapping.exchange(0, std::memory_order_acquire);
  if (!taken) return map_huge(capacity);
  char* data = mapping_data(taken);
  const size_t kept = mapping_capacity(taken);
  if (kept >= capacity) {
    capacity = kept;
    return data;
  }
  if (char* const grown = grow_mapped(data, kept, capacity)) return grown;
  munmap(data, kept);
  return map_huge(capacity);
}

// Keeps the mapping as the spare one if it is not too large and larger than
// the spare one; otherwise unmaps it.
void give_back_mapping(char* data, size_t capacity) noexcept {
  if (capacity > JsonBuffer::kept_mapped_capacity || madvise(data, capacity, MADV_FREE) != 0) {
    munmap(data, capacity);
    return;
  }
  const uintptr_t mapping = reinterpret_cast<uintptr_t>(data) | capacity / huge_page;
  uintptr_t kept = spare_mapping.load(std::memory_order_relaxed);
  for (;;) {
    if (kept && mapping_capacity(kept) >= capacity) {
      munmap(data, capacity);
      return;
    }
    if (spare_mapping.compare_exchange_weak(kept, mapping, std::memory_order_acq_rel, std::memory_order_relaxed)) {
      if (kept) munmap(mapping_data(kept), mapping_capacity(kept));
      return;
    }
  }
}
#endif

}  // namespace

void JsonBuffer::release(char* data, size_t capacity, bool mapped) noexcept {
#if defined(__linux__)
  if (mapped) {
    give_back_mapping(data, capacity);
    return;
  }
#endif
  // Kept if it is larger than the spare block (which it replaces).
  const uintptr_t address = reinterpret_cast<uintptr_t>(data);
  uintptr_t shift = 0;
  while ((first_heap_capacity << shift) < capacity) ++shift;
  if (capacity > kept_capacity || (first_heap_capacity << shift) != capacity || (address & spare_shift_bits) != 0) {
    std::free(data);
    return;
  }
  const uintptr_t block = address | shift;
  uintptr_t kept = spare.load(std::memory_order_relaxed);
  for (;;) {
    if (kept && spare_capacity(kept) >= capacity) {
      std::free(data);
      return;
    }
    if (spare.compare_exchange_weak(kept, block, std::memory_order_acq_rel, std::memory_order_relaxed)) {
      std::free(spare_data(kept));
      return;
    }
  }
}

void JsonBuffer::grow(size_t extra) {
  size_t capacity = capacity_ < first_heap_capacity ? first_heap_capacity : capacity_;
  while (capacity - size_ < extra) capacity *= 2;
#if defined(__linux__)
  if (capacity >= mapped_capacity) {
    // A mapped text moves to a larger mapping on a huge page boundary
    // without a copy; a heap one is copied once.
    capacity = (capacity + huge_page - 1) & ~(huge_page - 1);
    if (mapped_) {
      char* const data = grow_mapped(data_, capacity_, capacity);
      if (!data) throw std::bad_alloc();
      data_ = data;
      capacity_ = capacity;
      return;
    }
    char* const data = take_mapping(capacity);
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
    // A buffer started while another holds the spare block (on another
    // thread, or on this one from the interrupt check) takes a new one.
    const uintptr_t taken = spare.exchange(0, std::memory_order_acquire);
    if (taken && spare_capacity(taken) >= capacity) {
      data = spare_data(taken);
      capacity = spare_capacity(taken);
    } else {
      if (taken) release(spare_data(taken), spare_capacity(taken), false);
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

char* JsonBuffer::grow_at(char* at, size_t extra) {
  finish(at);
  grow(extra);
  return cursor();
}

char* JsonBuffer::write_escaped(char* at, std::string_view text) {
  const char* run = text.data();
  const char* const end = run + text.size();
  for (const char* p = run; p != end; ++p) {
    const char escape = escapes.of[static_cast<unsigned char>(*p)];
    if (!escape) continue;
    at = write(at, std::string_view(run, p - run));
    run = p + 1;
    if (escape != 'u') {
      const char pair[2] = {'\\', escape};
      at = write(at, std::string_view(pair, 2));
    } else {
      static constexpr char hex[] = "0123456789abcdef";
      const char unicode[6] = {'\\', 'u', '0', '0', hex[*p >> 4], hex[*p & 15]};
      at = write(at, std::string_view(unicode, 6));
    }
  }
  return write(at, std::string_view(run, end - run));
}

char* JsonBuffer::write_integer(char* at, int64_t value) {
  at = room(at, longest_number);
  return std::to_chars(at, at + 20, value).ptr;
}

namespace {

bool whole_below_10_to_15(double value) {
  return std::fabs(value) < 1e15 && value == static_cast<double>(static_cast<int64_t>(value));
}

// Such a whole number, as the integer and ".0" (-0.0 keeps its sign).
char* write_whole(char* at, double value) {
  if (std::signbit(value)) *at++ = '-';
  at = std::to_chars(at, at + 16, static_cast<int64_t>(std::fabs(value))).ptr;
  std::memcpy(at, ".0", 2);
  return at + 2;
}

}  // namespace

// Shortest round-trip digits, laid out in fixed notation for decimal
// exponents -5 to 15 (integral values end in ".0") and as d.ddde±X otherwise.
char* JsonBuffer::write_number(char* at, double value) {
  if (!std::isfinite(value)) {
    std::memcpy(at, "null", 4);
    return at + 4;
  }
  return whole_below_10_to_15(value) ? write_whole(at, value) : write_fraction(at, value);
}

char* JsonBuffer::write_double(char* at, double value) {
  at = room(at, longest_number);
  if (!std::isfinite(value)) return write_number(at, value);
  if (whole_below_10_to_15(value)) return write_whole(at, value);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  RecentDouble& recent = recent_[(bits * 0x9E3779B97F4A7C15u) >> 62];
  if (recent.bits == bits) {
    std::memcpy(at, recent.text, recent.size);
    return at + recent.size;
  }
  char* const end = write_fraction(at, value);
  recent.bits = bits;
  recent.size = static_cast<uint8_t>(end - at);
  std::memcpy(recent.text, at, recent.size);
  return end;
}

// A finite double in the general form: any but a whole number below 10^15.
char* JsonBuffer::write_fraction(char* out, double value) {
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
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
  return out;
}

}  // namespace wire
