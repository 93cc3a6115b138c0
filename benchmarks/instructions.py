"""Instructions per call of the module's hot paths, counted by callgrind (stable on a loaded machine).

    python3 benchmarks/instructions.py [CASE ...]

Each case runs twice under `valgrind --tool=callgrind`, with a short and a long loop; the difference of the two
totals divided by the difference of the loop lengths is the cost of one call, free of start-up and set-up.
"""

import os
import re
import subprocess
import sys
import tempfile

SETUP = """
import pickle, sys
import _compute as c
sys.path.insert(0, {here!r})
import scenarios, dict_peer
s = c.NumericSeries.SelectNumeric(name="x")
typical = (c.NumericSeries.SelectNumeric(name="speed") * 2).threshold_ranges(min_points=3).gt(10.0)
text = typical.to_json()
one_node = c.FloatConstant.Literal(1.0)
workload = scenarios.workload(c)
workload_dicts = [tree.node for tree in scenarios.workload(dict_peer)]
"""

CASES = {
    "s + 1": "s + 1",
    "typical build + to_json": "scenarios.typical_call(c)",
    "to_json": "typical.to_json()",
    "from_json": "c.RangeSeries.from_json(text)",
    "pickle round trip": "pickle.loads(pickle.dumps(typical, -1))",
    "pickle round trip, one node": "pickle.loads(pickle.dumps(one_node, -1))",
    "workload pickle round trip": "pickle.loads(pickle.dumps(workload, -1))",
    "dict peer workload pickle round trip": "pickle.loads(pickle.dumps(workload_dicts, -1))",
}

SHORT, LONG = 200, 2200


def instructions(statement, loops):
    here = os.path.dirname(os.path.abspath(__file__))
    program = SETUP.format(here=here) + (
        "def loop(n, s=s, c=c, pickle=pickle, scenarios=scenarios, typical=typical, text=text, one_node=one_node,\n"
        "         workload=workload, workload_dicts=workload_dicts):\n"
        f"    for _ in range(n):\n        {statement}\nloop({loops})\n"
    )
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "callgrind.out")
        subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={output}", sys.executable, "-c", program],
            check=True,
            capture_output=True,
            env={**os.environ, "PYTHONHASHSEED": "0"},
        )
        with open(output) as file:
            return int(re.search(r"^(?:summary|totals): (\d+)", file.read(), re.M).group(1))


def main():
    for name in sys.argv[1:] or CASES:
        per_call = (instructions(CASES[name], LONG) - instructions(CASES[name], SHORT)) / (LONG - SHORT)
        print(f"{name:28} {per_call:10,.0f} instructions per call", flush=True)


if __name__ == "__main__":
    main()
