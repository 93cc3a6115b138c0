"""Introspection of the module: __all__, and a text signature on every callable.

Walks `_compute.__all__`: every module function and every method and static
method of every class must carry a text signature that `inspect.signature`
parses, instance methods with `$self` (so a bound method shows no `self`), and
the parameter names of that signature must be the ones the call accepts.
The type stubs must declare exactly the members the module has, operators
included (stubtest compares the signatures, but not every operator).
"""

import ast
import inspect
import pathlib
import sys
import types

import pytest
import samples

import _compute as c

# The registry, in registration order: 31 classes, 16 functions, then the
# request class, added last so that every earlier name keeps its place.
# The lists of classes and functions below are derived from the module.
REGISTRY = [
    "NumericSeries",
    "CategoricalSeries",
    "RangeSeries",
    "StructSeries",
    "ConstantNumericSeries",
    "IntegerConstant",
    "StringConstant",
    "Dataset",
    "Sampling",
    "BooleanSeries",
    "NumericAggregationBuilder",
    "CategoricalAggregationBuilder",
    "StructAggregationBuilder",
    "NumericAggregationOperator",
    "NegativeValueConfiguration",
    "Duration",
    "SignalFilterConfiguration",
    "FloatConstant",
    "UnboundedRangeBehavior",
    "UdfSource",
    "EnumAggregationOperator",
    "GroupByTags",
    "GroupByTimestamp",
    "GroupByAlignment",
    "RangeMap",
    "CategoricalEqualityBuilder",
    "CategoryRangesBuilder",
    "DurationFilterBuilder",
    "NumericEqualityBuilder",
    "GroupWithinRangesBuilder",
    "ThresholdRangesBuilder",
    "abs",
    "cos",
    "sin",
    "tan",
    "acos",
    "asin",
    "ln",
    "log10",
    "sqrt",
    "atan2",
    "max",
    "mean",
    "min",
    "sum",
    "product",
    "numeric_if_else",
    "ComputeNodeWithContext",
]
CLASSES = list(samples.CLASSES)
FUNCTIONS = list(samples.FUNCTIONS)
BUILDERS = {
    "CategoricalEqualityBuilder",
    "CategoryRangesBuilder",
    "DurationFilterBuilder",
    "NumericEqualityBuilder",
    "GroupWithinRangesBuilder",
    "ThresholdRangesBuilder",
}


# One instance of every class, to bind instance methods to.
SAMPLES = {name: samples.one(name) for name in CLASSES}


PROTOCOL_METHODS = {"__copy__", "__deepcopy__", "__reduce__"}


def callables():
    """(qualified name, kind, object) for every function and method in __all__.

    Slot wrappers (operators, comparisons) belong to the interpreter and are
    left out, as are the copy and pickle methods, whose calling conventions
    the interpreter sets (test_travel.py covers them); methods come from the
    class dictionaries, so nothing inherited from `object` is walked.
    """
    found = []
    for name in c.__all__:
        entry = getattr(c, name)
        if not isinstance(entry, type):
            found.append((name, "function", entry))
            continue
        for attribute, raw in vars(entry).items():
            if attribute in PROTOCOL_METHODS:
                continue
            if isinstance(raw, staticmethod):
                found.append((f"{name}.{attribute}", "static", getattr(entry, attribute)))
            elif isinstance(raw, types.MethodDescriptorType):
                found.append((f"{name}.{attribute}", "instance", raw))
    return found


CALLABLES = callables()
INSTANCE_METHODS = [entry for entry in CALLABLES if entry[1] == "instance"]
IDS = [entry[0] for entry in CALLABLES]


def test_all_lists_the_registry_in_order():
    assert c.__all__ == REGISTRY


def test_all_names_every_public_attribute():
    public = {name for name in vars(c) if not name.startswith("_")}
    assert public == set(REGISTRY)


@pytest.mark.parametrize("name", CLASSES)
def test_classes_of_all_are_classes_of_the_module(name):
    entry = getattr(c, name)
    assert isinstance(entry, type)
    assert entry.__name__ == name
    assert entry.__module__ == "_compute"


@pytest.mark.parametrize("name", FUNCTIONS)
def test_functions_of_all_are_module_functions(name):
    entry = getattr(c, name)
    assert isinstance(entry, types.BuiltinFunctionType)
    assert entry.__name__ == name
    assert entry.__module__ == "_compute"


def test_the_samples_cover_every_class():
    assert {type(sample).__name__ for sample in SAMPLES.values()} == set(CLASSES)
    assert all(type(sample).__name__ == name for name, sample in SAMPLES.items())


@pytest.mark.parametrize("name", CLASSES)
def test_every_class_has_methods_of_its_own(name):
    assert any(qualified.startswith(name + ".") for qualified, _, _ in CALLABLES)


@pytest.mark.parametrize("method", ["to_json", "from_json", "variables"])
def test_json_methods_are_on_every_class_that_holds_a_node(method):
    with_method = {name for name in CLASSES if method in vars(getattr(c, name))}
    assert with_method == set(CLASSES) - BUILDERS


@pytest.mark.parametrize("qualified, kind, function", CALLABLES, ids=IDS)
def test_text_signature_parses(qualified, kind, function):
    text = function.__text_signature__
    assert text is not None, f"{qualified} has no text signature"
    signature = inspect.signature(function)
    if kind == "instance":
        assert text.startswith("($self"), text
        first = next(iter(signature.parameters.values()))
        assert first.name == "self"
        assert first.kind is inspect.Parameter.POSITIONAL_ONLY
        parameters = list(signature.parameters.values())[1:]
    else:
        assert not text.startswith("($"), text
        parameters = list(signature.parameters.values())
    for parameter in parameters:
        assert parameter.name != "self"
        assert parameter.kind is inspect.Parameter.POSITIONAL_OR_KEYWORD, (qualified, parameter)
        # Required, None, or a literal default (which stubtest compares with the stub's).
        assert parameter.default is inspect.Parameter.empty or type(parameter.default) in (type(None), bool, int), (
            qualified,
            parameter,
        )
        assert parameter.annotation is inspect.Parameter.empty


@pytest.mark.parametrize("qualified, kind, function", INSTANCE_METHODS, ids=[e[0] for e in INSTANCE_METHODS])
def test_bound_methods_show_no_self(qualified, kind, function):
    owner, name = qualified.split(".")
    bound = getattr(SAMPLES[owner], name)
    unbound = list(inspect.signature(function).parameters.values())
    shown = list(inspect.signature(bound).parameters.values())
    assert "self" not in [parameter.name for parameter in shown]
    assert shown == unbound[1:]


def test_range_map_class_carries_its_constructor_signature():
    assert c.RangeMap.__text_signature__ == "(output, start=None, end=None)"
    assert str(inspect.signature(c.RangeMap)) == "(output, start=None, end=None)"


def call_target(qualified, kind, function):
    if kind == "instance":
        owner, name = qualified.split(".")
        return getattr(SAMPLES[owner], name)
    return function


@pytest.mark.parametrize("qualified, kind, function", CALLABLES, ids=IDS)
def test_signature_names_are_the_accepted_keywords(qualified, kind, function):
    """Every parameter of the signature is accepted by keyword; nothing else is."""
    target = call_target(qualified, kind, function)
    names = [p.name for p in inspect.signature(target).parameters.values()]
    # (to_json, which takes no arguments, is refused in the interpreter's own words.)
    with pytest.raises(TypeError, match=r"unexpected keyword argument 'not_a_parameter'|takes no keyword arguments"):
        target(not_a_parameter=1)
    if not names:
        result = target()
        if qualified.endswith((".to_json", "._repr_html_")):
            assert isinstance(result, str)
        elif qualified.endswith(".variables"):
            assert isinstance(result, list)
        else:
            assert type(result).__module__ == "_compute"
        return
    if qualified.endswith(".equals"):  # takes any object
        assert target(other=object()) is False
        return
    # A value that no conversion accepts: the call gets past argument matching
    # and fails converting the first parameter, which its note names.
    with pytest.raises((TypeError, ValueError)) as raised:
        target(**{name: object() for name in names})
    assert "unexpected keyword" not in str(raised.value)
    assert "missing required argument" not in str(raised.value)
    if sys.version_info >= (3, 11):
        assert getattr(raised.value, "__notes__", [])[0] == f"while processing '{names[0]}'"


def first_required(kind, function):
    parameters = list(inspect.signature(function).parameters.values())[1 if kind == "instance" else 0 :]
    return next((p.name for p in parameters if p.default is inspect.Parameter.empty), None)


WITH_REQUIRED = [entry for entry in CALLABLES if first_required(entry[1], entry[2])]


@pytest.mark.parametrize("qualified, kind, function", WITH_REQUIRED, ids=[e[0] for e in WITH_REQUIRED])
def test_a_missing_argument_is_reported_by_its_signature_name(qualified, kind, function):
    with pytest.raises(TypeError, match=f"missing required argument '{first_required(kind, function)}'"):
        call_target(qualified, kind, function)()


STUB = pathlib.Path(__file__).resolve().parents[2] / "_compute.pyi"


def stub_declarations():
    """The stub's module-level names and, per class, the names its body declares."""
    tree = ast.parse(STUB.read_text(encoding="utf-8"))
    functions, classes, exported = [], {}, None
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            functions.append(node.name)
        elif isinstance(node, ast.ClassDef):
            members = set()
            for item in node.body:
                if isinstance(item, ast.FunctionDef):
                    members.add(item.name)
                elif isinstance(item, ast.AnnAssign) and isinstance(item.target, ast.Name):
                    members.add(item.target.id)
            classes[node.name] = members
        elif isinstance(node, ast.Assign) and [t.id for t in node.targets if isinstance(t, ast.Name)] == ["__all__"]:
            exported = ast.literal_eval(node.value)
    return functions, classes, exported


def test_stub_declares_the_names_of_all():
    functions, classes, exported = stub_declarations()
    assert exported == REGISTRY
    assert list(classes) == CLASSES
    assert functions == FUNCTIONS


@pytest.mark.parametrize("name", CLASSES)
def test_stub_declares_every_member_of_the_class(name):
    _, classes, _ = stub_declarations()
    runtime = set(vars(getattr(c, name))) - {"__doc__", "__module__"}
    assert classes[name] == runtime
