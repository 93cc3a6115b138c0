// A writer's or reader's workspace, kept between uses so that ordinary calls
// allocate none.
#pragma once

#include <atomic>
#include <memory>

namespace wire {

// One idle workspace, shared by every thread: a use takes it, or makes its
// own when another use holds it (on another thread, or on the same one
// re-entered from the interrupt check), and keeps it for the next use. A
// plain pointer rather than a thread-local object: a thread-local with a
// destructor registers it with the C library on first use, which ends the
// process when memory has run out then.
template <class Workspace>
class IdleWorkspace {
 public:
  std::unique_ptr<Workspace> take() {
    std::unique_ptr<Workspace> taken(idle_.exchange(nullptr, std::memory_order_acquire));
    return taken ? std::move(taken) : std::make_unique<Workspace>();
  }
  void keep(std::unique_ptr<Workspace> used) noexcept {
    delete idle_.exchange(used.release(), std::memory_order_acq_rel);
  }

 private:
  std::atomic<Workspace*> idle_{nullptr};
};

}  // namespace wire
