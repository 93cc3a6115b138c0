"""The documentation in the type stub: every public entry has a docstring, and every example runs."""

import ast
import pathlib
import re

import pytest

import _compute

STUB = ast.parse((pathlib.Path(__file__).resolve().parents[2] / "_compute.pyi").read_text(encoding="utf-8"))
EXAMPLE = re.compile(r"^Example:\n```python\n(.*?)\n```$", re.S | re.M)


def documented_entries():
    """(name, docstring or None) of the module and of every public class, method and function."""
    yield "_compute", ast.get_docstring(STUB)
    for node in STUB.body:
        if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            yield node.name, ast.get_docstring(node)
        if isinstance(node, ast.ClassDef):
            for item in node.body:
                public = isinstance(item, ast.FunctionDef) and (item.name.endswith("__") or item.name[0] != "_")
                if public:
                    yield f"{node.name}.{item.name}", ast.get_docstring(item)


ENTRIES = dict(documented_entries())


# What the stub writer adds by itself; a docstring must open with prose written beside the declaration.
GENERATED_OPENINGS = ("Args:", "Returns:", "Raises:", "Example:", "Writes a `", "Writes an `")


def test_every_public_entry_has_a_docstring_that_opens_with_its_summary():
    assert [name for name, text in ENTRIES.items() if not text or text.startswith(GENERATED_OPENINGS)] == []


def test_the_stub_writes_an_before_a_vowel_sound():
    # Names and tags that start with "u" (union, unit, udf) are read with a "yu" sound, and take "a".
    text = "\n".join(text for text in ENTRIES.values() if text)
    assert re.findall(r"\b[Aa] `[AEIOaeio]\w*`", text) == []
    assert re.findall(r"\b[Aa]n `[^AEIOaeio`]\w*`", text) == []
    assert "Writes an `abs` node." in ENTRIES["abs"] and "Writes a `union` node." in text


def test_the_stub_declares_every_public_name_of_the_module():
    assert {name for name in ENTRIES if "." not in name} - {"_compute"} == set(_compute.__all__)


@pytest.mark.parametrize(
    ("name", "text"),
    [(name, text) for name, text in ENTRIES.items() if text and "Example:" in text],
    ids=lambda value: value if "\n" not in value else "",
)
def test_an_example_runs(name, text):
    (code,) = EXAMPLE.findall(text)
    exec(code, dict(vars(_compute)))


GROUPS = (
    "Constructors",
    "Transforms",
    "Ranges",
    "Aggregation",
    "Conversion",
    "Templates and requests",
    "Reading and writing",
    "Looking at objects",
    "Operators",
    "Pickling and copying",
)


def member_groups():
    """{class: {member: group or None}}: the group comment line a member of the stub stands under."""
    classes = {}
    lines = (pathlib.Path(__file__).resolve().parents[2] / "_compute.pyi").read_text(encoding="utf-8").splitlines()
    current = group = None
    for line in lines:
        if match := re.match(r"class (\w+)", line):
            current, group = classes.setdefault(match[1], {}), None
        elif current is not None and (match := re.match(r"    # -- (.+) --$", line)):
            group = match[1]
        elif current is not None and (match := re.match(r"    def (\w+)|    (__hash__):", line)):
            current[match[1] or match[2]] = group
        elif line and not line[0].isspace() and not line.startswith(("@", ")", "class")):
            current = None
    return classes


def test_every_member_of_every_class_is_declared_in_a_group():
    classes = member_groups()
    assert set(classes) == {name for name in _compute.__all__ if isinstance(getattr(_compute, name), type)}
    ungrouped = [
        f"{cls}.{name}" for cls, members in classes.items() for name, group in members.items() if group is None
    ]
    assert ungrouped == []
    assert {group for members in classes.values() for group in members.values()} <= set(GROUPS)
    for cls, members in classes.items():
        # The stub lists the groups in their order, each once.
        order = [GROUPS.index(group) for group in members.values()]
        assert order == sorted(order), cls
        for name, group in members.items():
            special = name.startswith("__") and name not in ("__new__", "__repr__")
            pickling = name in ("__reduce__", "__copy__", "__deepcopy__")
            assert (group == "Pickling and copying") == pickling, f"{cls}.{name}"
            assert (group == "Operators") == (special and not pickling), f"{cls}.{name}"
            if name[0].isupper() or name == "__new__":
                assert group == "Constructors", f"{cls}.{name}"


def test_a_builder_is_finished_in_the_group_it_starts():
    classes = member_groups()
    assert classes["NumericSeries"]["threshold_ranges"] == "Ranges"
    assert {classes["ThresholdRangesBuilder"][name] for name in ("gt", "ge", "lt", "le", "eq", "ne")} == {"Ranges"}
    assert classes["NumericSeries"]["rolling_time"] == "Aggregation"
    assert set(classes["NumericAggregationBuilder"].values()) - {
        "Reading and writing",
        "Templates and requests",
        "Looking at objects",
        "Pickling and copying",
    } == {"Aggregation"}
