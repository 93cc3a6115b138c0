// Pickling of the classes that hold a node: `__reduce__` gives
// `(_compute._load, (payload,))`, where the payload is bytes:
//
//   varint    the format version (binary_format_version)
//   varint    the length of the class name, then its UTF-8 bytes
//   ...       the node in the binary form of objects/binary_encoding.hpp
//
// One private function for every class keeps pickles small and quick: a
// pickle names one global, whatever the classes it holds. The class goes by
// its name, which stays when classes or wire types are added.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "objects/binary_decoding.hpp"
#include "objects/type_description.hpp"
#include "python/binding/calls.hpp"

namespace py {

// The version of the payload that this module writes and reads.
inline constexpr uint64_t binary_format_version = 1;

// The module's private `_load(payload)`; set when the module is created and
// kept for the process.
inline PyObject* pickled_binary_reader = nullptr;

// (_load, (payload,)) for the value of `type` at `value`, held by an
// instance of the class named `class_name` (with `root_parts`, those of a
// record it holds itself).
PyObject* reduce_to_binary(std::string_view class_name, const wire::TypeDescription& type, const void* value,
                           const wire::ExtraParts* root_parts);

template <class C>
PyObject* reduce_to_binary(PyObject* self, PyObject*) {
  return reduce_to_binary(C::name, *wire::Described<typename C::Node>::value, &node_of<C>(self),
                          root_parts_of<C>(self));
}

// Raises the failure of decoding a payload: ValueError with `error`, or,
// when `error` is empty, the exception that the interrupt check has set.
[[gnu::cold]] void raise_payload_error(const std::string& error);

// A new instance of class C read from `payload`, whose node begins at byte
// `start`; nullptr with ValueError (or MemoryError, or the exception of the
// interrupt check) set when it cannot be read.
template <class C>
PyObject* read_binary(std::string_view payload, size_t start) {
  return guarded([&]() -> PyObject* {
    typename C::Node node{};
    std::string error;
    std::unique_ptr<wire::ExtraParts> parts;
    const wire::TypeDescription& type = *wire::Described<typename C::Node>::value;
    if (!wire::decode_binary(type, payload, start, &node, error, root_record<typename C::Node> ? &parts : nullptr))
        [[unlikely]] {
      raise_payload_error(error);
      return nullptr;
    }
    RootParts<typename C::Node> root;
    if constexpr (root_record<typename C::Node>) root.parts = std::move(parts);
    return wrap<C>(std::move(node), std::move(root));
  });
}

}  // namespace py
