#!/usr/bin/env python3
"""Writes _compute.pyi, the type stub of the module, from the module's own declarations.

Run it with an interpreter where the module is installed (after
`pip install .`); `--check` only compares and fails when the committed stub
is stale.
"""

from __future__ import annotations

import argparse
import sys
from pathlib import Path

STUB = Path(__file__).resolve().parent.parent / "_compute.pyi"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the stub differs instead of writing it")
    args = parser.parse_args()
    import _compute

    text = _compute._stub_text()
    if args.check:
        if STUB.read_text() != text:
            print(f"{STUB.name} is stale: run python3 tools/generate_stub.py", file=sys.stderr)
            return 1
        return 0
    if not STUB.exists() or STUB.read_text() != text:
        STUB.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
