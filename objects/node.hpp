// Immutable, reference-counted heap nodes and the handles that share them.
//
// Every heap value of the wire model (a union variant, a string, a list or
// set, a map) starts with a NodeHeader. Handles are the only owners: copying
// a handle shares the node, and the node is destroyed when the last handle
// goes. Nothing is ever modified after construction, so sharing is
// indistinguishable from a deep copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace wire {

// The count is a plain integer: every count change happens under the Python
// interpreter's lock, which the module never releases (an abi3 module cannot
// load on a free-threaded interpreter), and the C++ tests use one thread.
// Nodes that outlive the interpreter (the constant cache) are never released.
struct NodeHeader {
  uint32_t refs;
  uint16_t kind;  // index into node_kinds(): how to encode and destroy it
  uint16_t tag;   // the variant index of a union node; 0 otherwise
};

// Node memory comes from a replaceable allocator so that a host (the Python
// module) can make it visible to its own memory tooling.
using AllocateFunction = void* (*)(size_t);
using FreeFunction = void (*)(void*);
// `may_keep` tells (non-zero) whether a released small block may wait in the cache of
// blocks (below) rather than go back to the allocator; null for always. The
// cache is emptied into the previous allocator.
void set_allocator(AllocateFunction allocate, FreeFunction free, int (*may_keep)() = nullptr) noexcept;
// Throws std::bad_alloc, also for memory that the release of nodes could not
// link (see node.cpp; no allocator of a current 64-bit system gives such).
void* allocate_node(size_t size);
// Releases a block of allocate_node. With `size`, the size it was asked with
// (or less), a small block waits in the cache for the next allocation of its
// size class.
void free_node(void* memory) noexcept;
inline void free_node(void* memory, size_t size) noexcept;

// The cache of released small blocks: for each multiple of 8 bytes up to
// cached_block_limit, a list of up to cached_blocks_per_class blocks, linked
// through their first bytes. It spares the allocator the common round trip
// of a node made and released (an operator's result, a builder's parts), and
// holds at most a few kilobytes. A small block is asked of the allocator at
// the size of its class, so that any block of a class serves any request of
// it. Used under the interpreter lock only, like the reference counts.
// Under AddressSanitizer nothing waits, so that it sees every block released.
#if defined(__SANITIZE_ADDRESS__)
#define COMPUTE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COMPUTE_ADDRESS_SANITIZER 1
#endif
#endif
namespace block_cache {
inline constexpr size_t granule = 8;
inline constexpr size_t cached_block_limit = 64;
#ifdef COMPUTE_ADDRESS_SANITIZER
inline constexpr uint32_t cached_blocks_per_class = 0;
#else
inline constexpr uint32_t cached_blocks_per_class = 64;
#endif
inline constexpr size_t classes = cached_block_limit / granule;

struct Block {
  Block* next;
};
struct Lists {
  Block* first[classes];
  uint32_t count[classes];
};
extern Lists lists;
extern int (*may_keep)();

constexpr size_t class_of(size_t size) noexcept { return (size - 1) / granule; }
}  // namespace block_cache

// Allocates from the cache where it can; otherwise from the allocator.
[[gnu::always_inline]] inline void* allocate_node_fast(size_t size) {
  if (size - 1 < block_cache::cached_block_limit) {
    const size_t index = block_cache::class_of(size);
    if (block_cache::Block* block = block_cache::lists.first[index]) {
      block_cache::lists.first[index] = block->next;
      --block_cache::lists.count[index];
      return block;
    }
  }
  return allocate_node(size);
}

inline void free_node(void* memory, size_t size) noexcept {
  if (size - 1 < block_cache::cached_block_limit) {
    const size_t index = block_cache::class_of(size);
    if (block_cache::lists.count[index] < block_cache::cached_blocks_per_class &&
        (!block_cache::may_keep || block_cache::may_keep())) {
      auto* block = static_cast<block_cache::Block*>(memory);
      block->next = block_cache::lists.first[index];
      block_cache::lists.first[index] = block;
      ++block_cache::lists.count[index];
      return;
    }
  }
  free_node(memory);
}

// Destroys a node whose count reached zero. Children released meanwhile are
// queued, linked through their own memory, rather than destroyed
// recursively, so releasing a tree of any depth uses constant stack and no
// memory.
void destroy_node(NodeHeader* node) noexcept;

class Handle {
 public:
  Handle() noexcept = default;
  explicit Handle(NodeHeader* adopted) noexcept : node_(adopted) {}
  Handle(const Handle& other) noexcept : node_(other.node_) {
    if (node_) ++node_->refs;
  }
  Handle(Handle&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  Handle& operator=(Handle other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~Handle() {
    if (node_ && --node_->refs == 0) destroy_node(node_);
  }

  const NodeHeader* node() const noexcept { return node_; }
  explicit operator bool() const noexcept { return node_ != nullptr; }
  // The node, which the caller now owns; the handle is left empty.
  NodeHeader* release() noexcept { return std::exchange(node_, nullptr); }

 protected:
  NodeHeader* node_ = nullptr;
};

// Allocates a node of type N (which begins with a NodeHeader) with count 1.
template <class N, class... Args>
N* new_node(uint16_t kind, uint16_t tag, Args&&... args) {
  void* memory = allocate_node_fast(sizeof(N));
  N* node;
  try {
    node = new (memory) N{{1, kind, tag}, std::forward<Args>(args)...};
  } catch (...) {
    free_node(memory, sizeof(N));
    throw;
  }
  return node;
}

template <class N>
void delete_node(NodeHeader* header) noexcept {
  N* node = static_cast<N*>(static_cast<void*>(header));
  node->~N();
  free_node(node, sizeof(N));
}

// A union variant: the header followed by the payload.
template <class P>
struct VariantNode {
  NodeHeader header;
  P payload;
};

template <class P>
constexpr size_t payload_offset() {
  return offsetof(VariantNode<P>, payload);
}

// A value that may be absent. Unlike std::optional its layout is known, so
// the encoder can test presence through an offset.
template <class T>
struct Optional {
  T value{};
  bool present = false;

  Optional() = default;
  Optional(std::nullopt_t) {}
  Optional(T v) : value(std::move(v)), present(true) {}
  Optional(std::optional<T>&& v) : present(v.has_value()) {
    if (present) value = std::move(*v);
  }

  explicit operator bool() const noexcept { return present; }
  const T& operator*() const noexcept { return value; }
  const T* operator->() const noexcept { return &value; }
};

// Where an Optional<T> keeps its flag; its value comes first.
template <class T>
constexpr size_t present_offset() {
  static_assert(offsetof(Optional<T>, value) == 0);
  return offsetof(Optional<T>, present);
}

}  // namespace wire
