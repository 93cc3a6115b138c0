"""MkDocs hook: the reference pages from the stub, and the README's tour as the getting-started page.

The reference is read from `_compute.pyi` without importing the extension
module. The documentation reader finds a module's stubs only in a stub-only
package (or beside a `.py` file), so the stub is copied into
build/docs-stubs/_compute-stubs/__init__.pyi, the layout the wheel installs.
mkdocs.yml searches that directory first; the copy is made before any plugin
reads the configuration, because the reader drops search paths that do not
exist yet (and would then find an installed copy of the stubs instead).

A page line `::: _compute.ClassName` (without options) becomes the class's
section: its docstring, a table of its members by group, the members by
group, one table of its operators, and a few lines on pickling and copying.
The stub lists each class's members under comment lines naming their group
(`# -- Ranges --`), written from the group declared beside each method.

A page line `<!-- functions -->` becomes a table of the module functions.

A page line `<!-- README: name -->` is replaced by the part of README.md
between `<!-- site: name -->` and `<!-- /site: name -->`. Its Python examples
run while the site is built (see mkdocs.yml: markdown-exec), one session per
page, and show what they print; the README's own "prints:" block after an
example, which tests/python/test_readme.py keeps true, is left out in favour
of the output of the run.
"""

from __future__ import annotations

import ast
import dataclasses
import pathlib
import re
import shutil

from mkdocs.exceptions import PluginError
from mkdocs.plugins import event_priority

ROOT = pathlib.Path(__file__).resolve().parent.parent
GROUP_LINE = re.compile(r"^    # -- (.+) --$")
OPERATORS = "Operators"
PICKLING = "Pickling and copying"


@dataclasses.dataclass
class Member:
    name: str
    group: str
    summary: str
    signature: str  # "(self, other: X, /) -> Y" as written in the stub


@dataclasses.dataclass
class Class:
    name: str
    members: list[Member]


def read_stub(text: str) -> dict[str, Class]:
    """The classes of the stub, with each member's group, summary line and signature."""
    tree = ast.parse(text)
    lines = text.splitlines()
    classes = {}
    for node in tree.body:
        if not isinstance(node, ast.ClassDef):
            continue
        groups = {}  # line number of a member -> its group
        group = None
        for number in range(node.lineno, node.end_lineno + 1):
            if match := GROUP_LINE.match(lines[number - 1]):
                group = match[1]
            groups[number] = group
        members = []
        for item in node.body:
            if isinstance(item, ast.FunctionDef):
                first = item.decorator_list[0].lineno if item.decorator_list else item.lineno
                doc = ast.get_docstring(item) or ""
                head = "\n".join(line.split("  #")[0] for line in lines[item.lineno - 1 : item.body[0].lineno - 1])
                signature = re.sub(r"\s+", " ", head[head.index("(") : head.rindex(":")]).replace("( ", "(")
                signature = signature.replace(", )", ")")
                members.append(Member(item.name, groups[first], doc.split("\n\n")[0], signature))
            elif isinstance(item, ast.AnnAssign) and isinstance(item.target, ast.Name):
                members.append(Member(item.target.id, groups[item.lineno], "", ""))
        classes[node.name] = Class(node.name, members)
    return classes


# How Python spells each operator method in an expression, where its summary
# does not show it.
SPELLED = {"__bool__": "bool(self)", "__hash__": "hash(self)", "__new__": "Class(...)"}


def operator_row(member: Member, reflected: Member | None = None) -> str:
    """One row of the operator table; a reflected form (`other + self`) shares its forward form's row."""
    spelled = re.search(r": `([^`]*)`(?:[.,;]|$)", member.summary)
    expression = spelled[1] if spelled else SPELLED.get(member.name, member.name)
    if reflected is not None and (other := re.search(r": `([^`]*)`(?:[.,;]|$)", reflected.summary)):
        expression += f"`, `{other[1]}"
    meaning = member.summary[: spelled.start()] + "." if spelled else member.summary
    if member.name == "__hash__":
        meaning = "Refused: the class defines comparisons that build objects, so it is unhashable."
    operand = re.search(r"other: ([^,)]+)", member.signature)
    result = member.signature.rsplit("-> ", 1)[1] if "->" in member.signature else ""
    kinds = ""
    if operand:
        # An alias such as _NumericInput is told in words on the getting-started page.
        name = operand[1]
        kinds = f"[`{name}`](index.md#reading-this-reference)" if name.startswith("_") else f"`{name}`"
    cells = [f"`{expression}`", kinds, f"`{result}`" if result else "", meaning]
    return "| " + " | ".join(cell.replace("|", "\\|") for cell in cells) + " |"


def class_section(cls: Class) -> str:
    """The markdown of one class: docstring, member table, members by group, operators, pickling."""
    anchor = f"_compute.{cls.name}"
    out = [f"::: {anchor}", "    options:", "      members: false", ""]
    grouped: dict[str, list[Member]] = {}
    for member in cls.members:
        if member.group is None:
            raise PluginError(f"{cls.name}.{member.name} has no group in the stub")
        grouped.setdefault(member.group, []).append(member)
    ordinary = [group for group in grouped if group not in (OPERATORS, PICKLING)]

    if ordinary or OPERATORS in grouped:
        out += ["| Purpose | Member | What it does |", "|---|---|---|"]
        for group in ordinary:
            for index, member in enumerate(grouped[group]):
                label = f"**{group}**" if index == 0 else ""
                name = cls.name if member.name == "__new__" else member.name
                summary = member.summary.replace("|", "\\|")
                out.append(f"| {label} | [`{name}`](#{anchor}.{member.name}) | {summary} |")
        if OPERATORS in grouped:
            spelled = []
            for member in grouped[OPERATORS]:
                found = re.search(r": `self ([^` ]+) other`", member.summary)
                if found and found[1] not in spelled:
                    spelled.append(found[1])
            listed = " ".join(f"`{symbol}`" for symbol in spelled) or "see the table"
            out.append(f"| **{OPERATORS}** | {listed} | [the table of operators](#{cls.name}-operators) |")
        out.append("")

    for group in ordinary:
        out += [f"### {group} {{#{cls.name}-{slug(group)}}}", ""]
        for member in grouped[group]:
            out += [f"::: {anchor}.{member.name}", "    options:", "      heading_level: 4", ""]

    if OPERATORS in grouped:
        out += [
            f"### {OPERATORS} {{#{cls.name}-operators}}",
            "",
            "| Expression | `other` | Result | Meaning |",
            "|---|---|---|---|",
        ]
        names = {member.name: member for member in grouped[OPERATORS]}
        for member in grouped[OPERATORS]:
            forward = "__" + member.name[3:]
            if member.name.startswith("__r") and forward in names and names[forward].signature:
                continue  # in its forward form's row
            reflected = names.get("__r" + member.name[2:])
            out.append(operator_row(member, reflected if reflected and reflected.signature else None))
        out.append("")

    if PICKLING in grouped:
        by_name = {member.name: member for member in grouped[PICKLING]}
        out += [f"### {PICKLING} {{#{cls.name}-pickling-and-copying}}", ""]
        if "__reduce__" in by_name:
            out += [f"`pickle.dumps(x)` and `pickle.loads`: {by_name['__reduce__'].summary}", ""]
        copies = [f"`copy.{name.strip('_')}(x)`" for name in ("__copy__", "__deepcopy__") if name in by_name]
        if copies:
            summary = by_name.get("__copy__", by_name.get("__deepcopy__")).summary
            out += [f"{' and '.join(copies)}: {summary}", ""]
    return "\n".join(out)


def slug(text: str) -> str:
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")


def functions_table(text: str) -> str:
    """A table of the module functions of the stub: each name, linked to its entry, and its summary."""
    rows = ["| Function | What it does |", "|---|---|"]
    for node in ast.parse(text).body:
        if isinstance(node, ast.FunctionDef) and not node.name.startswith("_"):
            summary = (ast.get_docstring(node) or "").split("\n\n")[0].replace("|", "\\|")
            rows.append(f"| [`{node.name}`](#_compute.{node.name}) | {summary} |")
    return "\n".join(rows) + "\n"


# --- the README's parts --------------------------------------------------------

FENCE = re.compile(r"^```python\s*$")
PRINTS = re.compile(r"^prints:\s*$")


def readme_part(name: str, session: str) -> str:
    text = (ROOT / "README.md").read_text(encoding="utf-8")
    found = re.search(rf"<!-- site: {re.escape(name)} -->\n(.*?)<!-- /site: {re.escape(name)} -->", text, re.S)
    if not found:
        raise PluginError(f"README.md has no part marked <!-- site: {name} -->")
    return site_markdown(found[1], session)


def site_markdown(text: str, session: str) -> str:
    """The README's markdown as the site shows it: examples run, their "prints:" blocks left out, links to
    docs/ kept."""
    lines = text.splitlines()
    out = []
    index = 0
    while index < len(lines):
        line = lines[index]
        if FENCE.match(line):
            end = lines.index("```", index + 1)
            code = lines[index + 1 : end]
            prints = any("print(" in code_line for code_line in code)
            options = f'exec="on" source="above" session="{session}"' + (' result="output"' if prints else "")
            out += [f"```python {options}", *code, "```"]
            index = end + 1
            # The README's copy of what the example prints: the run shows it.
            following = index
            while following < len(lines) and not lines[following].strip():
                following += 1
            if following < len(lines) and PRINTS.match(lines[following]):
                start = following + 1
                while not lines[start].strip():
                    start += 1
                if not lines[start].startswith("```"):
                    raise PluginError(f"README.md: a fenced block must follow {lines[following]!r}")
                index = lines.index("```", start + 1) + 1
            continue
        out.append(re.sub(r"\]\(docs/", "](", line))
        index += 1
    return "\n".join(out) + "\n"


# --- the hooks -------------------------------------------------------------------

FUNCTIONS_LINE = re.compile(r"^<!-- functions -->[ \t]*$", re.M)
CLASS_LINE = re.compile(r"^::: _compute\.(\w+)[ \t]*$", re.M)
README_LINE = re.compile(r"^<!-- README: ([\w-]+) -->[ \t]*$", re.M)


@event_priority(100)
def on_config(config):
    root = pathlib.Path(config.config_file_path).parent
    package = root / "build" / "docs-stubs" / "_compute-stubs"
    package.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(root / "_compute.pyi", package / "__init__.pyi")
    return config


def on_page_markdown(markdown, page, config, files):
    stub = (ROOT / "_compute.pyi").read_text(encoding="utf-8")
    classes = read_stub(stub)
    session = slug(page.file.src_uri.rsplit(".", 1)[0])

    def expand_class(match):
        name = match[1]
        if name not in classes:
            raise PluginError(f"{page.file.src_uri}: no class {name} in the stub")
        # The options of a line that has them are the page's own choice.
        following = markdown[match.end() : match.end() + 20]
        if following.startswith("\n    options:"):
            return match[0]
        return class_section(classes[name])

    markdown = README_LINE.sub(lambda match: readme_part(match[1], session), markdown)
    markdown = FUNCTIONS_LINE.sub(lambda match: functions_table(stub), markdown)
    return CLASS_LINE.sub(expand_class, markdown)
