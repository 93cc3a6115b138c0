"""The text of every entry, in docs/entries.json, against the stub and the module.

The reference site and the stubs' docstrings are made from this file, so an
entry added, renamed or removed in the stub must be written, renamed or
removed here too; a parameter described must be one the entry takes, and an
example must still run.
"""

import ast
import json
import pathlib

import _compute
import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
ENTRIES = json.loads((ROOT / "docs" / "entries.json").read_text(encoding="utf-8"))
WIRE_TAGS = ENTRIES.pop("_wire_tags")
FIELDS = {"summary", "details", "example", "parameters", "returns", "raises"}


def stub_entries():
    """Every entry the stub declares, with the names of its parameters (none for a class)."""

    def parameters(function):
        arguments = function.args
        names = [a.arg for a in arguments.posonlyargs + arguments.args + arguments.kwonlyargs]
        return {name for name in names if name not in ("self", "cls")}

    found = {"_compute": set()}
    for node in ast.parse((ROOT / "_compute.pyi").read_text(encoding="utf-8")).body:
        if isinstance(node, ast.FunctionDef):
            found[node.name] = parameters(node)
        elif isinstance(node, ast.ClassDef):
            found[node.name] = set()
            for item in node.body:
                if isinstance(item, ast.FunctionDef):
                    found[f"{node.name}.{item.name}"] = parameters(item)
    return found


STUB = stub_entries()


def test_every_entry_of_the_stub_has_a_text_and_nothing_else_has():
    assert sorted(STUB.keys() - ENTRIES.keys()) == []
    assert sorted(ENTRIES.keys() - STUB.keys()) == []


def test_wire_tags_belong_to_entries_of_the_stub():
    assert sorted(WIRE_TAGS.keys() - STUB.keys()) == []


@pytest.mark.parametrize("key", sorted(ENTRIES))
def test_an_entry_has_a_summary_and_describes_only_its_own_parameters(key):
    entry = ENTRIES[key]
    assert entry.keys() <= FIELDS
    assert entry["summary"].strip()
    assert sorted(entry.get("parameters", {}).keys() - STUB[key]) == []


@pytest.mark.parametrize("key", sorted(key for key, entry in ENTRIES.items() if "example" in entry))
def test_an_example_runs(key):
    exec(ENTRIES[key]["example"], dict(vars(_compute)))
