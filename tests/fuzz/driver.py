"""Runs a fuzz target: under atheris (libFuzzer's options and corpus directories as arguments), or
`--replay FILE...` to run saved inputs once each without atheris."""

import inspect
import sys


def main(test_one_input):
    if sys.argv[1:2] == ["--replay"]:
        for path in sys.argv[2:]:
            print(path, flush=True)  # the last path printed names the input of a crash
            with open(path, "rb") as file:
                test_one_input(file.read())
        return
    import atheris

    # Coverage of the target's own branches (which call path, which hostile action) as well as the
    # module's leads the fuzzer to combinations that the module's coverage alone would not reward.
    for value in vars(sys.modules[test_one_input.__module__]).values():
        functions = vars(value).values() if isinstance(value, type) else [value]
        for function in functions:
            if inspect.isfunction(function) and function.__module__ == test_one_input.__module__:
                atheris.instrument_func(function)
    atheris.Setup(sys.argv, test_one_input)
    atheris.Fuzz()
