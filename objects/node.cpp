#include "objects/node.hpp"

#include <cstdlib>
#include <new>

#include "objects/type_description.hpp"

namespace wire {

namespace {

AllocateFunction allocate_function = std::malloc;
FreeFunction free_function = std::free;

}  // namespace

namespace block_cache {
Lists lists = {};
int (*may_keep)() = nullptr;
}  // namespace block_cache

void set_allocator(AllocateFunction allocate, FreeFunction free, int (*may_keep)()) noexcept {
  for (size_t index = 0; index < block_cache::classes; ++index) {
    while (block_cache::Block* block = block_cache::lists.first[index]) {
      block_cache::lists.first[index] = block->next;
      free_function(block);
    }
    block_cache::lists.count[index] = 0;
  }
  allocate_function = allocate;
  free_function = free;
  block_cache::may_keep = may_keep;
}

// Destroying a node releases its children; those that die meanwhile wait in
// a per-thread list for the outermost call, which destroys them one after
// another. The list needs no memory of its own: a waiting node no longer uses
// its count and tag, and these 48 bits hold the address of the next waiting
// node, divided by the alignment every node has.
namespace {

constexpr unsigned link_shift = 3;
constexpr unsigned link_bits = 48;
static_assert(sizeof(NodeHeader::refs) == 4 && sizeof(NodeHeader::tag) == 2, "48 bits for the link");

struct Pending {
  NodeHeader* first;
  bool destroying;
};

[[gnu::tls_model("initial-exec")]] thread_local Pending pending;

void link(NodeHeader* node, NodeHeader* next) noexcept {
  const uint64_t bits = reinterpret_cast<uintptr_t>(next) >> link_shift;
  node->refs = static_cast<uint32_t>(bits);
  node->tag = static_cast<uint16_t>(bits >> 32);
}

NodeHeader* linked(const NodeHeader* node) noexcept {
  const uint64_t bits = node->refs | uint64_t{node->tag} << 32;
  return reinterpret_cast<NodeHeader*>(static_cast<uintptr_t>(bits << link_shift));
}

// Whether the list can hold the node at `memory` (always, with the address
// spaces of current 64-bit systems and the alignment of every allocator).
bool linkable(const void* memory) noexcept {
  const uint64_t address = reinterpret_cast<uintptr_t>(memory);
  return (address & ((1u << link_shift) - 1)) == 0 && (address >> (link_bits + link_shift)) == 0;
}

}  // namespace

void* allocate_node(size_t size) {
  // A block that may wait in the cache has the size of its class.
  if (size - 1 < block_cache::cached_block_limit) size = (block_cache::class_of(size) + 1) * block_cache::granule;
  void* memory = allocate_function(size);
  if (!memory) throw std::bad_alloc();
  if (!linkable(memory)) [[unlikely]] {
    free_function(memory);
    throw std::bad_alloc();
  }
  return memory;
}

void free_node(void* memory) noexcept { free_function(memory); }

void destroy_node(NodeHeader* node) noexcept {
  if (pending.destroying) {
    link(node, pending.first);
    pending.first = node;
    return;
  }
  pending.destroying = true;
  for (;;) {
    node_kinds[node->kind]->destroy(node);
    node = pending.first;
    if (!node) break;
    pending.first = linked(node);
  }
  pending.destroying = false;
}

}  // namespace wire
