"""Fuzz target: decodes the input's text with `from_json` of the class its first byte chooses (and whether
the text goes as str or bytes), once in each mode of `allow_unknown`.

A decoding either raises an ordinary exception or gives an object of that class whose JSON decodes again
to the same JSON. What decodes by default decodes to the same JSON with `allow_unknown=True`; what decodes
only with it also pickles with its unknown parts. Without `from_json` in the module the target has nothing
to do: run alone it says so and exits with status 0. Run with tools/fuzz.sh, or
`python json_round_trip.py --replay FILE...` without atheris.
"""

import os
import pickle
import sys

import _compute as c

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import main  # noqa: E402

# Every class that writes JSON, in a fixed order, so that a first byte chooses the same class whichever of
# them decode.
CLASSES = sorted((getattr(c, name) for name in c.__all__ if hasattr(getattr(c, name), "to_json")),
                 key=lambda cls: cls.__name__)
DECODING = any(hasattr(cls, "from_json") for cls in CLASSES)
ORDINARY = (ValueError, MemoryError)  # a refusal of the text, or a text too large


def test_one_input(data: bytes):
    if not data:
        return
    cls = CLASSES[data[0] % len(CLASSES)]
    if not hasattr(cls, "from_json"):
        return
    # The text as str, where undecodable bytes become lone surrogates, or as the bytes themselves.
    text = data[1:] if data[0] >= 128 else data[1:].decode("utf-8", "surrogateescape")
    known = round_trip(cls, text, False)
    kept = round_trip(cls, text, True)
    if known is not None:
        assert kept == known, f"{cls.__name__}: {text!r} reads as {known!r}, with allow_unknown as {kept!r}"
    elif kept is not None:
        again = pickle.loads(pickle.dumps(cls.from_json(kept, allow_unknown=True)))
        assert again.to_json() == kept, f"{cls.__name__}: {kept!r} pickles as {again.to_json()!r}"


def round_trip(cls, text, allow_unknown: bool):
    """The JSON of what `text` reads as, checked to read back to itself; None when refused."""
    try:
        decoded = cls.from_json(text, allow_unknown=allow_unknown)
    except ORDINARY:
        return None
    assert type(decoded) is cls, f"{cls.__name__}.from_json gave {decoded!r}"
    encoded = decoded.to_json()
    again = cls.from_json(encoded, allow_unknown=allow_unknown).to_json()
    assert again == encoded, f"{cls.__name__}: {encoded!r} decodes and encodes to {again!r}"
    return encoded


if __name__ == "__main__":
    if not DECODING:
        print("json_round_trip: the module has no from_json yet; nothing to fuzz")
        sys.exit(0)
    main(test_one_input)
