"""Speed and memory of `_compute` side by side with two pure-Python peers that write the same JSON.

    PYTHONPATH=build/bench/python python3 benchmarks/bench.py [--quick]

Section 7 compares reading JSON with orjson and section 9 with msgspec Structs, benchmark-only dependencies:
python3 -m pip install orjson msgspec.

Every figure is measured in this run; ratios compare against `_compute` measured in the same run.
"""

import argparse
import dataclasses
import functools
import gc
import json
import pickle
import re
import resource
import sys
import time
import timeit
import tracemalloc

import class_peer
import dict_peer
import scenarios

import _compute

PEERS = [("dict peer", dict_peer), ("class peer", class_peer)]
APIS = [("_compute", _compute), *PEERS]


@dataclasses.dataclass(frozen=True)
class Plan:
    rounds: int  # timeit rounds per figure, interleaved across the APIs compared
    round_seconds: float
    repeats: int  # least number of timed calls of a long-running function
    peer_repeats: int
    repeat_seconds: float
    chain_sizes: tuple
    peer_chain_limit: int
    tree_depth: int
    wide_terms: int  # terms of the wide sum read back from JSON
    memory_chain: int
    peer_memory_chain: int
    live_workloads: int
    large_terms: int  # terms of the large tree of section 9


FULL = Plan(
    rounds=40,
    round_seconds=0.005,
    repeats=10,
    peer_repeats=3,
    repeat_seconds=0.2,
    chain_sizes=(1_000, 10_000, 100_000, 1_000_000),
    peer_chain_limit=1_000_000,
    tree_depth=16,
    wide_terms=40_000,
    memory_chain=1_000_000,
    peer_memory_chain=100_000,
    live_workloads=10_000,
    large_terms=40_000,
)
QUICK = Plan(
    rounds=5,
    round_seconds=0.002,
    repeats=2,
    peer_repeats=2,
    repeat_seconds=0.01,
    chain_sizes=(1_000, 10_000, 100_000),
    peer_chain_limit=10_000,
    tree_depth=12,
    wide_terms=2_000,
    memory_chain=100_000,
    peer_memory_chain=10_000,
    live_workloads=1_000,
    large_terms=2_000,
)


# Timing and memory.


def calls_per_round(plan, timer):
    number = 1
    while (elapsed := timer.timeit(number)) < plan.round_seconds / 10:
        number *= 10
    return max(1, round(number * plan.round_seconds / elapsed))


def per_call(plan, timers):
    """Best time of one execution for each of `timers` (name: timeit.Timer).

    Rounds are short and interleaved, so that load from other processes weighs on every timer alike.
    """
    numbers = {name: calls_per_round(plan, timer) for name, timer in timers.items()}
    best = dict.fromkeys(timers, float("inf"))
    for _ in range(plan.rounds):
        for name, timer in timers.items():
            best[name] = min(best[name], timer.timeit(numbers[name]) / numbers[name])
    return best


def call_and_release(plan, function, repeats=None):
    """Best time of one call of `function` and best time of releasing its result."""
    repeats = repeats or plan.repeats
    calls, releases = [], []
    while len(calls) < repeats or (sum(calls) < plan.repeat_seconds and len(calls) < 1000):
        start = time.perf_counter()
        result = function()
        returned = time.perf_counter()
        del result
        calls.append(returned - start)
        releases.append(time.perf_counter() - returned)
    return min(calls), min(releases)


def page_faults(function):
    """Minor page faults taken while `function` runs: pages the kernel hands out for the first time."""
    before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    result = function()
    faults = resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before
    del result
    return faults


def traced_bytes(build):
    """Bytes held by what `build` returns, and bytes still held after it is released."""
    gc.collect()
    tracemalloc.start()
    before = tracemalloc.get_traced_memory()[0]
    kept = build()
    held = tracemalloc.get_traced_memory()[0] - before
    del kept
    gc.collect()
    retained = tracemalloc.get_traced_memory()[0] - before
    tracemalloc.stop()
    return held, retained


# Output.


def duration(seconds):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.2f} {unit}"
    return f"{seconds / 1e-9:.1f} ns"


def table(header, rows):
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *rows, strict=True)]
    for row in [header, *rows]:
        cells = [str(row[0]).ljust(widths[0])] + [
            str(cell).rjust(width) for cell, width in zip(row[1:], widths[1:], strict=True)
        ]
        print("   " + "  ".join(cells))


def section(title):
    print()
    print(title)


def same_json(texts_by_api):
    """Asserts that every API wrote the same text and returns it."""
    texts = list(texts_by_api.values())
    for name, text in texts_by_api.items():
        assert text == texts[0], f"{name} writes different JSON"
    return texts[0]


# Scenarios.


def compare_per_call(plan, function):
    """Times `function(api)` for the module and both peers; returns {name: seconds}."""
    same_json({name: function(api) for name, api in APIS})
    return per_call(plan, {name: timeit.Timer(lambda api=api: function(api)) for name, api in APIS})


def print_against_module(times, unit_count=None, unit=""):
    header = ["", "per call", "peer / _compute"] + ([f"per {unit}"] if unit_count else [])
    rows = []
    for name, seconds in times.items():
        ratio = "" if name == "_compute" else f"{seconds / times['_compute']:.1f}x"
        rows.append([name, duration(seconds), ratio] + ([duration(seconds / unit_count)] if unit_count else []))
    table(header, rows)


def typical_call(plan):
    section("1. Typical call: (SelectNumeric(name='speed') * 2).threshold_ranges(min_points=3).gt(10.0).to_json()")
    times = compare_per_call(plan, scenarios.typical_call)
    print_against_module(times)
    return times


def workload(plan):
    operations = scenarios.WORKLOAD_OPERATIONS
    section(f"2. Workload: {operations} chained operations over one run, build + to_json of both outputs")
    times = compare_per_call(plan, scenarios.workload_json)
    print_against_module(times, operations, "operation")
    return times


LEAF = '{"type":"selectNumeric","selectNumeric":{"name":{"type":"literal","literal":"x"}}}'


def number_json(value):
    return '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":%r}}}' % float(value)


def plus_one_chain_json(operations):
    return '{"type":"add","add":{"left":' * operations + LEAF + (',"right":' + number_json(1) + "}}") * operations


def varying_chain_json(operations):
    steps = operations // 2
    opening = '{"type":"add","add":{"left":{"type":"multiply","multiply":{"left":'
    closing = ',"right":' + number_json(1.5) + '}},"right":'
    return opening * steps + LEAF + "".join(closing + number_json(step) + "}}" for step in range(steps))


CHAINS = [
    ("s = s + 1", scenarios.plus_one_chain, plus_one_chain_json),
    ("s = s * 1.5 + i", scenarios.varying_chain, varying_chain_json),
]


def peer_to_json(api, build, operations):
    series = build(api, operations)
    try:
        series.to_json()
    except RecursionError:
        return "RecursionError"
    return "ok"


def module_chain(plan, build, expected_json, operations):
    """Checks the module's chain of `operations` against its expected JSON and times it, per operation."""
    chain = build(_compute, operations)
    text = chain.to_json()
    assert text == expected_json(operations), f"_compute writes a wrong chain of {operations:,} operations"
    figures = {"JSON bytes": len(text)}
    del text
    figures["to_json"] = call_and_release(plan, chain.to_json)[0] / operations
    del chain
    build_chain = lambda: build(_compute, operations)  # noqa: E731
    figures["build"], figures["release"] = (seconds / operations for seconds in call_and_release(plan, build_chain))
    figures["page faults"] = page_faults(build_chain) / operations
    return figures


def chains(plan):
    section("3. Chains of N operations: build, to_json and release, per operation")
    print(f"   Peers are built up to N = {plan.peer_chain_limit:,}; their to_json recurses once per level of the tree,")
    print("   which the interpreter's default recursion limit refuses at these depths.")
    print("   Page faults/op: fresh pages taken from the kernel during one more build, outside the timed rounds.")
    header = ["N", "_compute JSON bytes", "build/op", "page faults/op", "to_json/op", "release/op"]
    for name, _ in PEERS:
        header += [f"{name} build/op", "to_json"]
    build_per_operation = {}
    for title, build, expected_json in CHAINS:
        print()
        print(f"   {title}")
        rows = []
        for operations in plan.chain_sizes:
            module = module_chain(plan, build, expected_json, operations)
            build_per_operation[title, operations] = module["build"]
            row = [f"{operations:,}", f"{module['JSON bytes']:,}", duration(module["build"])]
            row += [f"{module['page faults']:.4f}", duration(module["to_json"]), duration(module["release"])]
            for _, peer in PEERS:
                if operations > plan.peer_chain_limit:
                    row += ["not run", "not run"]
                    continue
                peer_build = (
                    call_and_release(plan, functools.partial(build, peer, operations), plan.peer_repeats)[0]
                    / operations
                )
                row.append(f"{duration(peer_build)} ({peer_build / module['build']:.1f}x)")
                row.append(peer_to_json(peer, build, operations))
            rows.append(row)
        table(header, rows)
    print()
    print("   Every _compute chain was encoded, matched the expected JSON text exactly, and was released.")
    first, last = plan.chain_sizes[0], plan.chain_sizes[-1]
    growth = {}
    for title, _, _ in CHAINS:
        growth[title] = build_per_operation[title, last] / build_per_operation[title, first]
        print(f"   {title}: build cost per operation at N = {last:,} is {growth[title]:.2f}x that at N = {first:,}")
    return growth


def large_tree(plan):
    leaves = 2**plan.tree_depth
    section(f"4. to_json alone on a balanced tree: sums over {leaves:,} signals ({2 * leaves - 1:,} series nodes)")
    trees = {name: scenarios.balanced_tree(api, plan.tree_depth) for name, api in APIS}
    text = same_json({name: tree.to_json() for name, tree in trees.items()})
    prebuilt = trees["dict peer"].node
    encoders = {
        "_compute to_json()": trees["_compute"].to_json,
        "json.dumps of prebuilt dicts": lambda: json.dumps(prebuilt, separators=(",", ":")),
        "class peer to_wire() + json.dumps": trees["class peer"].to_json,
    }
    times = {name: call_and_release(plan, encode)[0] for name, encode in encoders.items()}
    module = times["_compute to_json()"]
    print(f"   JSON: {len(text):,} bytes, identical from all three")
    rows = []
    for name, seconds in times.items():
        ratio = "" if name.startswith("_compute") else f"{seconds / module:.1f}x"
        rows.append([name, duration(seconds), ratio, f"{len(text) / seconds / 1e6:.0f} MB/s"])
    table(["", "time", "/ _compute", "throughput"], rows)
    return times["json.dumps of prebuilt dicts"] / module


def floor(plan):
    section("5. Floor: a trivial builtin call against one binary operator")
    series = {name: api.NumericSeries.SelectNumeric(name="x") for name, api in APIS}
    same_json({name: (s + 1).to_json() for name, s in series.items()})
    timers = {"len(())": timeit.Timer("len(())")}
    timers.update({f"{name}: s + 1": timeit.Timer("s + 1", globals={"s": s}) for name, s in series.items()})
    times = per_call(plan, timers)
    builtin = times["len(())"]
    table(["", "per call", "/ len(())"], [[name, duration(t), f"{t / builtin:.1f}x"] for name, t in times.items()])
    return times["_compute: s + 1"] / builtin


def memory(plan):
    section("6. Memory traced by tracemalloc (the module allocates its nodes through the interpreter)")
    sizes = {"_compute": plan.memory_chain, "dict peer": plan.peer_memory_chain, "class peer": plan.peer_memory_chain}
    rows = []
    module_per_operation = {}
    for title, build, _ in CHAINS:
        for name, api in APIS:
            operations = sizes[name]
            held, retained = traced_bytes(functools.partial(build, api, operations))
            rows.append([f"{title}, {name}", f"{operations:,}", f"{held / operations:.1f}", f"{retained:,}"])
            if name == "_compute":
                module_per_operation[title] = held / operations
    table(["chain", "operations", "bytes/op", "bytes left after release"], rows)

    count = plan.live_workloads
    print()
    same_json({name: scenarios.workload_json(api) for name, api in APIS})
    live = {name: traced_bytes(lambda api=api: [scenarios.workload(api) for _ in range(count)]) for name, api in APIS}
    module = live["_compute"][0]
    table(
        [f"{count:,} live workload expressions", "bytes", "per expression", "/ _compute", "bytes left after release"],
        [
            [name, f"{held:,}", f"{held / count:,.0f}", f"{held / module:.1f}x", f"{retained:,}"]
            for name, (held, retained) in live.items()
        ],
    )
    return module_per_operation, live["dict peer"][0] / module


def reading_back(plan):
    section("7. Reading JSON back and pickling")
    try:
        import orjson
    except ImportError:
        sys.exit("section 7 compares with orjson: python3 -m pip install orjson")
    text = scenarios.typical_call(_compute)
    assert _compute.RangeSeries.from_json(text).to_json() == text
    times = per_call(
        plan,
        {
            "RangeSeries.from_json": timeit.Timer(lambda: _compute.RangeSeries.from_json(text)),
            "orjson.loads": timeit.Timer(lambda: orjson.loads(text)),
            "json.loads": timeit.Timer(lambda: json.loads(text)),
        },
    )
    module = times["RangeSeries.from_json"]
    print(f"   The typical call's JSON ({len(text)} bytes): the call, reading, and the new object or dicts")
    table(
        ["", "per call", "/ from_json"],
        [
            [name, duration(seconds), "" if seconds is module else f"{seconds / module:.1f}x"]
            for name, seconds in times.items()
        ],
    )

    wide = scenarios.wide_sum(_compute, plan.wide_terms)
    data = wide.to_json().encode()
    assert _compute.NumericSeries.from_json(data).to_json().encode() == data
    del wide
    readers = {"NumericSeries.from_json": _compute.NumericSeries.from_json, "orjson.loads": orjson.loads}
    wide_times = dict.fromkeys(readers, float("inf"))
    for _ in range(3):  # interleaved, so that load from other processes weighs on both alike
        for name, read in readers.items():
            wide_times[name] = min(wide_times[name], call_and_release(plan, lambda read=read: read(data))[0])
    print()
    print(f"   A sum of {plan.wide_terms:,} small expressions: {len(data) / 1e6:.1f} MB of JSON as bytes")
    table(
        ["", "time", "throughput"],
        [[name, duration(seconds), f"{len(data) / seconds / 1e6:.0f} MB/s"] for name, seconds in wide_times.items()],
    )

    expressions = {name: scenarios.workload(api) for name, api in APIS[:2]}
    trees = {"_compute": expressions["_compute"], "dict peer": [tree.node for tree in expressions["dict peer"]]}
    for tree in trees.values():
        assert pickle.loads(pickle.dumps(tree)) is not tree
    round_trips = per_call(
        plan,
        {name: timeit.Timer(lambda tree=tree: pickle.loads(pickle.dumps(tree, -1))) for name, tree in trees.items()},
    )
    print()
    print("   pickle.loads(pickle.dumps(...)) of the workload's two outputs: the module's objects and the peer's dicts")
    print_against_module(round_trips)
    return {
        "typical orjson": times["orjson.loads"] / module,
        "typical json": times["json.loads"] / module,
        "wide": wide_times["orjson.loads"] / wide_times["NumericSeries.from_json"],
        "pickle": round_trips["dict peer"] / round_trips["_compute"],
    }


def python_variables(text):
    """The names that variables() lists, found by json.loads and a walk over the dicts."""
    names = set()
    stack = [json.loads(text)]
    while stack:
        value = stack.pop()
        if isinstance(value, list):
            stack.extend(value)
        elif isinstance(value, dict):
            kind = value.get("type")
            if kind == "computeNode":
                continue  # a bound request carries its own context
            if kind == "variable" and isinstance(value["variable"], str):
                names.add(value["variable"])
            elif kind in ("raw", "video", "reference") and isinstance(value[kind].get("name"), str):
                names.add(value[kind]["name"])
            stack.extend(value.values())
    return sorted(names, key=str.encode)


def workload_template():
    """The workload's two outputs with every selected series name a variable."""
    variable = r'"name":{"type":"variable","variable":"\1"}'
    return [
        type(output).from_json(re.sub(r'"name":\{"type":"literal","literal":"(\w+)"\}', variable, output.to_json()))
        for output in scenarios.workload(_compute)
    ]


def requests(plan):
    section("8. Templates and requests")
    results = {}
    for title, outputs in [("workload", scenarios.workload(_compute)), ("workload template", workload_template())]:
        texts = [output.to_json() for output in outputs]
        names = [output.variables() for output in outputs]
        assert names == [python_variables(text) for text in texts]
        times = per_call(
            plan,
            {
                "variables()": timeit.Timer(lambda outputs=outputs: [output.variables() for output in outputs]),
                "json.loads + walk": timeit.Timer(lambda texts=texts: [python_variables(text) for text in texts]),
            },
        )
        print(
            f"   {title}, both outputs ({sum(map(len, texts)):,} bytes of JSON, "
            f"{sum(map(len, names))} variable names): variables() and its Python peer"
        )
        table(
            ["", "per call", "/ variables()"],
            [[name, duration(seconds), f"{seconds / times['variables()']:.1f}x"] for name, seconds in times.items()],
        )
        results[title] = times["json.loads + walk"] / times["variables()"]

    per_minute = workload_template()[0]
    bindings = {name: _compute.NumericSeries.SelectNumeric(name=name) for name in per_minute.variables()}
    request = per_minute.with_context(bindings)
    times = per_call(
        plan,
        {
            "with_context(...)": timeit.Timer(lambda: per_minute.with_context(bindings)),
            "request.to_json()": timeit.Timer(request.to_json),
        },
    )
    print(
        f"   Binding the template's {len(bindings)} series, and writing the request ({len(request.to_json()):,} bytes)"
    )
    table(
        ["", "per call", "/ with_context"],
        [[name, duration(seconds), f"{seconds / times['with_context(...)']:.1f}x"] for name, seconds in times.items()],
    )
    results["to_json"] = times["request.to_json()"] / times["with_context(...)"]
    return results


def doubling(times):
    """x = x + x, `times` times: 2**times paths over times + 1 distinct nodes."""
    x = _compute.NumericSeries.Reference("x")
    for _ in range(times):
        x = x + x
    return x


def for_people(plan):
    section("10. What people read: repr, tree(), equals() (another tree built apart), _repr_html_()")
    speed = _compute.NumericSeries.SelectNumeric(name="speed")
    typical = (speed * 2).threshold_ranges(min_points=3).gt(10.0)
    copy = _compute.RangeSeries.from_json(typical.to_json())
    times = per_call(
        plan,
        {
            "to_json()": timeit.Timer(typical.to_json),
            "repr()": timeit.Timer(lambda: repr(typical)),
            "tree()": timeit.Timer(typical.tree),
            "equals()": timeit.Timer(lambda: typical.equals(copy)),
            "_repr_html_()": timeit.Timer(typical._repr_html_),
        },
    )
    print(
        f"   The typical expression ({len(typical.to_json())} bytes of JSON, repr of {len(repr(typical))} characters)"
    )
    table(
        ["", "per call", "/ to_json()"],
        [[name, duration(seconds), f"{seconds / times['to_json()']:.2f}x"] for name, seconds in times.items()],
    )

    deep = _compute.NumericSeries.Reference("x")
    for i in range(200_000):
        deep = deep + i
    dag, dag_apart = doubling(60), doubling(60)
    wide, wide_apart = [
        _compute.sum([_compute.NumericSeries.Reference("x") + i for i in range(100_000)]) for _ in range(2)
    ]
    large = {
        "repr() of s = s + i, 200,000 times": (lambda: repr(deep), 100e-6),
        "tree() of x = x + x, 60 times (61 nodes)": (dag.tree, None),
        "equals() of two x = x + x, 60 times, built apart": (lambda: dag.equals(dag_apart), 100e-6),
        "equals() of two 100,000-leaf sums built apart": (lambda: wide.equals(wide_apart), 20e-3),
        "to_json() of a 100,000-leaf sum, for scale": (wide.to_json, None),
    }
    rows, results = [], {}
    for title, (function, bound) in large.items():
        seconds = call_and_release(plan, function)[0]
        results[title] = (seconds, bound)
        rows.append([title, duration(seconds), f"<= {duration(bound)}" if bound else ""])
    table(["", "per call", "bound"], rows)
    results["typical repr()"] = times["repr()"] / times["to_json()"]
    return results


def people_rows(results):
    rows = [
        [
            "typical expression: repr() time / to_json() time",
            f"{results['typical repr()']:.2f}x",
            "about 1x",
            results["typical repr()"] <= 1.5,
        ]
    ]
    for title, value in results.items():
        if isinstance(value, tuple) and value[1]:
            rows.append([title, duration(value[0]), f"<= {duration(value[1])}", value[0] <= value[1]])
    return rows


def against_msgspec(plan):
    section("9. Against msgspec Structs that write the same bytes, and the floors")
    try:
        import msgspec_peer
    except ImportError:
        sys.exit("section 9 compares with msgspec: python3 -m pip install msgspec")
    text = scenarios.typical_call(_compute)
    assert msgspec_peer.typical_json() == text.encode(), "the msgspec Structs write different JSON"
    typical = _compute.RangeSeries.from_json(text)
    s, one_node, number = _compute.NumericSeries.SelectNumeric(name="x"), _compute.FloatConstant.Literal(1.0), 1 + 2j
    structs = msgspec_peer.typical()
    times = per_call(
        plan,
        {
            "_compute build + to_json": timeit.Timer(lambda: scenarios.typical_call(_compute)),
            "msgspec build + encode": timeit.Timer(msgspec_peer.typical_json),
            "_compute s + 1": timeit.Timer("s + 1", globals={"s": s}),
            "complex c + c": timeit.Timer("c + c", globals={"c": number}),
            "_compute from_json": timeit.Timer(lambda: _compute.RangeSeries.from_json(text)),
            "msgspec typed decode": timeit.Timer(lambda: msgspec_peer.decode_range_series(text)),
            "pickle round trip, typical": timeit.Timer(lambda: pickle.loads(pickle.dumps(typical, -1))),
            "pickle round trip, one node": timeit.Timer(lambda: pickle.loads(pickle.dumps(one_node, -1))),
        },
    )
    print(f"   The typical expression ({len(text)} bytes of JSON), one operator, reading and pickling")
    table(["", "per call"], [[name, duration(seconds)] for name, seconds in times.items()])
    payload, msgpack = len(pickle.dumps(typical, -1)), len(msgspec_peer.encode_msgpack(structs))
    print(f"   payload of the typical expression: pickle {payload} bytes, msgspec msgpack {msgpack} bytes")

    large = scenarios.derivative_sum(_compute, plan.large_terms)
    data = large.to_json().encode()
    assert msgspec_peer.encode_json(msgspec_peer.derivative_sum(plan.large_terms)) == data
    assert (
        msgspec_peer.encode_json(msgspec_peer.wide_sum(plan.large_terms))
        == scenarios.wide_sum(_compute, plan.large_terms).to_json().encode()
    )
    large_times = {"to_json": float("inf"), "from_json": float("inf")}
    for _ in range(3):  # interleaved
        large_times["to_json"] = min(large_times["to_json"], call_and_release(plan, large.to_json)[0])
        large_times["from_json"] = min(
            large_times["from_json"], call_and_release(plan, lambda: _compute.NumericSeries.from_json(data))[0]
        )
    print(f"   A sum of {plan.large_terms:,} derivatives: {len(data) / 1e6:.1f} MB of JSON")
    table(
        ["", "time", "throughput"],
        [[name, duration(seconds), f"{len(data) / seconds / 1e9:.2f} GB/s"] for name, seconds in large_times.items()],
    )
    return {
        "build": times["msgspec build + encode"] / times["_compute build + to_json"],
        "floor": times["_compute s + 1"] / times["complex c + c"],
        "decode": times["msgspec typed decode"] / times["_compute from_json"],
        "large from_json": len(data) / large_times["from_json"] / 1e9,
        "large to_json": len(data) / large_times["to_json"] / 1e9,
        "pickle": times["pickle round trip, typical"] / times["pickle round trip, one node"],
        "payload": payload / msgpack,
    }


def summary(plan, results):
    section("Summary")
    first, last = plan.chain_sizes[0], plan.chain_sizes[-1]
    rows = [
        ["typical call: dict peer time / _compute", f"{results['typical']:.2f}x", ">= 10x", results["typical"] >= 10],
        ["workload: dict peer time / _compute", f"{results['workload']:.2f}x", ">= 10x", results["workload"] >= 10],
        ["s + 1 / builtin-call floor", f"{results['floor']:.2f}x", "<= 4x", results["floor"] <= 4],
    ]
    for title, growth in results["growth"].items():
        rows.append([f"{title}: build/op at N={last:,} / at N={first:,}", f"{growth:.2f}x", "<= 1.3x", growth <= 1.3])
    tree = results["tree"]
    rows.append(["large-tree to_json: json.dumps of dicts / _compute", f"{tree:.2f}x", ">= 5x", tree >= 5])
    for title, size in results["bytes"].items():
        rows.append([f"{title}: bytes per operation, N={plan.memory_chain:,}", f"{size:.1f}", "<= 96", size <= 96])
    live = results["live"]
    title = f"{plan.live_workloads:,} live workloads: dict peer bytes / _compute"
    rows.append([title, f"{live:.2f}x", ">= 8x", live >= 8])
    reading = results["reading"]
    rows += [
        [
            "from_json of the typical JSON: orjson.loads time / from_json",
            f"{reading['typical orjson']:.2f}x",
            ">= 2x",
            reading["typical orjson"] >= 2,
        ],
        [
            "from_json of the typical JSON: json.loads time / from_json",
            f"{reading['typical json']:.2f}x",
            ">= 5x",
            reading["typical json"] >= 5,
        ],
        ["wide sum from_json: throughput / orjson.loads", f"{reading['wide']:.2f}x", ">= 4x", reading["wide"] >= 4],
        [
            "workload pickle round trip: dict peer time / _compute",
            f"{reading['pickle']:.2f}x",
            ">= 2.5x",
            reading["pickle"] >= 2.5,
        ],
    ]
    for title in ("workload", "workload template"):
        ratio = results["requests"][title]
        rows.append(
            [f"{title} variables(): json.loads + Python walk time / _compute", f"{ratio:.2f}x", ">= 5x", ratio >= 5]
        )
    ratio = results["requests"]["to_json"]
    rows.append(["request of the template: to_json time / with_context", f"{ratio:.2f}x", "> 1x", ratio > 1])
    rows += people_rows(results["people"])
    peer = results["msgspec"]
    rows += [
        [
            "typical build + to_json: msgspec build + encode time / _compute",
            f"{peer['build']:.2f}x",
            ">= 4x",
            peer["build"] >= 4,
        ],
        ["s + 1 time / c + c time (complex)", f"{peer['floor']:.2f}x", "<= 1.4x", peer["floor"] <= 1.4],
        [
            "from_json of the typical JSON: msgspec typed decode time / from_json",
            f"{peer['decode']:.2f}x",
            ">= 3x",
            peer["decode"] >= 3,
        ],
        [
            "from_json of the large tree",
            f"{peer['large from_json']:.2f} GB/s",
            ">= 1.5 GB/s",
            peer["large from_json"] >= 1.5,
        ],
        ["to_json of the large tree", f"{peer['large to_json']:.2f} GB/s", ">= 2 GB/s", peer["large to_json"] >= 2],
        [
            "pickle round trip: typical expression / one node",
            f"{peer['pickle']:.2f}x",
            "<= 1.2x",
            peer["pickle"] <= 1.2,
        ],
        [
            "pickle payload of the typical expression / msgspec msgpack",
            f"{peer['payload']:.2f}x",
            "<= 1x",
            peer["payload"] <= 1,
        ],
    ]
    table(["figure", "measured", "target", "met"], [[*row[:3], "yes" if row[3] else "NO"] for row in rows])
    if plan is QUICK:
        print("   (quick run: reduced sizes and rounds; judge the targets on a full run)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="a reduced run of a few seconds")
    plan = QUICK if parser.parse_args().quick else FULL
    kind = "quick" if plan is QUICK else "full"
    print(f"_compute against a dict peer and a class peer writing identical JSON ({kind} run)")
    print(f"Python {sys.version.split()[0]}; times are the best of several rounds; garbage collector off as in timeit")
    gc.disable()
    started = time.perf_counter()
    results = {}
    times = typical_call(plan)
    results["typical"] = times["dict peer"] / times["_compute"]
    times = workload(plan)
    results["workload"] = times["dict peer"] / times["_compute"]
    results["growth"] = chains(plan)
    results["tree"] = large_tree(plan)
    results["floor"] = floor(plan)
    results["bytes"], results["live"] = memory(plan)
    results["reading"] = reading_back(plan)
    results["requests"] = requests(plan)
    results["msgspec"] = against_msgspec(plan)
    results["people"] = for_people(plan)
    summary(plan, results)
    print(f"\nTotal {time.perf_counter() - started:.0f} s")


if __name__ == "__main__":
    main()
