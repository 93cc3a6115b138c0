// Work whose length the input decides (encoding, decoding) asks now and then
// whether to go on. A host that handles signals installs the check; without
// one, work always goes on.
#pragma once

#include <cstdint>

namespace wire {

// Returns false when the work must stop; the host has then recorded why (the
// Python module: the exception a signal handler raised).
using InterruptCheck = bool (*)() noexcept;

void set_interrupt_check(InterruptCheck check) noexcept;

// Counts steps and asks the check once every `interval` of them.
class InterruptPoll {
 public:
  static constexpr uint32_t interval = 1u << 14;

  bool keep_going() noexcept { return ++steps_ % interval != 0 || ask(); }
  // Counts `steps` steps at once.
  bool keep_going(uint32_t steps) noexcept {
    const uint32_t before = steps_;
    steps_ += steps;
    return before / interval == steps_ / interval || ask();
  }

 private:
  static bool ask() noexcept;
  uint32_t steps_ = 0;
};

}  // namespace wire
