#include "objects/node.hpp"

#include <cstdlib>
#include <new>
#include <vector>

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
// `pending` for the outermost call, which destroys them one after another.
void destroy_node(NodeHeader* node) noexcept {
  thread_local std::vector<NodeHeader*> pending;
  thread_local bool destroying = false;
  if (destroying) {
    try {
      pending.push_back(node);
      return;
    } catch (const std::bad_alloc&) {
      // No room to queue it: destroy it here, on the stack, instead.
      node_kinds[node->kind]->destroy(node);
      return;
    }
  }
  destroying = true;
  node_kinds[node->kind]->destroy(node);
  while (!pending.empty()) {
    NodeHeader* next = pending.back();
    pending.pop_back();
    node_kinds[next->kind]->destroy(next);
  }
  destroying = false;
}

}  // namespace wire
