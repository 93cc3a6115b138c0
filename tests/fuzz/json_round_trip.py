"""Fuzz target: decodes the input's text with `from_json` of the class its first byte chooses (and whether
the text goes as str, bytes or a memoryview), once in each mode of `allow_unknown`; then pickles what it read,
lists its variables and binds them.

A decoding either raises an ordinary exception or gives an object of that class whose JSON decodes again
to the same JSON; its pickle gives back an object with that JSON and the same repr, which names its class;
variables() gives distinct str in order; a series bound with values for its variables (or for some of them,
with allow_unbound=True) makes a request that leaves unbound exactly the variables it did not bind, and whose
JSON decodes again to the same JSON.
What decodes by default decodes to the same JSON with `allow_unknown=True`. Without `from_json` in the
module the target has nothing to do: run alone it says so and exits with status 0. Run with tools/fuzz.sh,
or `python json_round_trip.py --replay FILE...` without atheris.
"""

import os
import pickle
import sys

import _compute as c

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import main

# Every class that writes JSON, in a fixed order, so that a first byte chooses the same class whichever of
# them decode.
CLASSES = sorted(
    (getattr(c, name) for name in c.__all__ if hasattr(getattr(c, name), "to_json")), key=lambda cls: cls.__name__
)
DECODING = any(hasattr(cls, "from_json") for cls in CLASSES)
ORDINARY = (ValueError, MemoryError)  # a refusal of the text, or a text too large
# Values bound to the variables, chosen by the text of each name.
BOUND = [1.5, 7, "text", {"a", "b"}, frozenset(), c.NumericSeries.Reference("bound")]


def as_input(data: bytes):
    """The text after the first byte as str (undecodable bytes become lone surrogates), as bytes, or as a
    memoryview of a bytearray (which the module copies), as the first byte says."""
    text = data[1:]
    if data[0] < 128:
        return text.decode("utf-8", "surrogateescape")
    return text if data[0] < 192 else memoryview(bytearray(text))


def check_request(decoded, names, data: bytes, allow_unknown: bool):
    bound = {name: BOUND[len(name) % len(BOUND)] for name in names[data[-1] % 2 :: 1 + data[-1] % 2]}
    unbound = [name for name in names if name not in bound]
    try:
        request = decoded.with_context(variables=bound, allow_unbound=bool(unbound))
    except ORDINARY:
        return
    # A bound series becomes a request of its own, whose variables are its own business.
    expected = sorted(unbound)
    assert request.variables() == expected, f"{request.variables()} left unbound, expected {expected}"
    encoded = request.to_json()
    again = c.ComputeNodeWithContext.from_json(encoded, allow_unknown=allow_unknown).to_json()
    assert again == encoded, f"request {encoded!r} decodes and encodes to {again!r}"


def test_one_input(data: bytes):
    if not data:
        return
    cls = CLASSES[data[0] % len(CLASSES)]
    if not hasattr(cls, "from_json"):
        return
    text = as_input(data)
    known = round_trip(cls, text, False, data)
    kept = round_trip(cls, text, True, data)
    if known is not None:
        assert kept == known, f"{cls.__name__}: {text!r} reads as {known!r}, with allow_unknown as {kept!r}"


def round_trip(cls, text, allow_unknown: bool, data: bytes):
    """The JSON of what `text` reads as, checked to read back, pickle and bind; None when refused."""
    try:
        decoded = cls.from_json(text, allow_unknown=allow_unknown)
    except ORDINARY:
        return None
    assert type(decoded) is cls, f"{cls.__name__}.from_json gave {decoded!r}"
    encoded = decoded.to_json()
    again = cls.from_json(encoded, allow_unknown=allow_unknown).to_json()
    assert again == encoded, f"{cls.__name__}: {encoded!r} decodes and encodes to {again!r}"
    restored = pickle.loads(pickle.dumps(decoded))
    assert type(restored) is cls and restored.to_json() == encoded, f"{cls.__name__}: pickled {encoded!r}"
    shown = repr(decoded)
    assert shown.startswith(f"{cls.__name__}(") and repr(restored) == shown, f"{encoded!r} shows as {shown!r}"
    names = decoded.variables()
    assert all(type(name) is str for name in names) and names == sorted(set(names)), (
        f"{cls.__name__}.variables() gave {names!r}"
    )
    if hasattr(decoded, "with_context"):
        check_request(decoded, names, data, allow_unknown)
    return encoded


if __name__ == "__main__":
    if not DECODING:
        print("json_round_trip: the module has no from_json yet; nothing to fuzz")
        sys.exit(0)
    main(test_one_input)
