"""The README's examples run, and print what the README says they print.

The parts of the README marked `<!-- site: name -->` are also the reference
site's getting-started page (tools/mkdocs_stubs.py), where the examples run
while the site is built and show their own output. Here each example runs in
turn in one namespace, as on that page, and what it prints must equal the
README's "prints:" block after it; an example without one prints nothing.
"""

import contextlib
import io
import pathlib
import re
import sys

import pytest

README = (pathlib.Path(__file__).resolve().parents[2] / "README.md").read_text(encoding="utf-8")
PARTS = ("intro", "tour")
EXAMPLE = re.compile(r"^```python\n(.*?)^```\n(?:\nprints:\n\n```\w*\n(.*?)^```\n)?", re.S | re.M)


def examples():
    """(code, printed text or None) of every example of the site's parts, in order."""
    found = []
    for part in PARTS:
        (text,) = re.findall(rf"<!-- site: {part} -->\n(.*?)<!-- /site: {part} -->", README, re.S)
        found += [(match[1], match[2]) for match in EXAMPLE.finditer(text)]
    return found


def test_the_site_parts_hold_examples_that_show_output():
    assert len(examples()) >= 10
    assert sum(printed is not None for _, printed in examples()) >= 8


def test_every_example_prints_what_the_readme_shows():
    namespace = {}
    for code, printed in examples():
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            exec(compile(code, "README.md", "exec"), namespace)
        if "__notes__" in code and sys.version_info < (3, 11):
            continue  # what the README shows holds the notes, which Python 3.10 does not have
        assert out.getvalue() == (printed or ""), code


@pytest.mark.parametrize("count", [re.search(r"`_compute`: (\d+) classes and (\d+) functions", README)])
def test_the_tour_counts_the_classes_and_functions(count):
    import _compute

    classes = [name for name in _compute.__all__ if isinstance(getattr(_compute, name), type)]
    assert (int(count[1]), int(count[2])) == (len(classes), len(_compute.__all__) - len(classes))
