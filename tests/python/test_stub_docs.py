"""The documentation in the type stub: every public entry has a docstring, and every example runs."""

import ast
import pathlib
import re

import _compute
import pytest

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
