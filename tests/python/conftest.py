import sys

import pytest


def notes(error: BaseException) -> list[str]:
    return getattr(error, "__notes__", [])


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
                parameter_note, *more = notes(error)
                assert parameter_note == f"while processing '{parameter}'"
                # An option text that does not parse is also told the accepted texts.
                option_refused = str(error).startswith("Failed to convert '")
                assert len(more) == option_refused and all(note.startswith("expected one of: '") for note in more)
            return handled

    return Check()
