/*
 * Holds the host's interrupt check in one atomic pointer shared by every thread, which each poll
 * reads when it asks.
 */
#include "objects/interrupt.hpp"

#include <atomic>

namespace wire {

namespace {

std::atomic<InterruptCheck> installed{nullptr};

}  // namespace

void set_interrupt_check(InterruptCheck check) noexcept { installed.store(check, std::memory_order_relaxed); }

bool InterruptPoll::ask() noexcept {
  InterruptCheck check = installed.load(std::memory_order_relaxed);
  // No check installed means work always goes on; otherwise the check's answer decides.
  return !check || check();
}

}  // namespace wire
