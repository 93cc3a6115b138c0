#include "objects/node.hpp"

#include <cstdlib>
#include <new>

#include "objects/type_description.hpp"

namespace wire {

namespace {

AllocateFunction allocate_function = std::malloc;
FreeFunction free_function = std::free;

}  // namespace

void set_allocator(AllocateFunction allocate, FreeFunction free) noexcept {
  allocate_function = allocate;
  free_function = free;
}

void* allocate_node(size_t size) {
  void* memory = allocate_function(size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void free_node(void* memory) noexcept { free_function(memory); }

// Destroying a node releases its children; those that die meanwhile wait in
// a per-thread stack for the outermost call, which destroys them one after
// another. The stack is plain data so that reaching it costs one load.
namespace {

struct Pending {
  NodeHeader** nodes;
  uint32_t size;
  uint32_t capacity;
  bool destroying;
};

[[gnu::tls_model("initial-exec")]] thread_local Pending pending;

void free_pending() noexcept {
  std::free(pending.nodes);
  pending.nodes = nullptr;
  pending.capacity = 0;
}

// Frees the thread's stack when the thread ends; only touched when the stack
// grows, so that the common path needs no thread-exit bookkeeping.
struct PendingOwner {
  ~PendingOwner() { free_pending(); }
};
thread_local PendingOwner pending_owner;

// A stack grown this large by a wide tree is not kept for later.
constexpr uint32_t kept_capacity = 4096;

bool push_pending(NodeHeader* node) noexcept {
  if (pending.size == pending.capacity) {
    (void)&pending_owner;
    uint32_t capacity = pending.capacity ? pending.capacity * 2 : 64;
    void* grown = std::realloc(pending.nodes, capacity * sizeof(NodeHeader*));
    if (!grown) return false;
    pending.nodes = static_cast<NodeHeader**>(grown);
    pending.capacity = capacity;
  }
  pending.nodes[pending.size++] = node;
  return true;
}

}  // namespace

void destroy_node(NodeHeader* node) noexcept {
  if (pending.destroying) {
    // Without room to queue it, destroy it here, on the stack, instead.
    if (!push_pending(node)) node_kinds[node->kind]->destroy(node);
    return;
  }
  pending.destroying = true;
  node_kinds[node->kind]->destroy(node);
  while (pending.size) {
    NodeHeader* next = pending.nodes[--pending.size];
    node_kinds[next->kind]->destroy(next);
  }
  if (pending.capacity > kept_capacity) free_pending();
  pending.destroying = false;
}

}  // namespace wire
