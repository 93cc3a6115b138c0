"""The fuzz targets' saved inputs (tests/fuzz/corpus), replayed against the module as built for the tests.

Each target runs its inputs one after another in a child interpreter, without atheris, so that a crash fails
one test and names the input.
"""

import importlib.util
import pathlib
import re
import shutil
import subprocess
import sys

import pytest

import _compute as c

FUZZ = pathlib.Path(__file__).resolve().parent.parent / "fuzz"
TARGETS = ["entry_points", "json_round_trip", "pickle_payload"]
DECODING = any(hasattr(getattr(c, name), "from_json") for name in c.__all__)


def saved_inputs(target):
    inputs = sorted(str(path) for path in (FUZZ / "corpus" / target).iterdir())
    assert inputs, f"no saved input for {target}"
    return inputs


def skip_without_decoding(target):
    if target == "json_round_trip" and not DECODING:
        pytest.skip("the module has no from_json")


@pytest.mark.parametrize("target", TARGETS)
def test_saved_inputs_replay_cleanly(target):
    skip_without_decoding(target)
    done = subprocess.run(
        [sys.executable, str(FUZZ / f"{target}.py"), "--replay", *saved_inputs(target)],
        capture_output=True,
        text=True,
        timeout=600,
        check=False,
    )
    last = done.stdout.splitlines()[-1:]
    assert done.returncode == 0, f"{target} failed on {last}:\n{done.stderr[-4000:]}"
    assert len(done.stdout.splitlines()) == len(saved_inputs(target))


@pytest.mark.skipif(importlib.util.find_spec("atheris") is None, reason="needs atheris")
@pytest.mark.parametrize("target", TARGETS)
def test_atheris_runs_the_target(target, tmp_path):
    """The atheris side of a target: reads the saved inputs as a corpus and runs a few mutations of them."""
    skip_without_decoding(target)
    corpus = tmp_path / "corpus"
    shutil.copytree(FUZZ / "corpus" / target, corpus)
    done = subprocess.run(
        [sys.executable, str(FUZZ / f"{target}.py"), "-runs=200", "-seed=1", "-rss_limit_mb=2048", str(corpus)],
        capture_output=True,
        text=True,
        timeout=600,
        check=False,
    )
    assert done.returncode == 0, done.stderr[-4000:]
    # At least the runs asked for: reading a large corpus may run more before the count is checked.
    runs = re.search(r"^Done (\d+) runs", done.stderr, re.MULTILINE)
    assert runs and int(runs.group(1)) >= 200, done.stderr[-4000:]
