"""Runs a fuzz target: under atheris (libFuzzer's options and corpus directories as arguments), or
`--replay FILE...` to run saved inputs once each without atheris."""

import sys


def main(test_one_input):
    if sys.argv[1:2] == ["--replay"]:
        for path in sys.argv[2:]:
            print(path, flush=True)  # the last path printed names the input of a crash
            with open(path, "rb") as file:
                test_one_input(file.read())
        return
    import atheris

    atheris.Setup(sys.argv, test_one_input)
    atheris.Fuzz()
