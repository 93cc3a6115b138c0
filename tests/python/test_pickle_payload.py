"""The binary pickle payload: `__reduce__` gives `(_compute._load, (payload,))`, whose bytes hold a format version,
the class name and the tree, with a shared node written once. Loading checks the bytes as strictly as `from_json`
checks text and refuses anything else with a ValueError that says where."""

import base64
import json
import pathlib
import pickle
import re
import subprocess
import sys

import pytest
import samples

import _compute as c

PROTOCOLS = (0, 2, 5)
NODE_SAMPLES = [sample for group in samples.build_samples().values() for sample in group if hasattr(sample, "to_json")]
x = c.NumericSeries.Reference("x")
RAW = '{"type":"raw","raw":{"name":"a"}}'


def payload_of(obj) -> bytes:
    function, (payload,) = obj.__reduce__()
    assert function is c._load
    return payload


def varint(number: int) -> bytes:
    out = bytearray()
    while number >= 0x80:
        out.append(number & 0x7F | 0x80)
        number >>= 7
    out.append(number)
    return bytes(out)


def header(name: str, version: int = 1) -> bytes:
    return varint(version) + varint(len(name)) + name.encode()


@pytest.mark.parametrize("protocol", PROTOCOLS)
@pytest.mark.parametrize("sample", NODE_SAMPLES, ids=[type(s).__name__ for s in NODE_SAMPLES])
def test_every_class_round_trips_to_the_same_json_and_payload(sample, protocol):
    loaded = pickle.loads(pickle.dumps(sample, protocol))
    assert type(loaded) is type(sample)
    assert loaded.to_json() == sample.to_json()
    assert payload_of(loaded) == payload_of(sample)


# Payloads written by the first version of the format, which later versions must read (written once by
# write_committed_payloads(); never regenerated).
COMMITTED = pathlib.Path(__file__).parent / "data" / "binary_pickles_1.json"


def committed_samples():
    unknown = [cls.from_json(text, allow_unknown=True) for cls, text in UNKNOWN_PARTS.values()]
    shared = x * 2 + 1
    return [*NODE_SAMPLES, *unknown, c.max([shared, shared * shared, shared / shared])]


def write_committed_payloads():
    cases = [
        {"class": type(s).__name__, "json": s.to_json(), "payload": base64.b64encode(payload_of(s)).decode()}
        for s in committed_samples()
    ]
    COMMITTED.write_text(json.dumps(cases, indent=0) + "\n")


def test_committed_payloads_load_and_pickle_again_unchanged():
    cases = json.loads(COMMITTED.read_text())
    assert {case["class"] for case in cases} == {type(sample).__name__ for sample in NODE_SAMPLES}
    for case in cases:
        payload = base64.b64decode(case["payload"])
        loaded = c._load(payload)
        assert (type(loaded).__name__, loaded.to_json(), payload_of(loaded)) == (case["class"], case["json"], payload)


def test_the_payload_is_the_version_the_class_name_and_a_compact_tree():
    assert payload_of(c.IntegerConstant.Literal(3)) == header("IntegerConstant") + b"\x02\x06"
    assert payload_of(c.StringConstant.Reference("v")) == header("StringConstant") + b"\x03\x02v"
    assert payload_of(c.FloatConstant.Literal(1.5)) == header("FloatConstant") + b"\x02\x00\x00\x00\x00\x00\x00\xf8?"
    # x + x: the node of x is written once, then as its number (1).
    assert payload_of(x + x) == header("NumericSeries") + b"\x0c\x00,\x00\x02x\x00\x01"


def test_a_shared_subtree_is_written_once_and_loads_shared():
    shared = c.NumericSeries.Sum([c.NumericSeries.SelectNumeric(name=f"s{i}") * 1.5 for i in range(50)])
    tree = c.max([shared, shared * shared, shared / shared])
    alone = len(payload_of(shared))
    assert len(payload_of(tree)) < alone + 40
    loaded = pickle.loads(pickle.dumps(tree))
    assert loaded.to_json() == tree.to_json()
    # The same payload again: had the subtree loaded as copies, they would be written out each time.
    assert payload_of(loaded) == payload_of(tree)
    # Equal subtrees that are not the same node are written each time.
    copies = c.max([shared, c.NumericSeries.from_json(shared.to_json())])
    assert len(payload_of(copies)) > 2 * alone


def test_a_tree_doubled_forty_times_and_a_million_levels_pickle_in_a_child_process():
    code = """if True:
        import pickle
        import _compute as c
        x = c.NumericSeries.Reference("x")
        for _ in range(40):
            x = x + x
        data = pickle.dumps(x)
        assert len(data) < 400, len(data)
        assert x.__reduce__() == pickle.loads(data).__reduce__()
        y = deep = c.NumericSeries.Reference("y")
        for i in range(1_000_000):
            deep = c.max([deep, y]) if i % 2 else -deep
        text = deep.to_json()
        loaded = pickle.loads(pickle.dumps(deep, 5))
        assert loaded.to_json() == text and loaded.__reduce__() == deep.__reduce__()
        print("pickled")
    """
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=300, check=False)
    assert done.returncode == 0 and done.stdout == "pickled\n", done.stderr[-2000:]


PEAK = '{"type":"peak","peak":{"input":%s,"returnType":%s}}'
FUTURE = '{"type":"smoothed","smoothed":{"input":%s,"weights":[1.50,2E3,-0],"name":"a \\u00e9"}}' % RAW
REFPROP = '{"type":"refpropV2","refpropV2":{"inputs":{%s},"substance":"WATER","outputProperty":"ENTROPY_2"}}'
# Trees with unknown parts, written as this version writes them.
UNKNOWN_PARTS = {
    "variant at the root": (c.NumericSeries, FUTURE),
    "variant in a list": (c.NumericSeries, '{"type":"sum","sum":{"inputs":[%s,%s,%s]}}' % (RAW, FUTURE, FUTURE)),
    "variant in a set": (
        c.GroupByTags,
        '{"type":"subset","subset":{"tags":[{"type":"literal","literal":"z"},{"type":"env","env":{}},'
        '{"type":"zz","zz":1}]}}',
    ),
    "variant in a map of a request": (
        c.ComputeNodeWithContext,
        '{"seriesNode":{"type":"numeric","numeric":%s},"context":{"variables":{"a":{"type":"matrix","matrix":[[1]]},'
        '"b":{"type":"double","double":2.0}}}}' % RAW,
    ),
    "enum value": (c.RangeSeries, PEAK % (RAW, '"SADDLE_2"')),
    "enum map keys": (c.NumericSeries, REFPROP % ('"PRESSURE":%s,"DENSITY_2":%s,"VOLUME":%s' % (RAW, RAW, RAW))),
    "fields": (
        c.RangeSeries,
        '{"type":"peak","peak":{"input":%s,"returnsPeaks":true,"later":{"x":[1,{"y":null}]},"extra":"e"}}' % RAW,
    ),
    "fields of the object's own record": (c.RangeMap, '{"output":{"type":"literal","literal":"x"},"note":[1]}'),
    "fields of a request and its context": (
        c.ComputeNodeWithContext,
        '{"seriesNode":{"type":"numeric","numeric":%s},"context":{"a":{}},"note":1}' % FUTURE,
    ),
    "fields and enum in one record": (
        c.RangeSeries,
        '{"type":"peak","peak":{"input":%s,"returnType":"VALLEY_2","z":[]}}' % FUTURE,
    ),
}


@pytest.mark.parametrize("cls, text", UNKNOWN_PARTS.values(), ids=UNKNOWN_PARTS.keys())
def test_unknown_parts_survive_the_payload_byte_for_byte(cls, text):
    kept = cls.from_json(text, allow_unknown=True)
    assert kept.to_json() == text
    for protocol in PROTOCOLS:
        loaded = pickle.loads(pickle.dumps(kept, protocol))
        assert type(loaded) is cls and loaded.to_json() == text
        assert payload_of(loaded) == payload_of(kept)
    # Shared, they stay shared.
    if cls is c.NumericSeries:
        assert payload_of(pickle.loads(pickle.dumps(kept + kept))) == payload_of(kept + kept)


SETTINGS = x.with_context({"x": 1.5, "y": 2})
SETTINGS_BODY = payload_of(SETTINGS)[len(header("ComputeNodeWithContext")) :]
X_ENTRY, Y_ENTRY = SETTINGS_BODY[8:19], SETTINGS_BODY[19:]
UNSORTED_MAP = SETTINGS_BODY[:8] + Y_ENTRY + X_ENTRY
# (class, body after the header, what the message says, the offset in the body where it says the fault is)
CORRUPTED = {
    "bad tag": ("IntegerConstant", b"\x7f\x06", "union tag 125 beyond the 2 tags of its union", 0),
    "bad enum": ("NumericSeries", b"\x1c\t\x02\nspeed\x63", r"enum value 98 beyond the \d+ values of its enum", 9),
    "enum of another form": ("NumericSeries", b"\x1c\t\x02\nspeed\x00\x03abc", "an unknown enum value not of", 9),
    "known enum as unknown": ("NumericSeries", b"\x1c\t\x02\nspeed\x00\x07ICEBERG", "a known enum value written", 9),
    "reference ahead": ("NumericSeries", b"\x0c\x00,\x00\x02x\x00\x05", "a reference to node 5, not yet read", 6),
    "reference to an enclosing node": (
        "NumericSeries",
        b"\x0c\x00,\x00\x02x\x00\x00",
        "a reference to node 0, which",
        6,
    ),
    "reference to another type": (
        "NumericSeries",
        b"\x0c\x00,\x00\x02x\x00\x02",
        "a reference to node 2, of another",
        6,
    ),
    "unsorted set": ("GroupByTags", b"\x03\x01\x04\x02\x02b\x02\x02a", "a set element out of order or repeated", 9),
    "repeated set element": ("GroupByTags", b"\x03\x01\x04\x02\x02a\x02\x02a", "a set element out of order", 9),
    "unsorted map": ("ComputeNodeWithContext", UNSORTED_MAP, "map keys out of order or repeated", 8 + len(Y_ENTRY)),
    "empty set marked present": ("GroupByTags", b"\x03\x01\x00", "an empty collection marked as present", 2),
    "trailing byte": ("IntegerConstant", b"\x02\x06\x00", "unexpected bytes after the value", 2),
    "huge string length": ("StringConstant", b"\x02" + varint(4 << 40) + b"s", "a string longer than the bytes", 1),
    "huge count": ("GroupByTags", b"\x03\x01" + varint(2 << 40) + b"\x02", "a count of 1099511627776 beyond", 2),
    "long varint": ("IntegerConstant", b"\x82\x00\x06", "a number not in its shortest form", 0),
    "varint beyond 64 bits": ("IntegerConstant", b"\x02" + b"\xff" * 9 + b"\x02", "a number not in its shortest", 1),
    "integer beyond 32 bits": ("IntegerConstant", b"\x02" + varint(1 << 32), "an integer beyond 32 bits", 1),
    "invalid UTF-8": ("StringConstant", b"\x02\x04\xff\xfe", "a string that is not valid UTF-8", 1),
    "surrogate": ("StringConstant", b"\x02\x06\xed\xa0\x80", "a string that is not valid UTF-8", 1),
    "presence bits beyond the fields": ("RangeMap", b"\x08\x02\x06low", "presence bits beyond the fields", 6),
    "unknown fields naming a known one": ("NumericSeries", b',\x01\x02x\x0b,"name":"y"', "unknown fields that", 4),
    "unknown fields with spaces": ("NumericSeries", b',\x01\x02x\x07,"k": 1', "unknown fields that are not", 4),
    "a known variant as unknown": ("NumericSeries", b"\x01" + varint(len(RAW)) + RAW.encode(), "an unknown variant", 0),
    "an unknown variant with spaces": ("NumericSeries", b'\x01\x0e{"type": "zz"}', "an unknown variant that", 0),
    "an unknown variant of bad JSON": ("NumericSeries", b'\x01\x08{"type":', "an unknown variant whose JSON", 0),
    "truncated double": ("FloatConstant", b"\x02\x00\x00", "the payload ends within a value", 3),
}


@pytest.mark.parametrize("name, body, message, offset", CORRUPTED.values(), ids=CORRUPTED.keys())
def test_a_corrupted_payload_is_refused_saying_what_and_where(name, body, message, offset):
    with pytest.raises(ValueError) as raised:
        c._load(header(name) + body)
    text = str(raised.value)
    assert text.startswith("Invalid pickle payload: ") and re.search(message, text), text
    assert text.endswith(f" at byte {len(header(name)) + offset}"), text


@pytest.mark.parametrize(
    "payload, exception, message",
    [
        (header("IntegerConstant", 2) + b"\x02\x06", ValueError, "unknown format version 2 at byte 0 (this version"),
        (b"", ValueError, "no format version at byte 0"),
        (b"\x01\x40Integer", ValueError, "no class name at byte 1"),
        (header("Nope") + b"\x02\x06", ValueError, "_compute has no class named 'Nope' that holds a node at byte 1"),
        (header("ThresholdRangesBuilder") + b"\x00", ValueError, "_compute has no class named 'ThresholdRanges"),
        ("text", TypeError, "_load() takes the bytes of a pickle payload"),
    ],
    ids=["version", "empty", "short name", "unknown class", "builder", "str"],
)
def test_a_payload_of_another_version_or_class_is_refused(payload, exception, message):
    with pytest.raises(exception) as raised:
        c._load(payload)
    assert str(raised.value).removeprefix("Invalid pickle payload: ").startswith(message), str(raised.value)


TRUNCATED = [
    (c.RangeSeries.from_json(UNKNOWN_PARTS["fields and enum in one record"][1], allow_unknown=True)),
    SETTINGS,
    (x * 2 + 1).threshold_ranges(min_points=3).gt(10.0),
    c.GroupByTags.Subset(["a", "b"]),
]


@pytest.mark.parametrize("sample", TRUNCATED, ids=[type(s).__name__ for s in TRUNCATED])
def test_a_payload_cut_short_at_any_byte_is_refused(sample):
    payload = payload_of(sample)
    for end in range(len(payload)):
        with pytest.raises(ValueError, match=r"^Invalid pickle payload: "):
            c._load(payload[:end])


if __name__ == "__main__":
    write_committed_payloads()
