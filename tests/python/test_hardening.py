"""Reproducers of crashes, hangs and lost interrupts where the interpreter's
machinery meets the module. Each runs in a child process with a timeout, so
that a crash or a hang fails one test."""

import os
import signal
import subprocess
import sys
import textwrap
import time

import pytest


def run_child(code: str, timeout: float = 60, env: dict[str, str] | None = None) -> subprocess.CompletedProcess:
    return subprocess.run(
        [sys.executable, "-c", textwrap.dedent(code)],
        capture_output=True,
        text=True,
        timeout=timeout,
        env={**os.environ, **(env or {})},
        check=False,
    )


def assert_child_passes(code: str, **options) -> None:
    done = run_child(code, **options)
    assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr[-3000:]}"
    assert done.stdout.strip().endswith("passed"), done.stdout[-2000:]


# Each snippet asserts what it expects and prints "passed" at its end.
SNIPPETS = {
    # Classes cannot be changed, so no instance exists without the node its
    # class made.
    "classes are immutable": """
        import contextlib
        import _compute as c
        with contextlib.suppress(TypeError):
            c.StringConstant.__new__ = lambda cls: object.__new__(cls)
        for build in (
            lambda: c.GroupByTags.Subset([c.StringConstant(), "k"]),
            lambda: c.NumericSeries.Reference("a").select_tags(tag_keys=[c.StringConstant()]),
            lambda: c.NumericSeries.Reference("a").z_score(group_by_tags=c.GroupByTags.Subset([c.StringConstant()])),
        ):
            with contextlib.suppress(TypeError):
                build()
        classes = [getattr(c, name) for name in c.__all__ if isinstance(getattr(c, name), type)]
        for cls in classes:
            for change in (lambda: setattr(cls, "to_json", None), lambda: delattr(cls, "to_json")):
                try:
                    change()
                except (TypeError, AttributeError):
                    pass
                else:
                    raise AssertionError(f"{cls.__name__} can be changed")
        literal = c.FloatConstant.Literal(1.5)
        try:
            literal.__class__ = c.StringConstant
        except TypeError:
            pass
        else:
            raise AssertionError("an instance changed its class")
        try:
            object.__new__(c.StringConstant)
        except TypeError:
            pass
        else:
            raise AssertionError("an instance was made without its node")
        print("passed")
    """,
    # Each cause is a new object, held only while it is described.
    "fresh causes in the combined message": """
        import _compute as c

        class Fresh(Exception):
            @property
            def __cause__(self):
                depth = int(str(self))
                return Fresh(str(depth - 1)) if depth else None

        class Bad:
            def __float__(self):
                raise Fresh("3")

        try:
            c.ConstantNumericSeries.Float(Bad())
        except TypeError as error:
            message = str(error)
        assert message == (
            "failed to extract enum FloatConstantInput ('Wrapped | Number')\\n"
            "- variant Wrapped (Wrapped): TypeError: failed to extract field FloatConstantInput::Wrapped.0, "
            "caused by TypeError: 'Bad' object is not an instance of 'FloatConstant'\\n"
            "- variant Number (Number): TypeError: failed to extract field FloatConstantInput::Number.0, "
            "caused by Fresh: 3, caused by Fresh: 2, caused by Fresh: 1, caused by Fresh: 0"
        ), message
        print("passed")
    """,
    # The keyword dict reaches the constructor as is; a conversion that
    # empties it must not free the values still to be converted.
    "keyword values held during the call": """
        import gc, operator
        import _compute as c

        class End:
            def __float__(self):
                return 2.0

        class Start:
            def __float__(self):
                kwargs.clear()
                junk = [bytearray(64) for _ in range(1000)]
                return 1.0

        call = operator.methodcaller("__new__", c.RangeMap, "low", start=Start(), end=End())
        kwargs = next(o for o in gc.get_referents(call) if isinstance(o, dict))
        made = call(c.RangeMap)
        expected = c.RangeMap("low", start=1.0, end=2.0).to_json()
        assert made.to_json() == expected, made.to_json()
        print("passed")
    """,
    "keywords must be strings": """
        import functools
        import _compute as c
        call = functools.partial(c.RangeMap, "low", end=1.0)
        call.keywords[10**100] = 1
        try:
            call()
        except TypeError as error:
            assert str(error) == "keywords must be strings", str(error)
        else:
            raise AssertionError("a keyword that is not a str was accepted")
        print("passed")
    """,
    # An import hook that uses the module while collections.abc is imported.
    "import hook re-enters the module": """
        import collections.abc, sys
        import _compute as c
        del sys.modules["collections.abc"]

        class Hook:
            def find_spec(self, name, path=None, target=None):
                if name == "collections.abc":
                    try:
                        c.NumericSeries.Sum({1.0})
                    except TypeError:
                        pass
                return None

        sys.meta_path.insert(0, Hook())
        try:
            c.NumericSeries.Sum({1.0})
        except TypeError as error:
            assert "Sequence" in str(error), str(error)
        print("passed")
    """,
    "collections.abc unavailable at first use": """
        import collections.abc, sys
        import _compute as c
        saved = sys.modules["collections.abc"]
        sys.modules["collections.abc"] = None
        for _ in range(2):
            try:
                c.NumericSeries.Sum({1.0})
            except TypeError as error:
                assert "'set' object is not an instance of 'Sequence'" in str(error), str(error)
            sys.modules["collections.abc"] = saved
        print("passed")
    """,
    # A subinterpreter cannot import the module, and what it tried leaves the
    # main interpreter's module working.
    "subinterpreters refused": """
        import os, sys, tempfile
        try:
            from _testcapi import run_in_subinterp
        except ImportError:
            print("no subinterpreters: passed")
            sys.exit(0)
        outcome = os.path.join(tempfile.mkdtemp(), "outcome")
        script = "\\n".join([
            "try:",
            "    import _compute",
            "    result = 'imported'",
            "except ImportError as error:",
            "    result = 'refused: ' + str(error)",
            f"with open({outcome!r}, 'w') as file:",
            "    file.write(result)",
        ])
        run_in_subinterp(script)
        with open(outcome) as file:
            result = file.read()
        assert result == "refused: _compute supports the main interpreter only, not subinterpreters", result
        import _compute as c
        try:
            c.NumericSeries.Sum({1.0})
        except TypeError as error:
            assert "Sequence" in str(error)
        assert c.NumericSeries.Sum([1.0]).to_json() == c.NumericSeries.Sum((1.0,)).to_json()
        print("passed")
    """,
    # An interrupt, an exit or a memory failure raised while converting an
    # operand or an argument, or while formatting a message, propagates
    # unchanged; ordinary conversion errors of operands are still discarded.
    "exceptions that must propagate": """
        import _compute as c
        x = c.NumericSeries.Reference("x")

        class Raises:
            def __init__(self, error):
                self.error = error
            def __float__(self):
                raise self.error

        uses = {
            "x + o": lambda o: x + o,
            "o * x": lambda o: o * x,
            "x ** o": lambda o: x ** o,
            "x < o": lambda o: x < o,
            "x == o": lambda o: x == o,
            "Float(o)": lambda o: c.ConstantNumericSeries.Float(o),
            "Sum([o])": lambda o: c.NumericSeries.Sum([o]),
        }
        for error in (KeyboardInterrupt(), SystemExit(3), MemoryError(), GeneratorExit()):
            for name, use in uses.items():
                try:
                    use(Raises(error))
                except BaseException as raised:
                    assert raised is error, (name, repr(raised))
                else:
                    raise AssertionError(f"{name}: {error!r} was lost")
        for name in ("x + o", "x < o"):
            try:
                uses[name](Raises(ValueError("ordinary")))
            except TypeError as raised:
                assert str(raised).startswith("unsupported operand") or "not supported" in str(raised), raised
            else:
                raise AssertionError(name)

        class Loud(Exception):
            def __str__(self):
                raise KeyboardInterrupt("from __str__")

        class Meta(type):
            def __getattribute__(cls, name):
                if name == "__qualname__":
                    raise KeyboardInterrupt("from __qualname__")
                return super().__getattribute__(name)

        class Odd(metaclass=Meta):
            pass

        formatting = {
            "message of a cause": lambda: c.ConstantNumericSeries.Float(Raises(Loud())),
            "name of a type": lambda: c.NumericSeries.Reference(Odd()),
        }
        for name, use in formatting.items():
            try:
                use()
            except KeyboardInterrupt:
                pass
            else:
                raise AssertionError(f"{name}: the interrupt was lost")
        print("passed")
    """,
}


@pytest.mark.parametrize("code", SNIPPETS.values(), ids=SNIPPETS.keys())
def test_reproducer(code):
    assert_child_passes(code)


# The address space of a process under AddressSanitizer cannot be limited.
limits_address_space = pytest.mark.skipif(
    "asan" in os.environ.get("LD_PRELOAD", "") or not sys.platform.startswith("linux"),
    reason="limits the address space",
)

MEMORY_LIMITED = {
    # Shared nodes stand for a text far larger than any memory: refused at
    # once. (The memory limit turns a regression into a MemoryError with a
    # different message instead of a machine out of memory.)
    "text larger than memory": """
        import resource
        import _compute as c
        resource.setrlimit(resource.RLIMIT_AS, (4 << 30, resource.getrlimit(resource.RLIMIT_AS)[1]))
        x = c.NumericSeries.Reference("x")
        for _ in range(40):
            x = x + x
        try:
            x.to_json()
        except MemoryError as error:
            assert str(error) == "the JSON text of this value would be larger than the memory of this machine", error
        else:
            raise AssertionError("encoded")
        print("passed")
    """,
    # A signal whose handler raises KeyboardInterrupt, as SIGINT's does,
    # while the module runs a loop whose length the caller decides: the text
    # of a tree of a third of the machine's memory, and an endless iterator.
    # Without the interrupt both end in a MemoryError at the limit.
    "interrupted loops": """
        import itertools, os, resource, signal
        import _compute as c
        signal.signal(signal.SIGALRM, signal.default_int_handler)
        memory = os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")
        resource.setrlimit(resource.RLIMIT_AS, (3 << 30, resource.getrlimit(resource.RLIMIT_AS)[1]))
        tree = c.NumericSeries.Reference("x")
        leaves = 1
        while leaves * 2 * 75 < memory // 3:
            tree, leaves = tree + tree, leaves * 2

        class Endless(list):
            def __iter__(self):
                return itertools.repeat(1.0)

        work = {"to_json": tree.to_json, "endless iterator": lambda: c.NumericSeries.Sum(Endless())}
        if leaves * 75 < (3 << 30):
            del work["to_json"]  # a machine too small to tell an interrupt from the limit
        for name, run in work.items():
            signal.setitimer(signal.ITIMER_REAL, 0.01)
            try:
                run()
            except KeyboardInterrupt:
                pass
            else:
                raise AssertionError(f"{name}: not interrupted")
        print("passed")
    """,
}


@limits_address_space
@pytest.mark.parametrize("code", MEMORY_LIMITED.values(), ids=MEMORY_LIMITED.keys())
def test_reproducer_with_limited_memory(code):
    assert_child_passes(code)


# Daemon threads blocked in Python code called by the module while the
# interpreter exits: the interpreter ends them by unwinding their stacks.
DAEMON_THREADS = """
        import threading, time
        import _compute as c

        class Slow:
            def __float__(self):
                time.sleep(0.01)
                return 1.0

        class SlowSequence:
            def __len__(self):
                return 3
            def __getitem__(self, index):
                if index >= 3:
                    raise IndexError
                time.sleep(0.01)
                return 1.0

        class SlowText:
            def __str__(self):
                time.sleep(0.01)
                return "seconds"

        x = c.NumericSeries.Reference("x")
        work = [
            lambda: x + Slow(),
            lambda: c.NumericSeries.Sum(SlowSequence()),
            lambda: x.derivative(time_unit=SlowText()),
        ]

        def loop(step):
            while True:
                step()

        for step in work:
            for _ in range(4):
                threading.Thread(target=loop, args=(step,), daemon=True).start()
        time.sleep(0.3)
        print("passed")
    """


def test_daemon_threads_at_exit():
    # The exit races with the threads: try it a few times.
    for _ in range(5):
        done = run_child(DAEMON_THREADS)
        assert done.returncode == 0, f"exit status {done.returncode}\n{done.stderr[-3000:]}"
        assert "FATAL" not in done.stderr, done.stderr[-3000:]


# Fails the n-th allocation of the module's execution (the part of an import
# that runs the module's code), for every n until the execution no longer
# reaches it: it either succeeds completely or raises MemoryError or
# ImportError, and then succeeds when tried again. Each n runs in a forked
# child, which has not executed the module yet. (collections.abc, which the
# module uses, is imported first: the import machinery has failures of its
# own.)
FAILED_ALLOCATION_DURING_IMPORT = """
    import collections.abc, importlib.util, os, sys
    import _testcapi

    location = importlib.util.find_spec("_compute")

    def check_complete(module):
        for name in module.__all__:
            value = getattr(module, name)
            names = dir(value) if isinstance(value, type) else []
            members = [getattr(value, m) for m in names if not m.startswith("_")]
            for function in [value, *members]:
                if not callable(function):
                    continue
                try:
                    function(no_such_parameter=1)
                except TypeError:
                    pass
                else:
                    raise AssertionError(f"{name}: an unknown keyword was accepted")

    def attempt(n):
        module = importlib.util.module_from_spec(location)
        _testcapi.set_nomemory(n, n + 1)
        try:
            location.loader.exec_module(module)
            failed = False
        except (MemoryError, ImportError):
            failed = True
        finally:
            _testcapi.remove_mem_hooks()
        if failed:
            module = importlib.util.module_from_spec(location)
            location.loader.exec_module(module)
        check_complete(module)
        return failed

    n, unreached = 0, 0
    while unreached < 200:
        pid = os.fork()
        if pid == 0:
            try:
                status = 1 if attempt(n) else 0
            except BaseException as error:
                sys.stderr.write(f"allocation {n}: {type(error).__name__}: {error}\\n")
                status = 2
            sys.stderr.flush()
            os._exit(status)
        _, status = os.waitpid(pid, 0)
        assert os.WIFEXITED(status) and os.WEXITSTATUS(status) in (0, 1), f"allocation {n}: status {status}"
        unreached = unreached + 1 if os.WEXITSTATUS(status) == 0 else 0
        n += 1
    print(f"{n} allocations tried: passed")
"""


@pytest.mark.slow
@pytest.mark.skipif(
    sys.version_info[:3] == (3, 13, 0),
    reason="3.13.0 corrupts a type's dict when an allocation fails while it makes the type",
)
def test_failed_allocation_during_import():
    pytest.importorskip("_testcapi")
    if not hasattr(os, "fork"):
        pytest.skip("needs fork")
    assert_child_passes(FAILED_ALLOCATION_DURING_IMPORT, timeout=600)


# Makes malloc fail while the interpreter's own allocator keeps a little room
# (the blocks of `cushion`, given back after malloc is exhausted). Needs one
# malloc arena: MALLOC_ARENA_MAX=1.
EXHAUST_MALLOC = """
    import ctypes, resource

    libc = ctypes.CDLL(None)
    libc.malloc.restype = ctypes.c_void_p
    libc.malloc.argtypes = [ctypes.c_size_t]
    libc.free.argtypes = [ctypes.c_void_p]

    def exhaust_malloc():
        cushion = [[bytes(n) for n in range(0, 480, 8)] for _ in range(50)]
        held = (ctypes.c_void_p * (1 << 22))()
        count = 0
        limits = resource.getrlimit(resource.RLIMIT_AS)
        with open("/proc/self/statm") as statm:
            size = int(statm.read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (size + (256 << 20), limits[1]))
        for block in (1 << 20, 1 << 12, 256, 64, 16):
            try:
                while count < len(held):
                    address = libc.malloc(block)
                    if not address:
                        break
                    held[count] = address
                    count += 1
            except MemoryError:
                pass
        del cushion

        def restore():
            for i in range(count):
                libc.free(held[i])
            resource.setrlimit(resource.RLIMIT_AS, limits)

        return restore
"""

MALLOC_FAILURES = {
    # Adding the parameter note allocates nothing that can throw.
    "note on a failed conversion": """
        import _compute as c
        attempts = [None] * 100
        restore = exhaust_malloc()
        for _ in attempts:
            try:
                c.NumericSeries.Reference(1)
            except (TypeError, MemoryError):
                pass
        restore()
        print("passed")
    """,
    # Releasing a deep chain in a thread that has released nothing before
    # needs no memory.
    "release of a deep chain": """
        import threading
        import _compute as c
        chain = c.NumericSeries.Reference("x")
        for _ in range(10**6):
            chain = -chain
        go = threading.Event()

        def release():
            global chain
            go.wait()
            del chain

        thread = threading.Thread(target=release)
        thread.start()
        restore = exhaust_malloc()
        go.set()
        thread.join()
        restore()
        print("passed")
    """,
}


@limits_address_space
@pytest.mark.parametrize("code", MALLOC_FAILURES.values(), ids=MALLOC_FAILURES.keys())
def test_malloc_failure(code):
    done = run_child(textwrap.dedent(EXHAUST_MALLOC) + textwrap.dedent(code), env={"MALLOC_ARENA_MAX": "1"})
    # With malloc exhausted the interpreter itself may end the script with a
    # MemoryError; the process must not be killed (std::terminate, a stack
    # overflow).
    assert done.returncode >= 0, f"exit status {done.returncode}\n{done.stderr[-3000:]}"
    assert "terminate called" not in done.stderr, done.stderr[-3000:]


# The C++ runtime makes what a thread needs to throw on the thread's first
# throw, and a decoding or an encoding once kept its workspace in a
# thread-local object with a destructor, registered on the thread's first use:
# both need memory, and the C library ends the process when there is none. A
# thread that has built an expression, but never read or written one or
# failed, then fills the heap: its first reading, writing and failed
# allocation end in success or MemoryError.
FIRST_USE_WITH_MALLOC_EXHAUSTED = {
    "first reading": """
        text = c.NumericSeries.Sum([c.NumericSeries.Reference(f"v{i}") for i in range(3000)]).to_json()
        assert c.NumericSeries.Reference("x").to_json()
        restore = exhaust_malloc()
        try:
            for _ in range(20):
                try:
                    c.NumericSeries.from_json(text)
                except MemoryError:
                    pass
        finally:
            restore()
    """,
    "first writing": """
        total = c.NumericSeries.Sum([c.NumericSeries.Reference(f"v{i}") for i in range(3000)])
        assert total.variables()[:1] == ["v0"]
        restore = exhaust_malloc()
        try:
            for _ in range(20):
                try:
                    total.to_json()
                except MemoryError:
                    pass
        finally:
            restore()
    """,
    "first failed allocation": """
        x = c.NumericSeries.Reference("x")
        assert (x + 1).to_json()
        terms = [x] * 100_000
        restore = exhaust_malloc()
        try:
            for _ in range(20):
                try:
                    c.NumericSeries.Sum(terms)
                except MemoryError:
                    pass
        finally:
            restore()
    """,
}


def in_a_thread(code: str) -> str:
    body = textwrap.indent(textwrap.dedent(code), "    ")
    return f"""
import threading

def work():
{body}

failures = []

def run():
    try:
        work()
    except BaseException as error:
        failures.append(error)

thread = threading.Thread(target=run)
thread.start()
thread.join()
if failures:
    raise failures[0]
"""


@limits_address_space
@pytest.mark.parametrize("thread", ["main thread", "new thread"])
@pytest.mark.parametrize("code", FIRST_USE_WITH_MALLOC_EXHAUSTED.values(), ids=FIRST_USE_WITH_MALLOC_EXHAUSTED.keys())
def test_first_use_in_a_thread_with_malloc_exhausted(code, thread):
    body = textwrap.dedent(code) if thread == "main thread" else in_a_thread(code)
    script = textwrap.dedent(EXHAUST_MALLOC) + "import _compute as c\n" + body + 'print("passed")\n'
    done = run_child(script, env={"MALLOC_ARENA_MAX": "1"})
    # The interpreter itself may end the script with a MemoryError outside
    # the module's calls; the C library must not end the process.
    if done.returncode == 1:
        assert done.stderr.rstrip().endswith("MemoryError"), done.stderr[-3000:]
    else:
        assert done.returncode == 0 and done.stdout.strip() == "passed", (
            f"exit status {done.returncode}\n{done.stderr[-3000:]}"
        )


# Each child warms every operation once, caps its address space a little
# above its size then (16 to 34 MB, a step per child), and repeats the
# operations, keeping what they make, until memory runs out: every child
# ends with MemoryError (or succeeds), none is killed by the C library or
# the C++ runtime.
ADDRESS_SPACE_SWEEP = """
    import pickle, resource
    import _compute as c
    total = c.NumericSeries.Sum([c.NumericSeries.Reference(f"v{i}") for i in range(3000)])
    bindings = {f"v{i}": float(i) for i in range(3000)}

    def operations():
        text = total.to_json()
        yield text
        yield c.NumericSeries.from_json(text)
        yield c.NumericSeries.from_json(text.encode())
        yield total.variables()
        request = total.with_context(bindings)
        yield request
        yield request.to_json()
        yield pickle.loads(pickle.dumps(total))
        yield pickle.loads(pickle.dumps(request))

    kept = list(operations())
    limits = resource.getrlimit(resource.RLIMIT_AS)
    with open("/proc/self/statm") as statm:
        size = int(statm.read().split()[0]) * resource.getpagesize()
    resource.setrlimit(resource.RLIMIT_AS, (size + ({megabytes} << 20), limits[1]))
    try:
        for _ in range(2000):
            kept.extend(operations())
    except MemoryError:
        kept = None
        print("memory ran out: passed")
    else:
        print("passed")
"""


@limits_address_space
@pytest.mark.parametrize("megabytes", range(16, 36, 2))
def test_operations_until_the_address_space_runs_out(megabytes):
    done = run_child(ADDRESS_SPACE_SWEEP.replace("{megabytes}", str(megabytes)))
    if done.returncode == 1:
        assert done.stderr.rstrip().endswith("MemoryError"), done.stderr[-3000:]
    else:
        assert done.returncode == 0 and done.stdout.strip().endswith("passed"), (
            f"exit status {done.returncode}\n{done.stderr[-3000:]}"
        )


# SIGINT sent by this process while the child runs a loop whose length the
# input decides: KeyboardInterrupt must reach the child within a second
# (half a second on a quiet machine). Each input takes at least 3 s without
# the interrupt. The child builds its input, says "ready", and starts; the
# signal comes `delay` seconds later.
INTERRUPTED = """
import itertools, pickle, resource, sys, time
import _compute as c
resource.setrlimit(resource.RLIMIT_AS, (12 << 30, resource.getrlimit(resource.RLIMIT_AS)[1]))
{setup}
print("ready", flush=True)
started = time.time()
try:
    {work}
except KeyboardInterrupt:
    print("interrupted", time.time(), flush=True)
else:
    print("finished after", time.time() - started, flush=True)
"""

# Strings of control characters, each written as six bytes.
STRING_SET = (
    "strings = {f'{i:08d}' + '\\x01' * 40 for i in range(2_500_000)}\n"
    "request = c.NumericSeries.Reference('v').with_context({'v': strings})\ndel strings"
)
STRING_SET_PICKLED = (
    "strings = {f'{i:08d}' + '\\x01' * 4000 for i in range(250_000)}\n"
    "request = c.NumericSeries.Reference('v').with_context({'v': strings})\ndel strings"
)
LONG_LOOPS = {
    "string token": (
        'text = b\'{"type":"literal","literal":"\' + \'é\'.encode() * 625_000_000 + b\'"}\'',
        "c.StringConstant.from_json(text)",
        0.5,
    ),
    "escaped string token": (
        'text = b\'{"type":"literal","literal":"\' + b\'\\\\n\' * 625_000_000 + b\'"}\'',
        "c.StringConstant.from_json(text)",
        0.5,
    ),
    # The whitespace, then the refusal of the text, which says where it is.
    "whitespace": ("text = b' ' * 2_500_000_000 + b'x'", "c.StringConstant.from_json(text)", 0.5),
    "string set, to_json": (STRING_SET, "request.to_json()", 0.5),
    # Pickles hold the strings' bytes as they are: a gigabyte of them.
    "string set, pickling": (STRING_SET_PICKLED, "pickle.dumps(request)", 0.5),
    # The walk over the names and their sorting (in a shuffled order, with a
    # long common prefix): the signal comes in the sorting.
    "variables": (
        'names = (\'{"type":"raw","raw":{"name":"%sn%08d"}}\' % (\'p\' * 32, i * 7919 % 8_000_000)'
        " for i in range(8_000_000))\n"
        'tree = c.NumericSeries.from_json(\'{"type":"sum","sum":{"inputs":[\' + \',\'.join(names) + \']}}\')',
        "tree.variables()",
        1.0,
    ),
    "endless list subclass": (
        "class Endless(list):\n    __iter__ = lambda self: itertools.repeat(1.0)",
        "c.NumericSeries.Sum(Endless())",
        0.5,
    ),
}


@pytest.mark.slow
@limits_address_space
@pytest.mark.parametrize("setup, work, delay", LONG_LOOPS.values(), ids=LONG_LOOPS.keys())
def test_sigint_from_another_process_interrupts_within_a_second(setup, work, delay):
    code = INTERRUPTED.replace("{setup}", setup).replace("{work}", work)
    child = subprocess.Popen([sys.executable, "-c", code], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "ready\n", child.communicate()[1][-3000:]
        time.sleep(delay)
        sent = time.time()
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=300)
    finally:
        child.kill()
        child.wait()
    assert out.startswith("interrupted "), f"{out}\n{err[-3000:]}"
    latency = float(out.split()[1]) - sent
    print(f"latency {latency:.3f} s")
    assert latency <= 1.0
