"""The committed type stub is the one the module writes from its declarations."""

from pathlib import Path

import _compute

STUB = Path(__file__).resolve().parents[2] / "_compute.pyi"


def test_the_committed_stub_is_the_generated_one() -> None:
    assert STUB.read_text() == _compute._stub_text(), "_compute.pyi is stale: run python3 tools/generate_stub.py"


def test_the_stub_writer_stays_private() -> None:
    assert "_stub_text" not in _compute.__all__
    assert "_stub_text" not in STUB.read_text()
