"""The wire model generator refuses schemas it cannot generate, naming the place."""

import subprocess
import sys
from pathlib import Path

import pytest

GENERATOR = Path(__file__).resolve().parents[2] / "objects" / "generate_wire.py"

VALID = """\
enum TimeUnit parsed-option
  DAYS HOURS

record Pair
  first     string      required
  second    TimeUnit    optional

union Value
  pair      Pair
  unit      TimeUnit
"""


def generate(tmp_path: Path, schema: str) -> subprocess.CompletedProcess[str]:
    path = tmp_path / "test.wire"
    path.write_text(schema)
    return subprocess.run(
        [sys.executable, str(GENERATOR), str(tmp_path / "out"), str(path)],
        capture_output=True,
        text=True,
        timeout=60,
        check=False,
    )


def test_a_valid_schema_generates_the_model_and_the_option_enums(tmp_path: Path) -> None:
    result = generate(tmp_path, VALID)
    assert result.returncode == 0, result.stderr
    options = (tmp_path / "out" / "construction" / "option_enums.hpp").read_text()
    assert "enum class TimeUnit : uint16_t {\n  days = static_cast<uint16_t>(wire::TimeUnit::DAYS),\n" in options
    assert 'static constexpr std::string_view texts[] = {"days", "hours"};' in options
    header = (tmp_path / "out" / "objects" / "wire.hpp").read_text()
    assert "inline constexpr uint16_t Value_pair = 1;" in header
    assert "new_node<VariantNode<Pair>>(node_kind::Value_pair, 0, std::move(payload))" in header


@pytest.mark.parametrize(
    ("schema", "error"),
    [
        ("record A\n  x  Missing  required\n", "test.wire:2: unknown type Missing"),
        ("union U\n  a  string\n  a  double\n", "test.wire:1: tag a appears twice"),
        ("record A\n  x  string  x\n  x  double  required\n", "test.wire:2: unknown presence 'x'"),
        ("record A\n  x  string  required\n  x  double  required\n", "test.wire:1: field x appears twice"),
        ("record A\n  x  list<string>  required\n", "test.wire:2: required does not fit list<string>"),
        ("record A\n  x  string  list\n", "test.wire:2: list does not fit string"),
        (
            "record A\n  b  B  required\nrecord B\n  a  A  required\n",
            "test.wire:1: records contain each other: A > B > A",
        ),
        ("record A\n  a  A  optional\n", "test.wire:1: records contain each other: A > A"),
        ("enum E\n  X Y\nrecord E\n", "test.wire:3: E is declared twice"),
        ("record string\n", "test.wire:1: string is declared twice"),
        ("enum E\n  X Y X\n", "test.wire:1: value X appears twice"),
        ("enum E\n", "test.wire:1: enum E has no values"),
        ("union U\n", "test.wire:1: union U has no tags"),
        ("enum E wire-option\n  X\n", "test.wire:1: enum takes no mark wire-option"),
        ("enum E option parsed-option\n  X\n", "test.wire:1: an enum is either option or parsed-option"),
        ("union A, B\n  a  string\n", "test.wire:1: only records share a shape"),
        ("struct A\n", "test.wire:1: expected alias, enum, union or record"),
        ("  x  string  required\n", "test.wire:1: indented row outside a block"),
        ("union U\n  a\n", "test.wire:2: a union row is: tag type"),
        ("record A\n  x  string\n", "test.wire:2: a record row is: field type presence"),
        ("record A\n  x  map<double,string>  map\n", "test.wire:2: map keys are strings or enums"),
        ("record A\n  x  set<double>  set\n", "test.wire:2: sets hold strings, enums or unions"),
        ("record A\n  x  map<string>  map\n", "test.wire:2: map takes 2 types"),
        ("record A\n  x  list<string  list\n", "test.wire:2: bad type 'list<string'"),
        ("alias Name context-name\n", "test.wire:1: alias takes no mark context-name"),
        ("record A context-variable\n", "test.wire:1: record takes no mark context-variable"),
        (
            "alias V context-variable\nrecord A\n  a  list<V>  list\n  b  list<string>  list\n",
            "test.wire:4: string and V share a collection node but not its role",
        ),
    ],
)
def test_a_bad_schema_is_refused_with_its_place(tmp_path: Path, schema: str, error: str) -> None:
    result = generate(tmp_path, schema)
    assert (result.returncode, result.stderr) == (1, f"error: {error}\n")
    assert not (tmp_path / "out").exists()
