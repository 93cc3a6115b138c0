import re
import sys

import pytest


def notes(error: BaseException) -> list[str]:
    return getattr(error, "__notes__", [])


FINISHED_WITH = re.compile(r"an? \w+Builder is finished with (\.\w+\(\)(, | or )?)+")


def check_parameter_notes(error: BaseException, parameter: str) -> None:
    """The notes of a parameter's conversion error: the parameter, then the accepted option texts for a text that
    does not parse, or what the parameter accepts and was given for a TypeError or OverflowError (and for an
    unfinished builder, what finishes it)."""
    parameter_note, *more = notes(error)
    assert parameter_note == f"while processing '{parameter}'", notes(error)
    if str(error).startswith("Failed to convert '"):
        assert len(more) == 1 and more[0].startswith("expected one of: '"), more
    elif isinstance(error, (TypeError, OverflowError)):
        accepted, *finishing = more
        assert accepted.startswith(f"'{parameter}' accepts ") and "; got " in accepted, accepted
        assert len(finishing) <= 1 and all(FINISHED_WITH.fullmatch(note) for note in finishing), finishing
    else:
        assert more == [], more


def raises_with_note(exception, match: str, parameter: str | None):
    """Checks the exception type, that its message starts with `match`, and its parameter note."""

    class Check:
        def __enter__(self):
            self.context = pytest.raises(exception)
            self.info = self.context.__enter__()
            return self.info

        def __exit__(self, *exc):
            handled = self.context.__exit__(*exc)
            error = self.info.value
            assert str(error).startswith(match), str(error)
            if parameter is None or sys.version_info < (3, 11):
                assert notes(error) == []
            else:
                check_parameter_notes(error, parameter)
            return handled

    return Check()
