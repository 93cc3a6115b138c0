// The Python classes of the module (see registry.hpp) and the wire node (or
// builder state) an instance of each holds. Each class family's unit defines
// `members()`.
#pragma once

#include <type_traits>

#include "objects/wire.hpp"
#include "python/binding/class_registry.hpp"
#include "python/registry.hpp"

namespace py {

// Builder states, defined by the units of the builder classes.
struct CategoricalEqualityState;
struct CategoryRangesState;
struct DurationFilterState;
struct NumericEqualityState;
struct GroupWithinRangesState;
struct ThresholdRangesState;

#define COMPUTE_CLASS(Name, NodeType)           \
  struct Name {                                 \
    using Node = NodeType;                      \
    static constexpr const char* name = #Name;  \
    static inline PyTypeObject* type = nullptr; \
    static Members members();                   \
    static Doc doc();                           \
  };

COMPUTE_REGISTRY(COMPUTE_CLASS, COMPUTE_NO_ENTRY)

#undef COMPUTE_CLASS

// ClassOf<Node>: the class whose instances hold a Node, when exactly one
// class does. The binding layer wraps a result of that node type in an
// instance of the class (and coercion.hpp takes a parameter of it from one).
template <class... Classes>
struct ClassList {};

struct NoClass {
  using Node = void;
};

#define COMPUTE_CLASS_NAME(Name, NodeType) Name,
using Classes = ClassList<COMPUTE_REGISTRY(COMPUTE_CLASS_NAME, COMPUTE_NO_ENTRY) NoClass>;
#undef COMPUTE_CLASS_NAME

template <class Node, class List>
struct HolderOf;

template <class Node, class First, class... Rest>
struct HolderOf<Node, ClassList<First, Rest...>> {
  static constexpr size_t count =
      std::is_same_v<typename First::Node, Node> + HolderOf<Node, ClassList<Rest...>>::count;
  using type = std::conditional_t<std::is_same_v<typename First::Node, Node>, First,
                                  typename HolderOf<Node, ClassList<Rest...>>::type>;
};

template <class Node>
struct HolderOf<Node, ClassList<>> {
  static constexpr size_t count = 0;
  using type = NoClass;
};

template <class Node>
concept held_by_one_class = HolderOf<Node, Classes>::count == 1;

template <held_by_one_class Node>
using ClassOf = typename HolderOf<Node, Classes>::type;

// A Duration parameter: a Duration, or a datetime.timedelta (any subclass,
// read through the base type) in the largest unit that represents it exactly
// with a 32-bit count; ValueError naming the timedelta when none does.
// Declared beside the class so that every use of Instance<Duration> sees it.
template <>
struct Convert<Instance<Duration>> {
  static constexpr Kind accepted[] = {
      {"Duration", true},
      {"datetime.timedelta", true,
       "(made the `Duration` of the largest unit that represents it exactly with a 32-bit count)"}};
  static std::string annotation(Stub& stub);
  static bool from(PyObject* object, Instance<Duration>& out);
};

// The same for an operand of Duration's operators: false with no error set
// when `object` is neither, with an error set when a timedelta has no exact
// Duration (or another failure happened).
bool duration_operand(PyObject* object, wire::Duration& out);

template <held_by_one_class Node>
struct Result<Node> {
  static std::string annotation(Stub&) { return ClassOf<Node>::name; }
  static PyObject* to_python(Node&& result) { return wrap<ClassOf<Node>>(std::move(result)); }
};

}  // namespace py
