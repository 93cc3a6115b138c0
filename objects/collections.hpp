// Lists, sets and maps: immutable shared arrays. An empty collection holds
// no node.
//
// The node kind of each element type is given by the generated model through
// `SequenceKind<T>` and `MapKind<K, V>`; a collection of a type the model
// does not declare does not compile.
#pragma once

#include <algorithm>
#include <compare>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "objects/node.hpp"
#include "objects/sorting.hpp"

namespace wire {

template <class T>
struct SequenceKind;
template <class K, class V>
struct MapKind;

template <class T>
struct SequenceNode {
  NodeHeader header;
  uint32_t size;

  static constexpr size_t items_offset() {
    return (sizeof(NodeHeader) + sizeof(uint32_t) + alignof(T) - 1) / alignof(T) * alignof(T);
  }
  T* items() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + items_offset()); }
  const T* items() const { return reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + items_offset()); }

  static SequenceNode* make(uint16_t kind, std::vector<T>&& values) {
    if (values.empty()) return nullptr;
    void* memory = allocate_node(items_offset() + values.size() * sizeof(T));
    auto* node = new (memory) SequenceNode{{1, kind, 0}, static_cast<uint32_t>(values.size())};
    T* out = node->items();
    for (T& value : values) new (out++) T(std::move(value));
    return node;
  }

  static void destroy(NodeHeader* header) noexcept {
    auto* node = reinterpret_cast<SequenceNode*>(header);
    T* items = node->items();
    const size_t size = items_offset() + node->size * sizeof(T);
    for (uint32_t i = 0; i < node->size; ++i) items[i].~T();
    free_node(node, size);
  }
};

// Shared read access for lists and sets.
template <class T>
class Sequence : public Handle {
 public:
  using Node = SequenceNode<T>;

  uint32_t size() const noexcept { return node_ ? node()->size : 0; }
  bool empty() const noexcept { return size() == 0; }
  const T* begin() const noexcept { return node_ ? node()->items() : nullptr; }
  const T* end() const noexcept { return begin() + size(); }
  const T& operator[](uint32_t i) const noexcept { return begin()[i]; }

 protected:
  Sequence() noexcept = default;
  explicit Sequence(std::vector<T>&& values)
      : Handle(reinterpret_cast<NodeHeader*>(Node::make(SequenceKind<T>::value, std::move(values)))) {}
  const Node* node() const noexcept { return reinterpret_cast<const Node*>(node_); }
};

// A list keeps its elements in the order given.
template <class T>
class List : public Sequence<T> {
 public:
  List() noexcept = default;
  List(std::vector<T> values) : Sequence<T>(std::move(values)) {}
  List(std::initializer_list<T> values) : List(std::vector<T>(values)) {}
};

// A set keeps each element once, in ascending order of `<=>`.
template <class T>
class Set : public Sequence<T> {
 public:
  Set() noexcept = default;
  Set(std::vector<T> values) : Sequence<T>(sorted(std::move(values))) {}
  Set(std::initializer_list<T> values) : Set(std::vector<T>(values)) {}

 private:
  // Throws Stopped when the interrupt check says stop.
  static std::vector<T> sorted(std::vector<T> values) {
    InterruptPoll poll;
    if (!sort_stably(values, [](const T& a, const T& b) { return (a <=> b) < 0; }, poll)) throw Stopped();
    auto last = std::unique(values.begin(), values.end(), [](const T& a, const T& b) { return (a <=> b) == 0; });
    values.erase(last, values.end());
    return values;
  }
};

// The order of Set<T> (-1, 0, 1) for values known only by address.
template <class T>
int set_order(const void* a, const void* b) {
  auto order = *static_cast<const T*>(a) <=> *static_cast<const T*>(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

template <class K, class V>
struct MapEntry {
  K key;
  V value;

  static constexpr size_t value_offset() { return offsetof(MapEntry, value); }
};

// A map keeps each key once (the last value given wins), in ascending key
// order: strings bytewise, enums in declaration order.
template <class K, class V>
class Map : public Handle {
 public:
  using Entry = MapEntry<K, V>;
  using Node = SequenceNode<Entry>;

  Map() noexcept = default;
  Map(std::vector<Entry> entries)
      : Handle(reinterpret_cast<NodeHeader*>(Node::make(MapKind<K, V>::value, sorted(std::move(entries))))) {}
  Map(std::initializer_list<Entry> entries) : Map(std::vector<Entry>(entries)) {}

  uint32_t size() const noexcept { return node_ ? node()->size : 0; }
  bool empty() const noexcept { return size() == 0; }
  const Entry* begin() const noexcept { return node_ ? node()->items() : nullptr; }
  const Entry* end() const noexcept { return begin() + size(); }

 private:
  const Node* node() const noexcept { return reinterpret_cast<const Node*>(node_); }

  // Throws Stopped when the interrupt check says stop.
  static std::vector<Entry> sorted(std::vector<Entry> entries) {
    InterruptPoll poll;
    if (!sort_stably(entries, [](const Entry& a, const Entry& b) { return (a.key <=> b.key) < 0; }, poll)) {
      throw Stopped();
    }
    // Of equal keys the last given is kept.
    std::vector<Entry> unique;
    unique.reserve(entries.size());
    for (Entry& entry : entries) {
      if (!unique.empty() && (unique.back().key <=> entry.key) == 0) {
        unique.back() = std::move(entry);
      } else {
        unique.push_back(std::move(entry));
      }
    }
    return unique;
  }
};

}  // namespace wire
