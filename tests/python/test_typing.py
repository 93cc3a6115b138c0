"""The stub accepts correct code that builds its arguments beforehand: type checkers see dicts of exact value types
(which `dict`'s invariance would refuse) and timedeltas where the module takes them."""

import importlib.util
import subprocess
import sys
import textwrap

import pytest

PROGRAM = textwrap.dedent(
    """
    import datetime

    import _compute as c

    speed = c.NumericSeries.SelectNumeric(name="speed")
    template = speed.threshold_ranges().gt(c.FloatConstant.Reference("limit"))

    bindings: dict[str, float] = {"limit": 3.0}
    request: c.ComputeNodeWithContext = template.with_context(bindings)
    datasets: dict[str, c.Dataset] = {"run": c.Dataset.Run("ri.run.42")}
    with_datasets: c.ComputeNodeWithContext = template.with_context(bindings, datasets)

    fields: dict[str, c.NumericSeries] = {"x": speed, "y": speed * 2}
    record: c.StructSeries = c.StructSeries.Combine(fields)

    levels: dict[str, float] = {"low": 1.0, "high": 2.0}
    numbers: c.NumericSeries = c.CategoricalSeries.Reference("gear").to_numeric(levels)

    window = datetime.timedelta(seconds=30)
    rolling: c.NumericSeries = speed.rolling_time(window).mean()
    moving: c.RangeSeries = speed.threshold_ranges(min_duration=window).gt(0.5)
    total: c.Duration = c.Duration.Seconds(1) + window
    earlier: c.Duration = window - c.Duration.Seconds(1)
    """
)

# A mistake each checker must still find, so that a pass means the stub was read.
MISTAKE = 'c.NumericSeries.SelectNumeric(name="speed").rolling_time(30)\n'


def run_checker(command, tmp_path, source):
    (tmp_path / "program.py").write_text(source)
    # Run outside the work tree, so that the stub comes from the installed module as it does for a user.
    return subprocess.run(
        [*command, "program.py"], cwd=tmp_path, capture_output=True, text=True, timeout=300, check=False
    )


CHECKERS = {
    "mypy --strict": ("mypy", [sys.executable, "-m", "mypy", "--strict", "--no-incremental"]),
    # basedpyright bundles the pyright checker on PyPI (the `pyright` wrapper downloads it from npm).
    "pyright": ("basedpyright", [sys.executable, "-m", "basedpyright", "--pythonpath", sys.executable]),
}


@pytest.mark.parametrize("checker", CHECKERS)
def test_prebuilt_dicts_and_timedeltas_type_check(checker, tmp_path):
    module, command = CHECKERS[checker]
    if importlib.util.find_spec(module) is None:
        pytest.skip(f"{module} is not installed (tools/run_tests.sh installs it)")
    passed = run_checker(command, tmp_path, PROGRAM)
    assert passed.returncode == 0, passed.stdout + passed.stderr
    failed = run_checker(command, tmp_path, PROGRAM + MISTAKE)
    assert failed.returncode != 0 and "rolling_time" in failed.stdout, failed.stdout + failed.stderr
