"""from_json reads the spellings of the JSON conventions, and with allow_unknown=True keeps what this version
does not know: unknown union variants, enum values and record fields."""

import copy
import pickle
import re

import pytest

import _compute as c

RAW = '{"type":"raw","raw":{"name":"a"}}'


def request(variable_value: str) -> str:
    return '{"seriesNode":{"type":"numeric","numeric":%s},"context":{"variables":{"v":%s}}}' % (RAW, variable_value)


# (class, template with X for the value, spelling, what is written back or None for a refusal)
SPELLINGS = [
    # Doubles: numbers in any syntax, null, and exactly the conventions' strings for the non-finite values.
    *[
        (c.FloatConstant, '{"type":"literal","literal":X}', given, written)
        for given, written in [
            ("1", "1.0"),
            ("-0.5", "-0.5"),
            ("1e3", "1000.0"),
            ("25E-1", "2.5"),
            ("null", "null"),
            ('"NaN"', "null"),
            ('"Infinity"', "null"),
            ('"-Infinity"', "null"),
            ('"nan"', None),
            ('"NAN"', None),
            ('"infinity"', None),
            ('"-infinity"', None),
            ('"+Infinity"', None),
            ('""', None),
            ('"1.23"', None),
            ("true", None),
            ("{}", None),
            ("[]", None),
        ]
    ],
    # Integers: 32 bits, no fraction, exponent or string.
    *[
        (c.IntegerConstant, '{"type":"literal","literal":X}', given, written)
        for given, written in [
            ("-2147483648", "-2147483648"),
            ("2147483647", "2147483647"),
            ("-0", "0"),
            ("0", "0"),
            ("2147483648", None),
            ("-2147483649", None),
            ("007", None),
            ("-", None),
            ("1.0", None),
            ("1e2", None),
            ("1E2", None),
            ('"1"', None),
            ("null", None),
            ("{}", None),
            ("[]", None),
        ]
    ],
    # Safelongs: within 2^53 - 1 either way.
    *[
        (c.ComputeNodeWithContext, request('{"type":"duration","duration":{"seconds":X,"nanos":0}}'), given, written)
        for given, written in [
            ("9007199254740991", "9007199254740991"),
            ("-9007199254740991", "-9007199254740991"),
            ("123456789012345", "123456789012345"),
            ("-1234567890123456", "-1234567890123456"),
            ("9007199254740992", None),
            ("-9007199254740992", None),
            ("1.5", None),
            ('"1"', None),
            ("[]", None),
        ]
    ],
    # Strings refuse numbers.
    *[
        (c.StringConstant, '{"type":"literal","literal":X}', given, written)
        for given, written in [
            ('"x"', '"x"'),
            ('"\\u0041"', '"A"'),
            ("1", None),
            ("null", None),
            ("{}", None),
            ("[]", None),
        ]
    ],
    # Booleans refuse 0 and "true"; an absent or null optional is absent.
    *[
        (c.RangeSeries, '{"type":"peak","peak":{"input":%s,"returnsPeaks":X}}' % RAW, given, written)
        for given, written in [
            ("true", "true"),
            ("false", "false"),
            ("null", ""),
            ("0", None),
            ('"true"', None),
            ("{}", None),
            ("[]", None),
        ]
    ],
    # Enums: known values with their exact case (unknown ones of the right form: see below).
    *[
        (c.RangeSeries, '{"type":"peak","peak":{"input":%s,"returnType":X}}' % RAW, given, written)
        for given, written in [
            ('"TROUGH"', '"TROUGH"'),
            ("null", ""),
            ('"trough"', None),
            ('"Trough"', None),
            ('""', None),
            ("1", None),
            ("{}", None),
            ("[]", None),
        ]
    ],
    # Lists, sets and maps: an absent or null one is empty.
    *[
        (c.NumericSeries, '{"type":"sum","sum":{"inputs":X}}', given, written)
        for given, written in [
            (f"[{RAW}]", f"[{RAW}]"),
            ("null", ""),
            ("[]", ""),
            ("{}", None),
            (RAW, None),
            ("1", None),
        ]
    ],
    *[
        (c.GroupByTags, '{"type":"subset","subset":{"tags":X}}', given, written)
        for given, written in [
            (
                '[{"type":"literal","literal":"y"},{"type":"literal","literal":"x"},{"type":"literal","literal":"y"}]',
                '[{"type":"literal","literal":"x"},{"type":"literal","literal":"y"}]',
            ),
            ("null", ""),
            ("{}", None),
            ('"x"', None),
        ]
    ],
    *[
        (
            c.ComputeNodeWithContext,
            '{"seriesNode":{"type":"numeric","numeric":%s},"context":{"variables":X}}' % RAW,
            given,
            written,
        )
        for given, written in [
            (
                '{"b":{"type":"double","double":2.0},"a":{"type":"double","double":1.0}}',
                '{"a":{"type":"double","double":1.0},"b":{"type":"double","double":2.0}}',
            ),
            ("null", ""),
            ("{}", ""),
            ("[]", None),
            ('"a"', None),
        ]
    ],
]


def expected_json(template: str, written: str) -> str:
    if written != "":
        return template.replace("X", written)
    # An absent value or an empty collection: the field is not written at all.
    return re.sub(r',?"\w+":X', "", template)


@pytest.mark.parametrize("allow_unknown", [False, True])
@pytest.mark.parametrize(("cls", "template", "given", "written"), SPELLINGS)
def test_the_conventions_spellings_of_each_kind_of_value(cls, template, given, written, allow_unknown):
    text = template.replace("X", given)
    if written is None:
        with pytest.raises(ValueError):
            cls.from_json(text, allow_unknown=allow_unknown)
    else:
        assert cls.from_json(text, allow_unknown=allow_unknown).to_json() == expected_json(template, written)


def test_infinity_is_written_as_null_which_reads_back_as_nan():
    # What tells infinity from NaN without reading the value: the tree that merges equal constants.
    infinity = c.FloatConstant.from_json('{"type":"literal","literal":"Infinity"}')
    assert infinity.to_json() == '{"type":"literal","literal":null}'
    assert c.FloatConstant.from_json(infinity.to_json()).to_json() == infinity.to_json()


FUTURE_SERIES = '{"type":"smoothed","smoothed":{"input":%s,"span":5,"weights":[1.50,2E3,-0],"name":"a b"}}' % RAW
FUTURE_CONSTANT = '{"type":"fromEnvironment","fromEnvironment":{"key":"HOME"}}'
FUTURE_VALUE = '{"type":"matrix","matrix":[[1,2],[3,4]]}'

# Unknown variants at every kind of union position: (class, compact text).
UNKNOWN_PLACES = {
    "root": (c.NumericSeries, FUTURE_SERIES),
    "record field": (
        c.NumericSeries,
        '{"type":"bitAnd","bitAnd":{"input":%s,"operand":%s}}'
        % (FUTURE_SERIES, '{"type":"fromEnvironment","fromEnvironment":{}}'),
    ),
    "list": (c.NumericSeries, '{"type":"sum","sum":{"inputs":[%s,%s,%s]}}' % (RAW, FUTURE_SERIES, RAW)),
    "set": (
        c.GroupByTags,
        '{"type":"subset","subset":{"tags":[{"type":"literal","literal":"z"},%s]}}' % FUTURE_CONSTANT,
    ),
    "map": (c.ComputeNodeWithContext, request(FUTURE_VALUE)),
    "request series": (
        c.ComputeNodeWithContext,
        '{"seriesNode":{"type":"numeric","numeric":%s},"context":{}}' % FUTURE_SERIES,
    ),
    "request series kind": (c.ComputeNodeWithContext, '{"seriesNode":{"type":"hologram","hologram":{}},"context":{}}'),
}


@pytest.fixture(params=UNKNOWN_PLACES.values(), ids=UNKNOWN_PLACES.keys())
def unknown(request):
    return request.param


def test_unknown_variants_are_refused_by_default_saying_where():
    with pytest.raises(
        ValueError, match=r"^Invalid tag `selectNumerc`, not one of the \d+ accepted - at `\$\.type`(\n|$)"
    ):
        c.NumericSeries.from_json('{"type":"selectNumerc","selectNumerc":{"name":"a"}}')
    with pytest.raises(ValueError, match=r"^Invalid tag `smoothed`, .* - at `\$\.sum\.inputs\[1\]\.type`(\n|$)"):
        c.NumericSeries.from_json(UNKNOWN_PLACES["list"][1])


def test_unknown_variants_anywhere_round_trip_byte_for_byte(unknown):
    cls, text = unknown
    with pytest.raises(ValueError):
        cls.from_json(text)
    kept = cls.from_json(text, allow_unknown=True)
    assert type(kept) is cls
    assert kept.to_json() == text
    assert cls.from_json(text.encode(), allow_unknown=True).to_json() == text


def test_unknown_variants_pickle_and_copy_with_their_parts(unknown):
    cls, text = unknown
    kept = cls.from_json(text, allow_unknown=True)
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        assert pickle.loads(pickle.dumps(kept, protocol)).to_json() == text
    assert copy.copy(kept) is kept and copy.deepcopy(kept) is kept
    function, arguments = kept.__reduce__()
    assert function is c._load and function(*arguments).__reduce__() == (function, arguments)


@pytest.mark.parametrize("place", ["root", "record field", "list"])
def test_unknown_variants_combine_with_operators_and_methods(place):
    _, text = UNKNOWN_PLACES[place]
    kept = c.NumericSeries.from_json(text, allow_unknown=True)
    one = '{"type":"constant","constant":{"type":"double","double":{"type":"literal","literal":1.0}}}'
    assert (kept + 1).to_json() == '{"type":"add","add":{"left":%s,"right":%s}}' % (text, one)
    ranges = kept.threshold_ranges().gt(2.0)
    assert text in ranges.to_json()
    assert pickle.loads(pickle.dumps(ranges)).to_json() == ranges.to_json()
    request = (kept * kept).with_context({"a": 1.0})
    assert request.to_json().count(text) == 2
    assert pickle.loads(pickle.dumps(request)).to_json() == request.to_json()


def test_an_unknown_variant_drops_whitespace_outside_strings_and_keeps_keys_and_numbers_as_written():
    spaced = '{ "smoothed" : {"z": 1.50 ,\n"a":[ 2E3 , -0 ,{ }],"s":" x  y "},\t"type":"smoothed" }'
    kept = c.NumericSeries.from_json(spaced, allow_unknown=True)
    assert kept.to_json() == '{"smoothed":{"z":1.50,"a":[2E3,-0,{}],"s":" x  y "},"type":"smoothed"}'


@pytest.mark.parametrize(
    ("text", "message"),
    [
        ('{"smoothed":{}}', r"^Object missing required field `type` - at `\$`"),
        ('{"smoothed":{},"type":1}', r"^Object missing required field `type` - at `\$`"),
        ('{"bogus":{},"type":"raw"}', r"^Union object contains unexpected field `bogus` - at `\$`"),
        ('{"type":"smoothed","smoothed":{"a":[1,}}', r"^Invalid JSON: expected a value"),
        ('{"type":"smoothed","smoothed":{"a" 1}}', r"^Invalid JSON: expected `:`"),
        ('{"type":"smoothed","smoothed":{"a":1]}', r"^Invalid JSON: expected `,` or `}`"),
        ('{"type":"smoothed","smoothed":tru}', r"^Invalid JSON: expected `true`"),
    ],
)
def test_an_unknown_variant_must_be_a_union_object_of_valid_json(text, message):
    with pytest.raises(ValueError, match=message):
        c.NumericSeries.from_json(text, allow_unknown=True)


def test_unknown_set_elements_come_after_the_known_ones_ordered_and_deduplicated_by_their_bytes():
    b = '{"type":"b","b":1}'
    a = '{"type":"b","b":0}'
    known = '{"type":"literal","literal":"z"}'
    text = '{"type":"subset","subset":{"tags":[%s,%s,%s,%s,{ "type" : "b","b":1 }]}}' % (b, known, a, b)
    kept = c.GroupByTags.from_json(text, allow_unknown=True)
    assert kept.to_json() == '{"type":"subset","subset":{"tags":[%s,%s,%s]}}' % (known, a, b)


PEAK = '{"type":"peak","peak":{"input":%s,"returnType":%s}}'


@pytest.mark.parametrize("value", ['"VALLEY"', '"SADDLE_2"', '"X"', '"Q_"'])
def test_unknown_enum_values_of_the_conventions_form_are_kept(value):
    text = PEAK % (RAW, value)
    with pytest.raises(ValueError, match=r"^Invalid value"):
        c.RangeSeries.from_json(text)
    kept = c.RangeSeries.from_json(text, allow_unknown=True)
    assert kept.to_json() == text
    assert pickle.loads(pickle.dumps(kept)).to_json() == text
    assert text in c.NumericSeries.Reference("b").filter_within(kept).to_json()


@pytest.mark.parametrize("value", ['"valley"', '"Valley"', '"2X"', '"_X"', '"X-Y"', '"X Y"', '""', '"ÉTÉ"'])
def test_other_unknown_enum_spellings_are_refused_in_both_modes(value):
    for allow_unknown in (False, True):
        with pytest.raises(ValueError, match=r"^Invalid value"):
            c.RangeSeries.from_json(PEAK % (RAW, value), allow_unknown=allow_unknown)


def test_unknown_enum_map_keys_are_kept_after_the_known_ones_in_the_order_of_their_bytes():
    def refprop(inputs: str) -> str:
        return (
            '{"type":"refpropV2","refpropV2":{"inputs":{%s},"substance":"WATER","outputProperty":"ENTROPY_2"}}' % inputs
        )

    b = '{"type":"raw","raw":{"name":"b"}}'
    given = refprop('"VOLUME":%s,"PRESSURE":%s,"DENSITY_2":%s,"TEMPERATURE":%s' % (RAW, b, RAW, b))
    kept = c.NumericSeries.from_json(given, allow_unknown=True)
    written = refprop('"TEMPERATURE":%s,"PRESSURE":%s,"DENSITY_2":%s,"VOLUME":%s' % (b, b, RAW, RAW))
    assert kept.to_json() == written
    assert pickle.loads(pickle.dumps(kept)).to_json() == written
    assert kept.variables() == ["a", "b"]
    with pytest.raises(ValueError, match=r"^Object contains duplicate key `VOLUME` - at `\$\.refpropV2\.inputs`"):
        c.NumericSeries.from_json(refprop('"VOLUME":%s,"PRESSURE":%s,"VOLUME":%s' % (RAW, b, RAW)), allow_unknown=True)
    with pytest.raises(ValueError, match=r"^Invalid key `volume`"):
        c.NumericSeries.from_json(refprop('"volume":%s' % RAW), allow_unknown=True)


UNKNOWN_FIELDS = '{"type":"peak","peak":{"later":{"x":[1, 2]},"input":%s,"returnsPeaks":true,"extra":"e"}}' % RAW


def test_unknown_fields_are_kept_in_their_order_after_the_known_fields():
    with pytest.raises(ValueError, match=r"^Object contains unknown field `later` - at `\$\.peak`"):
        c.RangeSeries.from_json(UNKNOWN_FIELDS)
    kept = c.RangeSeries.from_json(UNKNOWN_FIELDS, allow_unknown=True)
    written = '{"type":"peak","peak":{"input":%s,"returnsPeaks":true,"later":{"x":[1,2]},"extra":"e"}}' % RAW
    assert kept.to_json() == written
    assert c.RangeSeries.from_json(written, allow_unknown=True).to_json() == written
    assert pickle.loads(pickle.dumps(kept)).to_json() == written
    # A subtree that a new node takes over keeps its fields; the new node has none.
    assert c.NumericSeries.Reference("b").filter_within(kept).to_json() == (
        '{"type":"filterTransformation","filterTransformation":{"input":{"type":"raw","raw":{"name":"b"}},'
        '"filter":%s}}' % written
    )


def test_unknown_fields_of_records_in_lists_and_nested_records_are_kept():
    text = (
        '{"type":"valueMap","valueMap":{"input":%s,"mapping":[{"end":{"type":"literal","literal":1.0},'
        '"output":{"type":"literal","literal":"low"},"note":1},{"output":{"type":"literal","literal":"high"}}]}}' % RAW
    )
    try:
        c.CategoricalSeries.from_json(text)
    except ValueError as error:
        assert "unknown field `note`" in str(error)
    else:  # pragma: no cover
        pytest.fail("an unknown field was read by default")
    assert c.CategoricalSeries.from_json(text, allow_unknown=True).to_json() == text


# Records that the object itself holds, outside any node: (class, compact text with a field `note`).
OBJECT_RECORDS = [
    (c.RangeMap, '{"output":{"type":"literal","literal":"x"},"note":1}'),
    (c.ComputeNodeWithContext, '{"seriesNode":{"type":"numeric","numeric":%s},"context":{},"note":1}' % RAW),
    (c.ComputeNodeWithContext, '{"seriesNode":{"type":"numeric","numeric":%s},"context":{"note":1}}' % RAW),
]


@pytest.mark.parametrize(("cls", "text"), OBJECT_RECORDS)
def test_unknown_fields_of_the_object_itself_are_kept(cls, text):
    with pytest.raises(ValueError, match=r"^Object contains unknown field `note`"):
        cls.from_json(text)
    kept = cls.from_json(text, allow_unknown=True)
    assert kept.to_json() == text
    assert pickle.loads(pickle.dumps(kept)).to_json() == text
    assert "unknown=',\"note\":1'" in kept.tree()
    assert kept.equals(cls.from_json(text, allow_unknown=True))
    assert not kept.equals(cls.from_json(text.replace('"note":1', '"note":2'), allow_unknown=True))
    assert not kept.equals(cls.from_json(re.sub(',?"note":1', "", text)))
    # Taken over by a new node, they stay with the record.
    if cls is c.RangeMap:
        taken = c.NumericSeries.Reference("a").value_map([c.RangeMap("y"), kept])
        assert taken.to_json() == (
            '{"type":"valueMap","valueMap":{"input":%s,"mapping":[{"output":{"type":"literal","literal":"y"}},%s]}}'
            % (RAW, text)
        )
        assert "unknown=',\"note\":1'" in repr(taken)
    else:
        taken = c.NumericSeries.Reference("r").with_context({"r": kept})
        assert taken.to_json() == (
            '{"seriesNode":{"type":"numeric","numeric":{"type":"raw","raw":{"name":"r"}}},'
            '"context":{"variables":{"r":{"type":"computeNode","computeNode":%s}}}}' % text
        )
    assert type(taken).from_json(taken.to_json(), allow_unknown=True).to_json() == taken.to_json()
    assert pickle.loads(pickle.dumps(taken)).to_json() == taken.to_json()


def test_a_record_of_the_object_itself_shows_its_unknown_fields_in_its_repr():
    kept = c.RangeMap.from_json(OBJECT_RECORDS[0][1], allow_unknown=True)
    assert repr(kept) == "RangeMap(output='x', unknown=',\"note\":1')"
    request = c.ComputeNodeWithContext.from_json(OBJECT_RECORDS[1][1], allow_unknown=True)
    assert repr(request) == "ComputeNodeWithContext(series=numeric(raw(name=$a)), unknown=',\"note\":1')"


def test_variables_and_with_context_see_only_the_known_parts():
    hidden = '{"type":"smoothed","smoothed":{"input":{"type":"raw","raw":{"name":"hidden"}}}}'
    text = '{"type":"sum","sum":{"inputs":[{"type":"raw","raw":{"name":"seen"}},%s]}}' % hidden
    kept = c.NumericSeries.from_json(text, allow_unknown=True)
    assert kept.variables() == ["seen"]
    request = kept.with_context({"seen": 1.0})
    assert request.variables() == []
    assert request.to_json() == (
        '{"seriesNode":{"type":"numeric","numeric":%s},"context":{"variables":{"seen":{"type":"double",'
        '"double":1.0}}}}' % text
    )
    assert c.ComputeNodeWithContext.from_json(request.to_json(), allow_unknown=True).to_json() == request.to_json()


def test_the_unpickling_function_reads_unknown_parts_only_when_told():
    text = UNKNOWN_PLACES["root"][1]
    assert c._from_json("NumericSeries", text, True).to_json() == text
    with pytest.raises(ValueError, match=r"^Invalid tag `smoothed`"):
        c._from_json("NumericSeries", text)
    with pytest.raises(ValueError, match=r"^Invalid tag `smoothed`"):
        c._from_json("NumericSeries", text, False)
    with pytest.raises(TypeError):
        c._from_json("NumericSeries", text, 1)


def test_allow_unknown_must_be_a_bool():
    with pytest.raises(TypeError) as error:
        c.NumericSeries.from_json(RAW, allow_unknown=1)
    assert "allow_unknown" in " ".join(getattr(error.value, "__notes__", ["allow_unknown"]))


def test_a_tree_without_unknown_parts_takes_the_same_memory_in_both_modes():
    import tracemalloc

    text = c.sum([c.NumericSeries.Reference(str(i)).derivative() for i in range(200)]).to_json()

    def held(allow_unknown):
        tracemalloc.start()
        try:
            tree = c.NumericSeries.from_json(text, allow_unknown=allow_unknown)
            size = tracemalloc.get_traced_memory()[0]
            del tree
            return size
        finally:
            tracemalloc.stop()

    held(False)  # the decoder's workspace, kept from one reading to the next
    assert held(True) == held(False)
