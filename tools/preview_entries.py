"""Temporary: previews the reference site with the texts of docs/entries.json in the stub.

Until the stubs are generated with their docstrings, this writes a copy of
`_compute.pyi` with every entry's text as a Google-style docstring, and builds
the site from that copy, strictly, into build/docs-preview/build/site:

    python3 tools/preview_entries.py

It needs the tools of docs/requirements.txt. Remove it once the generated
stubs carry the texts.
"""

import ast
import json
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
PREVIEW = ROOT / "build" / "docs-preview"
EXCEPTION = re.compile(r"(?<=[.;] )(?=(?:TypeError|ValueError|OverflowError)\b)")


def docstring(entry):
    """The text of one entry as a Google-style docstring."""
    parts = [entry["summary"]]
    if "details" in entry:
        parts.append(entry["details"])
    if "example" in entry:
        parts.append("Example:\n```python\n" + entry["example"] + "\n```")
    if "parameters" in entry:
        parts.append("Args:\n" + "\n".join(f"    {name}: {text}" for name, text in entry["parameters"].items()))
    if "returns" in entry:
        parts.append("Returns:\n    " + entry["returns"])
    if "raises" in entry:
        rows = []
        for sentence in EXCEPTION.split(entry["raises"]):
            name, _, text = sentence.strip().partition(" ")
            rows.append(f"    {name.rstrip(',')}: {text.lstrip(', ').rstrip(';')}")
        parts.append("Raises:\n" + "\n".join(rows))
    return "\n\n".join(parts)


def documented_stub(source, entries):
    """The stub with each entry's docstring as the first statement of its body."""
    tree = ast.parse(source)

    def document(node, key):
        text = ast.Expr(ast.Constant(docstring(entries[key])))
        body = node.body
        is_stub_body = len(body) == 1 and isinstance(body[0], ast.Expr) and body[0].value.value is Ellipsis
        node.body = [text] if is_stub_body else [text, *body]

    document(tree, "_compute")
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            for item in node.body:
                if isinstance(item, ast.FunctionDef):
                    document(item, f"{node.name}.{item.name}")
            document(node, node.name)
        elif isinstance(node, ast.FunctionDef):
            document(node, node.name)
    return ast.unparse(tree) + "\n"


def main():
    entries = json.loads((ROOT / "docs" / "entries.json").read_text(encoding="utf-8"))
    shutil.rmtree(PREVIEW, ignore_errors=True)
    shutil.copytree(ROOT / "docs", PREVIEW / "docs")
    (PREVIEW / "tools").mkdir()
    shutil.copy(ROOT / "tools" / "mkdocs_stubs.py", PREVIEW / "tools")
    shutil.copy(ROOT / "mkdocs.yml", PREVIEW)
    stub = documented_stub((ROOT / "_compute.pyi").read_text(encoding="utf-8"), entries)
    (PREVIEW / "_compute.pyi").write_text(stub, encoding="utf-8")
    subprocess.run([sys.executable, "-m", "mkdocs", "build", "--strict"], cwd=PREVIEW, check=True)
    print(f"open {PREVIEW / 'build' / 'site' / 'index.html'}")


if __name__ == "__main__":
    main()
