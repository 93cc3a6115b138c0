// Whether two wire values write the same JSON, decided on the values
// themselves: a node shared by both sides is equal without a look, and each
// pair of distinct nodes is compared at most once, so trees that share their
// parts (a DAG of 2^60 paths) compare at the cost of their distinct nodes.
// Written without recursion.
#pragma once

#include "objects/type_description.hpp"

namespace wire {

struct ExtraParts;

enum class Equality : unsigned char { equal, different, stopped };

// Compares the values of `type` at `a` and `b`. Doubles compare as the JSON
// writer writes them: every non-finite value alike (null), 0.0 and -0.0
// apart. `stopped` when the interrupt check asked to stop. Throws
// std::bad_alloc.
Equality compare_values(const TypeDescription& type, const void* a, const void* b, const ExtraParts* parts_a = nullptr,
                        const ExtraParts* parts_b = nullptr);

}  // namespace wire
