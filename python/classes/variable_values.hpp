// The values a request binds to its variables, converted from Python.
#pragma once

#include "objects/wire.hpp"
#include "python/binding/calls.hpp"

namespace py {

// The variant of the compute node union that holds each series node.
inline wire::ComputeNode compute_node(const wire::NumericSeries& node) { return wire::ComputeNode::numeric(node); }
inline wire::ComputeNode compute_node(const wire::EnumSeries& node) { return wire::ComputeNode::enum_(node); }
inline wire::ComputeNode compute_node(const wire::RangeSeries& node) { return wire::ComputeNode::ranges(node); }
inline wire::ComputeNode compute_node(const wire::StructSeries& node) { return wire::ComputeNode::struct_(node); }

// A mapping from variable name (str) to the value bound to it (any mapping
// that Convert<StringMapping> reads; a name that repeats is refused):
//
//   float (subclasses too)                      "double"
//   int (subclasses too, not bool)              "integer", 32-bit
//   str (subclasses too)                        "string"
//   set or frozenset of str                     "stringSet"
//   datetime.timedelta                          "duration"
//   datetime.datetime with a time zone          "timestamp", since the epoch
//   NumericSeries, CategoricalSeries,
//   RangeSeries, StructSeries                   "computeNode", with an empty context
//   ComputeNodeWithContext                      "computeNode"
//
// A duration or timestamp is whole seconds (the floor) and the nanoseconds
// beyond them (0 to 999,999,999).
struct VariableBindings {
  wire::Map<wire::String, wire::VariableValue> map;
};

template <>
struct Convert<VariableBindings> {
  static std::string annotation(Stub& stub);
  static std::string kinds();
  static std::string accepts();
  static bool from(PyObject* object, VariableBindings& out);
};

}  // namespace py
