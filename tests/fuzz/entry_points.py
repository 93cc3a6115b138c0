"""Fuzz target: one entry point of the module (static constructor, method, operator or module function),
chosen by the fuzzer, called with hostile arguments chosen by the fuzzer: edge numbers and texts, nested
containers, instances of every class, and objects whose dunders raise, call back into the module or mutate
what holds them (their container, the live keywords dict of the call, their own class).

A call must return a new object of the module (or text, or a bool from == and !=) or raise an ordinary
exception, or one that a hostile object raised; anything else fails the input, as does a sanitizer report.
Run with tools/fuzz.sh, or `python entry_points.py --replay FILE...` without atheris (COMPUTE_FUZZ_TRACE=1
prints each call).
"""

import contextlib
import functools
import gc
import inspect
import json
import math
import operator
import os
import re
import sys
from typing import NamedTuple

import _compute as c

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "python")]
import samples  # noqa: E402
from driver import main  # noqa: E402
from fuzz_input import EDGE_TEXTS, FuzzInput  # noqa: E402

CLASSES = list(samples.CLASSES.values())
FUNCTIONS = list(samples.FUNCTIONS.values())

OPERATORS = samples.OPERATOR_SLOTS


class EntryPoint(NamedTuple):
    name: str
    function: object
    owner: type | None  # the class of the receiver, for methods and operators
    parameters: tuple  # names, after the receiver


def entry_points():
    found = []
    for cls in CLASSES:
        if "__new__" in vars(cls) and "__init__" not in vars(cls):
            found.append(EntryPoint(cls.__name__, cls, None, tuple(inspect.signature(cls).parameters)))
        for attribute, value in vars(cls).items():
            name = f"{cls.__name__}.{attribute}"
            if attribute in OPERATORS:
                found.append(EntryPoint(name, OPERATORS[attribute], cls, ()))
            elif not attribute.startswith("__"):
                function = getattr(cls, attribute)
                names = tuple(inspect.signature(function).parameters)
                static = isinstance(value, staticmethod)
                found.append(EntryPoint(name, function, None if static else cls, names if static else names[1:]))
    for function in FUNCTIONS:
        found.append(EntryPoint(function.__name__, function, None, tuple(inspect.signature(function).parameters)))
    return found


ENTRY_POINTS = entry_points()


def option_texts():
    """Every text the stubs list as a valid option, so that calls get past option parsing."""
    stub = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "_compute.pyi")
    with open(stub, encoding="utf-8") as file:
        literals = re.findall(r"Literal\[([^\]]*)\]", file.read())
    return sorted({text for group in literals for text in re.findall(r'"([^"]*)"', group)})


KNOWN_TEXTS = [*option_texts(), "x", "k", "a", "temperature", "pressure", "low", "ri.run.1"]


# Instances of every class, by class, and hostile containers.
SAMPLES = {getattr(c, name): group for name, group in samples.SAMPLES.items()}
ALL_SAMPLES = samples.ALL_SAMPLES
cyclic_list, cyclic_dict, nested_list = samples.cyclic_list, samples.cyclic_dict, samples.nested


LARGE = [
    [1.0] * 10_000,
    [ALL_SAMPLES[0]] * 1_000,
    nested_list(200),
    cyclic_list(),
    cyclic_dict(),
    {str(i): float(i) for i in range(1_000)},
    range(3),
    b"\x00" * 100,
]
SINGLETONS = [None, True, False, Ellipsis, NotImplemented, 1j, object(), c, type, math.nan]


# --- hostile objects ---------------------------------------------------------


class HostileError(Exception):
    pass


class HostileInterrupt(BaseException):
    """Stands for KeyboardInterrupt and SystemExit: may propagate from any call."""


class FreshCause(HostileError):
    """An exception whose cause is a new object at every read."""

    @property
    def __cause__(self):
        return HostileError("fresh cause")

    @__cause__.setter
    def __cause__(self, value):
        pass


ORDINARY = (
    TypeError,
    ValueError,
    OverflowError,
    MemoryError,
    KeyError,
    ZeroDivisionError,
    HostileError,
    HostileInterrupt,
)
DUNDERS = ("__float__", "__index__", "__str__", "__iter__", "__getitem__", "__len__", "__eq__", "__hash__")
BASES = (int, float, str, list, tuple, dict)
MAX_DEPTH = 3
TRACE = os.environ.get("COMPUTE_FUZZ_TRACE") == "1"  # prints every call, to turn a crashing input into code


class Run:
    """One input: decodes values and calls from it and collects what went wrong."""

    def __init__(self, data: bytes):
        self.input = FuzzInput(data)
        self.raised = []  # exceptions raised on purpose, which may propagate unchanged
        self.failures = []
        self.keywords = {}  # the keywords dict of the call under way, as the callee may see it
        self.equalities = []  # what hostile __eq__ returned: == and != may give it back as it is

    # --- values

    def value(self, depth):
        take = self.input
        kind = take.below(16 if depth < MAX_DEPTH else 8)
        if kind == 0:
            return take.pick(SINGLETONS)
        if kind == 1:
            return take.integer()
        if kind == 2:
            return take.real()
        if kind == 3:
            return take.text(KNOWN_TEXTS)
        if kind in (4, 5):
            return take.pick(ALL_SAMPLES)
        if kind == 6:
            return take.pick(LARGE)
        if kind == 7:
            return take.pick([bytes, bytearray, memoryview])(take.take(take.below(8)))
        if kind in (8, 9):
            return self.hostile(depth + 1)
        if kind == 10:
            return self.adopt(self.values(depth + 1))
        if kind == 11:
            return tuple(self.values(depth + 1))
        if kind == 12:
            return self.hashing(
                lambda: self.adopt({self.key(depth + 1): self.value(depth + 1) for _ in range(take.below(4))})
            )
        if kind == 13:
            return self.call(depth + 1)
        if kind == 14:
            return self.iterator(depth + 1)
        return self.hashing(lambda: take.pick([set, frozenset])(self.key(depth + 1) for _ in range(take.below(4))))

    def hashing(self, build):
        """Builds a dict or set, whose keys' hostile __hash__ and __eq__ may fail: None then."""
        try:
            return build()
        except BaseException as error:
            if not isinstance(error, Exception) and not any(error is raised for raised in self.raised):
                raise
            return None

    def values(self, depth):
        return [self.value(depth) for _ in range(self.input.below(5))]

    def key(self, depth):
        if self.input.below(4):
            return self.input.text(KNOWN_TEXTS)
        key = self.value(depth)
        try:
            hash(key)
        except Exception:
            return None
        return key

    def iterator(self, depth):
        """A generator that draws its items, or runs a hostile action, only when asked for them."""
        for _ in range(self.input.below(5)):
            if self.input.flag():
                self.act(None, "__next__", depth)
            yield self.value(depth)

    def adopt(self, container):
        """Lets hostile items mutate the container that holds them."""
        for item in container.values() if isinstance(container, dict) else container:
            if hasattr(item, "act_on"):
                item.home = container
        return container

    def hostile(self, depth):
        take = self.input
        base = object if take.flag() else take.pick(BASES)  # a subclass of a builtin is often read as one
        mask = take.below(256) or 1
        run = self

        def dunder(name):
            def method(self, *args):
                return run.act(self, name, depth, *args)

            return method

        namespace = {name: dunder(name) for bit, name in enumerate(DUNDERS) if mask >> bit & 1}
        namespace["act_on"] = True
        cls = type("Hostile", (base,), namespace)
        if base is object:
            return cls()
        if base in (int, float):
            return cls(take.integer() if base is int else take.real())
        if base is str:
            return cls(take.text(KNOWN_TEXTS))
        if base is dict:
            return cls(self.adopt({take.text(KNOWN_TEXTS): self.value(depth + 1) for _ in range(take.below(4))}))
        return cls(self.values(depth + 1))

    # --- what a hostile dunder does

    def act(self, target, name, depth, *args):
        action = self.input.below(6)
        if action == 1:
            result = self.value(depth + 1)
            self.equalities.append(result)
            return result
        if action == 2:
            raise self.exception(depth)
        if action == 3 and depth < MAX_DEPTH:
            self.call(depth + 1)
        elif action == 4:
            self.mutate(target, depth)
        result = self.plausible(name, depth, *args)
        if name == "__eq__":
            self.equalities.append(result)
        return result

    def plausible(self, name, depth, *args):
        """A result of the dunder's own type."""
        take = self.input
        if name == "__float__":
            return take.real()
        if name in ("__index__", "__hash__"):
            return take.integer()
        if name == "__str__":
            return take.text(KNOWN_TEXTS)
        if name == "__iter__":
            return self.iterator(depth + 1)
        if name == "__len__":
            return take.below(8) if take.flag() else take.integer()
        if name == "__eq__":
            return take.pick([True, False, NotImplemented])
        if name == "__getitem__" and type(args[0]) is int and 0 <= args[0] < 4:
            return self.value(depth + 1)
        if name == "__getitem__":
            raise self.remember(IndexError(args[0]) if type(args[0]) is int else KeyError(args[0]))
        return None

    def remember(self, error):
        self.raised.append(error)
        return error

    def exception(self, depth):
        kind = self.input.below(10)
        if kind == 0:
            return self.remember(HostileInterrupt())
        if kind == 1:
            return self.remember(FreshCause("fresh cause"))
        if kind == 2:
            # An exception whose message is hostile in turn.
            error = self.hostile(depth + 1) if depth < MAX_DEPTH else None
            return self.remember(HostileError(error))
        if kind == 3:
            error = HostileError("with a cause")
            error.__cause__ = self.exception(depth) if depth < MAX_DEPTH else None
            return self.remember(error)
        types = [HostileError, TypeError, ValueError, OverflowError, MemoryError, StopIteration, IndexError]
        return self.remember(self.input.pick(types)(self.input.text(KNOWN_TEXTS)))

    def mutate(self, target, depth):
        take = self.input
        kind = take.below(4)
        home = getattr(target, "home", None) if kind < 2 else self.keywords
        if kind == 3 and target is not None:
            with contextlib.suppress(AttributeError):
                delattr(type(target), take.pick(DUNDERS))
        elif isinstance(home, dict):
            choice = take.below(4)
            if choice == 0:
                home.clear()
            elif choice == 1 and home:
                home.pop(next(iter(home)))
            elif choice == 2:
                home[take.pick([10**100, None, b"k", "k"])] = self.value(depth + 1)
            else:
                home[take.text(KNOWN_TEXTS)] = self.value(depth + 1)
        elif isinstance(home, list):
            choice = take.below(3)
            if choice == 0:
                home.clear()
            elif choice == 1:
                home.extend(self.values(depth + 1))
            elif home:
                del home[take.below(len(home))]

    # --- calls

    def call(self, depth):
        """Calls a chosen entry point; returns its result, or None when it raised."""
        take = self.input
        entry = take.pick(ENTRY_POINTS)
        if entry.owner and entry.function in OPERATORS.values():
            operands = [take.pick(SAMPLES[entry.owner])]
            if entry.function is not operator.neg:
                operands.insert(take.below(2), self.value(depth))
                if entry.function is pow and take.flag():
                    operands.append(self.value(depth))
            return self.outcome(entry, functools.partial(entry.function, *operands))
        positional = [self.value(depth) for _ in range(take.below(len(entry.parameters) + 2))]
        keywords = {}
        for name in entry.parameters[len(positional) :]:
            if take.flag():
                keywords[name] = self.value(depth)
        if take.below(8) == 0:
            keywords[take.text([*entry.parameters, *EDGE_TEXTS])] = self.value(depth)
        if entry.name.endswith(".to_json"):  # an indent of millions of spaces is valid, but takes gigabytes

            def modest(value):  # an int subclass too: the module reads its value, not its __index__
                if isinstance(value, int) and 1000 < value < 2**40:
                    return int(value) % 1000
                return value

            positional = [modest(value) for value in positional]
            keywords = {name: modest(value) for name, value in keywords.items()}
        if entry.owner:  # mostly an instance of the method's class
            positional.insert(0, take.pick(SAMPLES[entry.owner]) if take.below(8) else self.value(depth))
        if isinstance(entry.function, type) and take.flag():
            # __new__ through methodcaller receives the methodcaller's own keywords dict, which the hostile
            # objects then mutate while the call runs.
            caller = operator.methodcaller("__new__", entry.function, *positional, **keywords)
            (arguments,) = (held for held in gc.get_referents(caller) if type(held) is tuple)
            (live,) = (held for held in gc.get_referents(caller) if type(held) is dict)
            bound = functools.partial(caller, entry.function)
        else:
            bound = functools.partial(entry.function, *positional, **keywords)
            arguments, live = bound.args, bound.keywords
        # The callable holds the only references to the arguments, so that a value removed from the dict
        # during the call is freed, as a borrowed reference would not expect.
        del positional, keywords
        if take.below(8) == 0:  # refused by the interpreter's own calls, but a dict handed on as it is has it
            live[take.pick([10**100, None, b"k"])] = 1
        outer, self.keywords = self.keywords, self.adopt(live)
        try:
            return self.outcome(entry, bound, arguments, live)
        finally:
            self.keywords = outer

    def outcome(self, entry, bound, arguments=(), keywords=None):
        if TRACE:
            print(f"call {entry.name} {bound!r}", file=sys.stderr, flush=True)
        try:
            result = bound()
        except BaseException as error:
            if not self.ordinary(error):
                self.failures.append(f"{entry.name} raised {error!r}")
            return None
        self.check_result(entry, result, [*bound.args, *arguments, *(keywords or {}).values()])
        return result

    def ordinary(self, error):
        if any(error is raised or error.__context__ is raised for raised in self.raised):
            return True
        if isinstance(error, RuntimeError) and "during iteration" in str(error):
            return True
        return isinstance(error, ORDINARY)

    def check_result(self, entry, result, arguments):
        if entry.function in (operator.eq, operator.ne) and (
            type(result) is bool or any(result is returned for returned in self.equalities)
        ):
            return
        if type(result) is list and all(type(name) is str for name in result):  # from variables()
            return
        if entry.name.endswith((".tree", "._repr_html_")) and type(result) is str:  # text for people
            return
        if entry.name.endswith(".equals") and type(result) is bool:
            return
        if type(result) is not str and (type(result) not in CLASSES or any(result is a for a in arguments)):
            self.failures.append(f"{entry.name} returned {result!r}")
            return
        try:
            text = result if type(result) is str else result.to_json() if hasattr(result, "to_json") else "0"
            json.loads(text)
        except MemoryError:
            pass
        except BaseException as error:
            self.failures.append(f"to_json of what {entry.name} returned: {error!r}")


def test_one_input(data: bytes):
    run = Run(data)
    run.call(0)
    if run.failures:
        raise AssertionError("; ".join(run.failures))


if __name__ == "__main__":
    main(test_one_input)
