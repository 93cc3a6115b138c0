// Sorting as long as the input: the sets and maps a caller builds or a text
// holds, the names of variables. It asks the interrupt check as it goes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "objects/interrupt.hpp"

namespace wire {

// Thrown where a result cannot be given back unfinished (the constructor of a
// set or a map) when the interrupt check said stop; the host has recorded why.
struct Stopped : std::exception {
  const char* what() const noexcept override { return "stopped by the interrupt check"; }
};

// Sorts `values` stably by `less`, asking `poll` every so many steps; false
// when the check said stop, with `values` then in no particular order (each
// element still there, or moved out and destroyed). Values already in order
// are only read: the common case of a set the encoder wrote.
template <class T, class Less>
bool sort_stably(std::vector<T>& values, Less less, InterruptPoll& poll) {
  const size_t count = values.size();
  size_t ordered = 1;
  while (ordered < count && !less(values[ordered], values[ordered - 1])) {
    if (!poll.keep_going()) return false;
    ++ordered;
  }
  if (ordered >= count) return true;
  // Short runs sorted one by one, then merged in passes.
  constexpr size_t run = 256;
  for (size_t start = 0; start < count; start += run) {
    const size_t end = std::min(count, start + run);
    std::stable_sort(values.begin() + start, values.begin() + end, less);
    if (!poll.keep_going(static_cast<uint32_t>(end - start))) return false;
  }
  std::vector<T> merged;
  merged.reserve(count);
  for (size_t width = run; width < count; width *= 2) {
    merged.clear();
    for (size_t start = 0; start < count; start += 2 * width) {
      const size_t middle = std::min(count, start + width), end = std::min(count, start + 2 * width);
      size_t left = start, right = middle;
      while (left < middle || right < end) {
        if (!poll.keep_going()) return false;
        // Of equal elements the left one, which came first, goes first.
        const bool take_right = left == middle || (right < end && less(values[right], values[left]));
        merged.push_back(std::move(values[take_right ? right++ : left++]));
      }
    }
    values.swap(merged);
  }
  return true;
}

}  // namespace wire
