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
void set_allocator(AllocateFunction allocate, FreeFunction free) noexcept;
// Throws std::bad_alloc, also for memory that the release of nodes could not
// link (see node.cpp; no allocator of a current 64-bit system gives such).
void* allocate_node(size_t size);
void free_node(void* memory) noexcept;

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
  void* memory = allocate_node(sizeof(N));
  N* node;
  try {
    node = new (memory) N{{1, kind, tag}, std::forward<Args>(args)...};
  } catch (...) {
    free_node(memory);
    throw;
  }
  return node;
}

template <class N>
void delete_node(NodeHeader* header) noexcept {
  N* node = static_cast<N*>(static_cast<void*>(header));
  node->~N();
  free_node(node);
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
