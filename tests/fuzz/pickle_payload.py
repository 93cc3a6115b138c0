"""Fuzz target: loads the input as a pickle payload with `_compute._load`: after a header naming the class the
first byte chooses (the whole input after that byte when its high bit is set, so that the version and the name
are fuzzed too).

A payload either raises an ordinary exception (ValueError; MemoryError for a tree too large to write as JSON) or
loads as an object of the class it names, which pickles again to the very same payload, and whose JSON, when it
can be written, reads back (with `allow_unknown=True`) and pickles back to the same JSON. Run with tools/fuzz.sh,
or `python pickle_payload.py --replay FILE...` without atheris.
"""

import os
import pickle
import sys

import _compute as c

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import main

# Every class that holds a node, in a fixed order, so that a first byte chooses the same class.
CLASSES = sorted(
    (getattr(c, name) for name in c.__all__ if hasattr(getattr(c, name), "to_json")), key=lambda cls: cls.__name__
)
ORDINARY = (ValueError, MemoryError)


def payload_of(data: bytes) -> bytes:
    if data[0] & 0x80:
        return data[1:]
    name = CLASSES[data[0] % len(CLASSES)].__name__.encode()
    return bytes([1, len(name)]) + name + data[1:]


def test_one_input(data: bytes):
    if not data:
        return
    payload = payload_of(data)
    try:
        loaded = c._load(payload)
    except ORDINARY:
        return
    cls = type(loaded)
    assert cls in CLASSES and payload[2 : 2 + payload[1]] == cls.__name__.encode(), f"{payload!r} loads as {cls}"
    function, arguments = loaded.__reduce__()
    assert function is c._load and arguments == (payload,), f"{payload!r} pickles again as {arguments!r}"
    try:
        text = loaded.to_json()
    except MemoryError:  # a small payload can share its nodes into more text than any memory holds
        return
    assert cls.from_json(text, allow_unknown=True).to_json() == text, f"{payload!r}: {text!r} does not read back"
    assert pickle.loads(pickle.dumps(loaded)).to_json() == text, f"{payload!r}: pickled {text!r}"


if __name__ == "__main__":
    main(test_one_input)
