"""Reads choices, numbers and texts from the fuzzer's bytes; past the end every read gives zero."""

import math
import struct

EDGE_INTEGERS = [
    edge + delta
    for edge in (0, 2**31, -(2**31), 2**32, 2**63, -(2**63), 2**64, 10**100, -(10**100))
    for delta in (-1, 0, 1)
]
EDGE_FLOATS = [0.0, -0.0, 1.5, -2.5, math.nan, math.inf, -math.inf, 5e-324, 1.7976931348623157e308, 1e-300, 2.0**63]
EDGE_TEXTS = ["", "x", "\x00", "a\x00b", "\ud800", "a\udfffb", "é∂😀", "x" * 100_000, "self", "no_such_parameter"]


class FuzzInput:
    def __init__(self, data: bytes):
        self.data = data
        self.position = 0

    def take(self, count: int) -> bytes:
        chunk = self.data[self.position : self.position + count]
        self.position += len(chunk)
        return chunk.ljust(count, b"\x00")

    def below(self, bound: int) -> int:
        """An int in [0, bound), from one byte, or two when bound exceeds 256."""
        if bound <= 1:
            return 0
        width = 1 if bound <= 256 else 2
        return int.from_bytes(self.take(width), "little") % bound

    def flag(self) -> bool:
        return self.below(2) == 1

    def pick(self, values):
        return values[self.below(len(values))]

    def integer(self) -> int:
        kind = self.below(4)
        if kind == 0:
            return self.below(256) - 128
        if kind == 1:
            return self.pick(EDGE_INTEGERS)
        return int.from_bytes(self.take(8 if kind == 2 else 20), "little", signed=True)

    def real(self) -> float:
        if self.flag():
            return self.pick(EDGE_FLOATS)
        return struct.unpack("<d", self.take(8))[0]

    def raw_text(self) -> str:
        """Up to 31 code points straight from the input, lone surrogates and NUL included."""
        length = self.below(32)
        return self.take(2 * length).decode("utf-16-le", "surrogatepass")

    def text(self, known) -> str:
        kind = self.below(4)
        if kind == 0:
            return self.raw_text()
        if kind == 1:
            return self.pick(EDGE_TEXTS)
        return self.pick(known)
