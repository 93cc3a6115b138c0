// The state held by GroupWithinRangesBuilder.
#pragma once

namespace py {

struct GroupWithinRangesState {};

}  // namespace py
