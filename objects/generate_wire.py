#!/usr/bin/env python3
"""Generates the C++ wire model from the declarations in objects/schema/.

A declaration file holds blocks; a block starts at the left margin and its
rows are indented. `#` starts a comment.

    alias VariableName LocalVariableName     named string types

    enum TimeUnit                            values in declaration order
      DAYS HOURS MINUTES SECONDS

A header may end with marks, lower-case words after the names; each kind of
block takes its own:

    enum TimeUnit parsed-option              also a library option enum (see
    enum PeakType option                     below); a parsed one reads its text

An enum marked `option` or `parsed-option` is also declared as a library
enum in namespace construction, whose values and text forms are the
lower-case wire names, in the same order.

    union Duration                           tags in declaration order
      reference     Reference
      seconds       DurationSeconds

    record DurationAdd, DurationSubtract     fields in wire order; several
      left    Duration    required           names share one shape
      right   Duration    required

    record Empty                             a record without fields

Aliases and records take the marks of context variables:

    alias VariableName context-variable      each value of this type names a
                                             variable bound by a request's context
    record ComputeNodeWithContext own-context
                                             binds its own variables: the names
                                             inside it are not the enclosing tree's

From these marks each type description records whether a value of the type
can refer to a context variable (map keys bind names and never refer to one).

Types: string, double, integer (32-bit), safelong (64-bit), boolean, a
declared name, list<T>, set<T>, map<K,V>. Presence: required, optional, list,
set, map, optional-list, optional-map.

Output: objects/wire.hpp (the C++ types and the numbers of the node kinds),
wire_descriptions.cpp (the layout tables that the encoder and the decoder
walk, and the node kinds) and construction/option_enums.hpp (the library
option enums).
"""

from __future__ import annotations

import argparse
import dataclasses
import re
import sys
from pathlib import Path

SCALARS = {
    "string": ("String", "string_type"),
    "double": ("double", "double_type"),
    "integer": ("int32_t", "integer_type"),
    "safelong": ("int64_t", "safe_long_type"),
    "boolean": ("bool", "boolean_type"),
}
OPTION_MARKS = ("option", "parsed-option")
MARKS = {"alias": {"context-variable"}, "record": {"own-context"}, "enum": set(OPTION_MARKS)}
PRESENCES = {
    "required": "Required",
    "optional": "Optional",
    "list": "Collection",
    "set": "Collection",
    "map": "Collection",
    "optional-list": "OptionalCollection",
    "optional-map": "OptionalCollection",
}
COLLECTION_PRESENCES = {
    "list": {"list", "optional-list"},
    "set": {"set", "optional-list"},
    "map": {"map", "optional-map"},
}
CPP_KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
    char16_t char32_t class compl concept const consteval constexpr constinit const_cast
    continue co_await co_return co_yield decltype default delete do double dynamic_cast else
    enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not not_eq nullptr operator or or_eq private protected public
    register reinterpret_cast requires return short signed sizeof static static_assert
    static_cast struct switch template this thread_local throw true try typedef typeid
    typename union unsigned using virtual void volatile wchar_t while xor xor_eq
    which node Tag tag_count NAN INFINITY EOF NULL DOMAIN OVERFLOW UNDERFLOW""".split()
)


def identifier(name: str) -> str:
    """A JSON name as a C++ identifier."""
    ident = re.sub(r"\W", "_", name)
    if ident[0].isdigit() or ident in CPP_KEYWORDS:
        ident += "_"
    return ident


class SchemaError(Exception):
    pass


@dataclasses.dataclass(frozen=True)
class Type:
    """A type expression: a scalar, a declared name or a collection."""

    form: str  # "scalar", "named", "list", "set", "map"
    name: str = ""
    args: tuple[Type, ...] = ()

    def __str__(self) -> str:
        if self.form in ("scalar", "named"):
            return self.name
        return f"{self.form}<{','.join(map(str, self.args))}>"


@dataclasses.dataclass
class Field:
    json: str
    type: Type
    presence: str
    where: str


@dataclasses.dataclass
class Declaration:
    kind: str  # alias, enum, union, record
    name: str
    where: str
    values: list[str] = dataclasses.field(default_factory=list)  # enum
    variants: list[Field] = dataclasses.field(default_factory=list)  # union
    fields: list[Field] = dataclasses.field(default_factory=list)  # record
    same_shape: list[str] = dataclasses.field(default_factory=list)  # record
    marks: frozenset[str] = frozenset()

    @property
    def option(self) -> str:
        """An enum's option mark: "", "option" or "parsed-option"."""
        return next((mark for mark in OPTION_MARKS if mark in self.marks), "")


def parse_type(text: str, where: str) -> Type:
    pos = 0

    def parse() -> Type:
        nonlocal pos
        match = re.compile(r"\s*([A-Za-z_][A-Za-z0-9_]*)\s*").match(text, pos)
        if not match:
            raise SchemaError(f"{where}: bad type {text!r}")
        pos = match.end()
        word = match.group(1)
        if word in ("list", "set", "map") and pos < len(text) and text[pos] == "<":
            pos += 1
            args = [parse()]
            while text[pos : pos + 1] == ",":
                pos += 1
                args.append(parse())
            if text[pos : pos + 1] != ">":
                raise SchemaError(f"{where}: bad type {text!r}")
            pos += 1
            if len(args) != (2 if word == "map" else 1):
                raise SchemaError(f"{where}: {word} takes {2 if word == 'map' else 1} types")
            return Type(word, args=tuple(args))
        return Type("scalar" if word in SCALARS else "named", word)

    result = parse()
    if pos != len(text):
        raise SchemaError(f"{where}: bad type {text!r}")
    return result


def parse_marks(head: str, rest: str, where: str) -> tuple[str, frozenset[str]]:
    """A header's text without the marks that end it, and the marks: the
    lower-case words after the names, each one that this kind of block takes."""
    words = rest.split()
    marks = set()
    while len(words) > 1 and re.fullmatch(r"[a-z]+(-[a-z]+)*", words[-1]):
        marks.add(words.pop())
    unknown = marks - MARKS.get(head, set())
    if unknown:
        raise SchemaError(f"{where}: {head} takes no mark {' '.join(sorted(unknown))}")
    if len(marks & set(OPTION_MARKS)) > 1:
        raise SchemaError(f"{where}: an enum is either option or parsed-option")
    return " ".join(words), frozenset(marks)


def parse_file(path: Path) -> list[Declaration]:
    declarations: list[Declaration] = []
    current: Declaration | None = None
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].rstrip()
        where = f"{path.name}:{number}"
        if not line:
            continue
        if not line[0].isspace():
            head, _, rest = line.partition(" ")
            rest, marks = parse_marks(head, rest.strip(), where)
            if head == "alias":
                declarations += [Declaration("alias", name, where, marks=marks) for name in rest.split()]
                current = None
                continue
            if head not in ("enum", "union", "record"):
                raise SchemaError(f"{where}: expected alias, enum, union or record")
            names = [n.strip() for n in rest.split(",")]
            if not all(re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", n) for n in names):
                raise SchemaError(f"{where}: bad name in {rest!r}")
            if len(names) > 1 and head != "record":
                raise SchemaError(f"{where}: only records share a shape")
            current = Declaration(head, names[0], where, same_shape=names[1:], marks=marks)
            declarations.append(current)
            continue
        if current is None:
            raise SchemaError(f"{where}: indented row outside a block")
        words = line.split()
        if current.kind == "enum":
            current.values += words
        elif current.kind == "union":
            if len(words) != 2:
                raise SchemaError(f"{where}: a union row is: tag type")
            current.variants.append(Field(words[0], parse_type(words[1], where), "required", where))
        else:
            if len(words) != 3:
                raise SchemaError(f"{where}: a record row is: field type presence")
            if words[2] not in PRESENCES:
                raise SchemaError(f"{where}: unknown presence {words[2]!r}")
            current.fields.append(Field(words[0], parse_type(words[1], where), words[2], where))
    return declarations


class Model:
    def __init__(self, declarations: list[Declaration]):
        self.types: dict[str, Declaration] = {}
        for declaration in declarations:
            for name in [declaration.name, *declaration.same_shape]:
                if name in self.types or name in SCALARS:
                    raise SchemaError(f"{declaration.where}: {name} is declared twice")
                self.types[name] = declaration
        self.enums = [d for d in declarations if d.kind == "enum"]
        self.unions = [d for d in declarations if d.kind == "union"]
        self.records = [d for d in declarations if d.kind == "record"]
        self.aliases = [d for d in declarations if d.kind == "alias"]
        self.sequences: dict[str, Type] = {}  # element C++ type -> element type
        self.maps: dict[tuple[str, str], tuple[Type, Type]] = {}
        self.set_elements: set[str] = set()
        self.sets: dict[str, Type] = {}  # element C++ type -> element type
        self.check()
        self.holding = self.types_holding_variables()

    # -- checking -----------------------------------------------------------

    def check(self) -> None:
        for enum in self.enums:
            self.unique(enum.values, enum.where, "value")
            if not enum.values:
                raise SchemaError(f"{enum.where}: enum {enum.name} has no values")
        for union in self.unions:
            self.unique([v.json for v in union.variants], union.where, "tag")
            if not union.variants:
                raise SchemaError(f"{union.where}: union {union.name} has no tags")
            for variant in union.variants:
                self.check_type(variant.type, variant.where)
        for record in self.records:
            self.unique([f.json for f in record.fields], record.where, "field")
            for field in record.fields:
                self.check_type(field.type, field.where)
                allowed = COLLECTION_PRESENCES.get(field.type.form, {"required", "optional"})
                if field.presence not in allowed:
                    raise SchemaError(f"{field.where}: {field.presence} does not fit {field.type}")
        self.record_order = self.inline_order()

    @staticmethod
    def unique(names: list[str], where: str, what: str) -> None:
        seen = set()
        for name in names:
            if name in seen:
                raise SchemaError(f"{where}: {what} {name} appears twice")
            seen.add(name)

    def check_type(self, type_: Type, where: str) -> None:
        if type_.form == "named" and type_.name not in self.types:
            raise SchemaError(f"{where}: unknown type {type_.name}")
        for arg in type_.args:
            self.check_type(arg, where)
        if type_.form in ("list", "set"):
            element = self.sequences.setdefault(self.cpp(type_.args[0]), type_.args[0])
            self.check_same_role(element, type_.args[0], where)
        if type_.form == "set":
            element = type_.args[0]
            if not (self.is_string(element) or self.kind_of(element) in ("union", "enum")):
                raise SchemaError(f"{where}: sets hold strings, enums or unions")
            if self.kind_of(element) == "union":
                self.set_elements.add(element.name)
            self.sets.setdefault(self.cpp(element), element)
        if type_.form == "map":
            key, value = type_.args
            if not (self.is_string(key) or self.kind_of(key) == "enum"):
                raise SchemaError(f"{where}: map keys are strings or enums")
            _, known = self.maps.setdefault((self.cpp(key), self.cpp(value)), (key, value))
            self.check_same_role(known, value, where)

    def check_same_role(self, known: Type, new: Type, where: str) -> None:
        """Collections of one C++ type share a node kind, so their elements must
        agree on whether they name context variables."""
        if self.is_variable_name(known) != self.is_variable_name(new):
            raise SchemaError(f"{where}: {new} and {known} share a collection node but not its role")

    def is_variable_name(self, type_: Type) -> bool:
        return type_.form == "named" and "context-variable" in self.types[type_.name].marks

    def types_holding_variables(self) -> set[str]:
        """The declared types whose values can refer to a context variable:
        the marked aliases, and every union or record that can hold one, save
        those with their own context."""
        holding = {alias.name for alias in self.aliases if "context-variable" in alias.marks}
        changed = True
        while changed:
            changed = False
            for declaration in self.unions + self.records:
                if declaration.name in holding or "own-context" in declaration.marks:
                    continue
                rows = declaration.variants + declaration.fields
                if any(self.holds_variables(row.type, holding) for row in rows):
                    holding.update([declaration.name, *declaration.same_shape])
                    changed = True
        return holding

    def holds_variables(self, type_: Type, holding: set[str] | None = None) -> bool:
        holding = self.holding if holding is None else holding
        if type_.form == "named":
            return type_.name in holding
        if type_.form in ("list", "set"):
            return self.holds_variables(type_.args[0], holding)
        if type_.form == "map":
            return self.holds_variables(type_.args[1], holding)
        return False

    def variables_field(self, type_: Type) -> str:
        """The `.variables` initializer of a type's description."""
        if self.is_variable_name(type_):
            return ".variables = Variables::Name"
        if self.holds_variables(type_):
            return ".variables = Variables::Inside"
        return ".variables = Variables::None"

    def kind_of(self, type_: Type) -> str:
        if type_.form == "named":
            return self.types[type_.name].kind
        return type_.form

    def is_string(self, type_: Type) -> bool:
        return (type_.form == "scalar" and type_.name == "string") or self.kind_of(type_) == "alias"

    def inline_order(self) -> list[Declaration]:
        """Records sorted so that a record laid out inside another comes first."""
        order: list[Declaration] = []
        state: dict[str, str] = {}

        def visit(record: Declaration, path: list[str]) -> None:
            if state.get(record.name) == "done":
                return
            if state.get(record.name) == "visiting":
                raise SchemaError(f"{record.where}: records contain each other: {' > '.join(path)}")
            state[record.name] = "visiting"
            for field in record.fields:
                if field.type.form == "named" and self.kind_of(field.type) == "record":
                    inner = self.types[field.type.name]
                    visit(inner, [*path, inner.name])
            state[record.name] = "done"
            order.append(record)

        for record in self.records:
            visit(record, [record.name])
        return order

    # -- C++ names ----------------------------------------------------------

    def cpp(self, type_: Type) -> str:
        if type_.form == "scalar":
            return SCALARS[type_.name][0]
        if type_.form == "named":
            return "String" if self.kind_of(type_) == "alias" else type_.name
        cap = type_.form.capitalize()
        return f"{cap}<{', '.join(self.cpp(a) for a in type_.args)}>"

    def mangle(self, cpp_type: str) -> str:
        return re.sub(r"\W+", "_", cpp_type).strip("_")

    def description(self, type_: Type) -> str:
        """The name of the TypeDescription of a type."""
        if type_.form == "scalar":
            return SCALARS[type_.name][1]
        if type_.form == "named":
            if self.kind_of(type_) == "alias":
                return f"{type_.name}_type" if self.is_variable_name(type_) else "string_type"
            return f"{self.types[type_.name].name}_type"
        if type_.form == "list":
            return f"sequence_{self.mangle(self.cpp(type_.args[0]))}_type"
        if type_.form == "set":
            return f"set_{self.mangle(self.cpp(type_.args[0]))}_type"
        return f"map_{self.mangle(self.cpp(type_.args[0]))}_{self.mangle(self.cpp(type_.args[1]))}_type"

    def field_cpp(self, field: Field) -> str:
        cpp = self.cpp(field.type)
        return f"Optional<{cpp}>" if field.presence.startswith("optional") else cpp

    # -- node kinds ---------------------------------------------------------

    def variant_prefix(self, variant: Field) -> str:
        """What the encoder writes before a variant's payload."""
        return f'{{"type":"{variant.json}","{variant.json}":'

    def variant_opening(self, variant: Field) -> str:
        """For a variant of a record whose first field is required, its prefix,
        the record's opening brace and that field's key; else empty."""
        if self.kind_of(variant.type) == "record":
            first = self.types[variant.type.name].fields[:1]
            if first and first[0].presence == "required":
                return f'{self.variant_prefix(variant)}{{"{first[0].json}":'
        return ""

    def kinds(self) -> list[tuple[str, str]]:
        """(name of the NodeKind, its initializer), in kind-number order: the
        string kind, a kind per union variant, sequence and map, the kind of
        unknown variants, then the extended twin of each kind after the string
        kind (see objects/unknown_parts.hpp): twin number = number + the number
        of the unknown variant kind."""
        kinds = [("string_node_kind", "")]
        rows: list[tuple[str, str, list[str]]] = []  # name, destroy, the other members
        for union in self.unions:
            for variant in union.variants:
                node = f"VariantNode<{self.cpp(variant.type)}>"
                prefix = self.variant_prefix(variant)
                opening = self.variant_opening(variant)
                rows.append(
                    (
                        f"{union.name}_{identifier(variant.json)}_kind",
                        f"delete_node<{node}>",
                        [
                            "NodeShape::Variant",
                            cpp_string(prefix),
                            f"&{self.description(variant.type)}",
                            "nullptr",
                            f"payload_offset<{self.cpp(variant.type)}>()",
                            "0",
                            "0",
                            cpp_string(opening) if opening else "{}",
                        ],
                    )
                )
        for element_cpp, element in self.sequences.items():
            node = f"SequenceNode<{element_cpp}>"
            rows.append(
                (
                    f"sequence_{self.mangle(element_cpp)}_kind",
                    f"{node}::destroy",
                    [
                        "NodeShape::Sequence",
                        "{}",
                        f"&{self.description(element)}",
                        "nullptr",
                        f"{node}::items_offset()",
                        "0",
                        "0",
                        "{}",
                    ],
                )
            )
        for (key_cpp, value_cpp), (key, value) in self.maps.items():
            entry = f"MapEntry<{key_cpp}, {value_cpp}>"
            node = f"SequenceNode<{entry}>"
            rows.append(
                (
                    f"map_{self.mangle(key_cpp)}_{self.mangle(value_cpp)}_kind",
                    f"{node}::destroy",
                    [
                        "NodeShape::Map",
                        "{}",
                        f"&{self.description(value)}",
                        f"&{self.description(key)}",
                        f"{node}::items_offset()",
                        f"sizeof({entry})",
                        f"{entry}::value_offset()",
                        "{}",
                    ],
                )
            )
        kinds += [(name, "{" + ", ".join([destroy, *members]) + "}") for name, destroy, members in rows]
        kinds.append(("unknown_variant_node_kind", "{destroy_unknown_variant, NodeShape::Unknown, {}, &string_type}"))
        kinds += [
            (f"extended_{name}", "{" + ", ".join(["destroy_extended", *members, "true"]) + "}")
            for name, _, members in rows
        ]
        return kinds

    def kind_numbers(self) -> dict[str, int]:
        return {name: number for number, (name, _) in enumerate(self.kinds())}


def name_hash(name: str) -> int:
    """The hash of name_hash() in objects/type_description.hpp."""
    data = name.encode()
    if not data:
        return 0
    size = len(data)
    value = (((size << 24) & 0xFFFFFFFF) ^ data[0] << 16 ^ data[size // 2] << 8 ^ data[-1]) * 2654435761 & 0xFFFFFFFF
    return value ^ value >> 15


def name_slots(names: list[str]) -> list[int]:
    """An open-addressing table (linear probing) of 1 + each name's index, at most half full."""
    size = 4
    while size < 2 * len(names):
        size *= 2
    slots = [0] * size
    for index, name in enumerate(names):
        slot = name_hash(name) & (size - 1)
        while slots[slot]:
            slot = (slot + 1) & (size - 1)
        slots[slot] = index + 1
    return slots


def tag_word_hash(word: int) -> int:
    """The hash of tag_word_hash() in objects/type_description.hpp."""
    return ((word & 0x00FFFFFFFFFFFFFF) * 0x9E3779B97F4A7C15 & 0xFFFFFFFFFFFFFFFF) >> 40


def tag_word_slots(prefixes: list[str]) -> list[int | None]:
    """An open-addressing table (linear probing) of each variant's index, placed by
    tag_word_hash of the 7 bytes that follow `{"type":"` in its text, at most half full."""
    size = 4
    while size < 2 * len(prefixes):
        size *= 2
    slots: list[int | None] = [None] * size
    for index, prefix in enumerate(prefixes):
        slot = tag_word_hash(int.from_bytes(prefix.encode()[9:16], "little")) & (size - 1)
        while slots[slot] is not None:
            slot = (slot + 1) & (size - 1)
        slots[slot] = index
    return slots


def name_table(declaration: str, names: list[str]) -> tuple[str, str]:
    """The table of a type's names, and its TypeDescription fields."""
    slots = name_slots(names)
    table = f"static const uint16_t {declaration}_slots[] = {{{', '.join(map(str, slots))}}};"
    return table, f".name_slots = {declaration}_slots, .name_slot_mask = {len(slots) - 1}"


def kind_constant(kind: str) -> str:
    """The named constant, in namespace node_kind, of the NodeKind named `kind`."""
    return "node_kind::" + kind.removesuffix("_kind")


def cpp_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def generate_header(model: Model) -> str:
    out = [
        "// Generated by objects/generate_wire.py from objects/schema/. Do not edit.",
        "#pragma once",
        "",
        "#include <compare>",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        '#include "objects/collections.hpp"',
        '#include "objects/node.hpp"',
        '#include "objects/string.hpp"',
        '#include "objects/type_description.hpp"',
        '#include "objects/unknown_parts.hpp"',
        "",
        "namespace wire {",
        "",
    ]
    for record in model.records:
        out.append(f"struct {record.name};")
        out += [f"using {other} = {record.name};" for other in record.same_shape]
    for union in model.unions:
        out.append(f"class {union.name};")
    out.append("")
    for alias in model.aliases:
        out.append(f"using {alias.name} = String;")
        if "context-variable" in alias.marks:
            out.append(f"extern const TypeDescription {alias.name}_type;")
    out.append("")
    for enum in model.enums:
        values = ", ".join(identifier(v) for v in enum.values)
        out.append(f"enum class {enum.name} : uint16_t {{ {values} }};")
        out.append(f"template <> inline constexpr size_t enum_size<{enum.name}> = {len(enum.values)};")
    out.append("")

    for union in model.unions:
        name = union.name
        tags = ", ".join(identifier(v.json) for v in union.variants)
        out += [
            f"class {name} : public Handle {{",
            " public:",
            f"  enum class Tag : uint16_t {{ {tags} }};",
            f"  static constexpr size_t tag_count = {len(union.variants)};",
            f"  {name}() noexcept = default;",
            "  Tag which() const noexcept { return static_cast<Tag>(node_->tag); }",
        ]
        for variant in union.variants:
            tag = identifier(variant.json)
            payload = model.cpp(variant.type)
            out.append(f"  static {name} {tag}({payload} payload);")
            out.append(f"  const {payload}& as_{tag}() const noexcept;")
        out += [
            " private:",
            f"  explicit {name}(NodeHeader* node) noexcept : Handle(node) {{}}",
            "};",
            "",
        ]

    for record in model.record_order:
        out.append(f"struct {record.name} {{")
        for field in record.fields:
            out.append(f"  {model.field_cpp(field)} {identifier(field.json)}{{}};")
        out.append("};")
        out.append("")

    out.append("// The number of each node kind: its index in node_kinds.")
    out.append("namespace node_kind {")
    for name, number in model.kind_numbers().items():
        if name.startswith("extended_"):
            continue  # numbered after the unknown variant kind, in the order of the others
        out.append(f"inline constexpr uint16_t {name.removesuffix('_kind')} = {number};")
    out.append("}  // namespace node_kind")
    out.append("")
    for element_cpp in model.sequences:
        number = kind_constant(f"sequence_{model.mangle(element_cpp)}_kind")
        out.append(f"template <> struct SequenceKind<{element_cpp}> {{ static constexpr uint16_t value = {number}; }};")
    for key_cpp, value_cpp in model.maps:
        number = kind_constant(f"map_{model.mangle(key_cpp)}_{model.mangle(value_cpp)}_kind")
        out.append(
            f"template <> struct MapKind<{key_cpp}, {value_cpp}> {{ static constexpr uint16_t value = {number}; }};"
        )
    out.append("")

    described: list[tuple[str, str]] = []
    for declaration in model.enums + model.unions + model.records:
        described.append((declaration.name, f"{declaration.name}_type"))
        described += [(other, None) for other in declaration.same_shape]
    for element_cpp, element in model.sequences.items():
        described.append((f"List<{element_cpp}>", model.description(Type("list", args=(element,)))))
        if element_cpp in model.sets:
            described.append((f"Set<{element_cpp}>", model.description(Type("set", args=(element,)))))
    for (key_cpp, value_cpp), (key, value) in model.maps.items():
        described.append((f"Map<{key_cpp}, {value_cpp}>", model.description(Type("map", args=(key, value)))))
    for cpp_type, description in described:
        if description is None:
            continue  # a record sharing another's shape is the same C++ type
        out.append(f"extern const TypeDescription {description};")
        out.append(
            f"template <> struct Described<{cpp_type}> {{ "
            f"static constexpr const TypeDescription* value = &{description}; }};"
        )
    out.append("")

    for union in model.unions:
        name = union.name
        for number, variant in enumerate(union.variants):
            tag = identifier(variant.json)
            payload = model.cpp(variant.type)
            kind = kind_constant(f"{name}_{tag}_kind")
            out += [
                f"inline {name} {name}::{tag}({payload} payload) {{",
                f"  return {name}(&new_node<VariantNode<{payload}>>({kind}, {number}, std::move(payload))->header);",
                "}",
                f"inline const {payload}& {name}::as_{tag}() const noexcept {{",
                f"  return reinterpret_cast<const VariantNode<{payload}>*>(node_)->payload;",
                "}",
            ]
        out.append("")

    for name in sorted(model.set_elements):
        union = model.types[name]
        out += [
            f"inline std::strong_ordering operator<=>(const {name}& a, const {name}& b) {{",
            "  if (a.which() != b.which()) return a.which() <=> b.which();",
            "  switch (a.which()) {",
        ]
        for variant in union.variants:
            tag = identifier(variant.json)
            out.append(f"    case {name}::Tag::{tag}: return a.as_{tag}() <=> b.as_{tag}();")
        out += [
            "  }",
            "  // Unknown variants come after every known tag, in the order of their bytes.",
            "  return unknown_variant_text(a.node()).compare(unknown_variant_text(b.node())) <=> 0;",
            "}",
            "",
        ]

    out.append("}  // namespace wire")
    return "\n".join(out) + "\n"


def generate_descriptions(model: Model) -> str:
    out = [
        "// Generated by objects/generate_wire.py from objects/schema/. Do not edit.",
        "#include <cstddef>",
        "",
        '#include "objects/unknown_parts.hpp"',
        '#include "objects/wire.hpp"',
        "",
        '#pragma GCC diagnostic ignored "-Winvalid-offsetof"',
        "",
        "namespace wire {",
        "",
    ]
    for alias in model.aliases:
        if "context-variable" in alias.marks:
            out.append(
                f"const TypeDescription {alias.name}_type{{.kind = ValueKind::String, .size = sizeof(String), "
                ".variables = Variables::Name};"
            )
    for enum in model.enums:
        names = ", ".join(cpp_string(f'"{v}"') for v in enum.values)
        table, fields = name_table(enum.name, enum.values)
        out.append(f"static const std::string_view {enum.name}_names[] = {{{names}}};")
        out.append(table)
        out.append(
            f"const TypeDescription {enum.name}_type{{.kind = ValueKind::Enum, .size = sizeof({enum.name}), "
            f".names = {enum.name}_names, .name_count = {len(enum.values)}, {fields}}};"
        )
    out.append("")
    for union in model.unions:
        name = union.name
        tags = ", ".join(cpp_string(f'"{v.json}"') for v in union.variants)
        kinds = ", ".join(kind_constant(f"{name}_{identifier(v.json)}_kind") for v in union.variants)
        out.append(f"static const std::string_view {name}_tags[] = {{{tags}}};")
        table, fields = name_table(name, [v.json for v in union.variants])
        out.append(f"static const uint16_t {name}_tag_kinds[] = {{{kinds}}};")
        out.append(table)
        # The text each variant is matched by: its opening where it has one.
        texts = [model.variant_opening(v) or model.variant_prefix(v) for v in union.variants]
        words = tag_word_slots(texts)
        word_kinds = [kind_constant(f"{name}_{identifier(v.json)}_kind") for v in union.variants]
        word_entries = ", ".join(
            "{}"
            if index is None
            else f"{{{cpp_string(texts[index])}, {len(texts[index].encode())}, {word_kinds[index]}, {index}, "
            f"{'true' if model.variant_opening(union.variants[index]) else 'false'}}}"
            for index in words
        )
        out.append(f"static const TagWord {name}_tag_words[] = {{{word_entries}}};")
        out.append(
            f"const TypeDescription {name}_type{{.kind = ValueKind::Node, .size = sizeof({name}), "
            f".names = {name}_tags, .name_count = {len(union.variants)}, {fields}, .tag_kinds = {name}_tag_kinds, "
            f".tag_words = {name}_tag_words, .tag_word_mask = {len(words) - 1}, "
            f"{model.variables_field(Type('named', name))}}};"
        )
    for element_cpp, element in model.sequences.items():
        kind = kind_constant(f"sequence_{model.mangle(element_cpp)}_kind")
        variables = model.variables_field(Type("list", args=(element,)))
        out.append(
            f"const TypeDescription {model.description(Type('list', args=(element,)))}{{.kind = ValueKind::Node, "
            f'.size = sizeof(Handle), .empty = "[]", .node_kind = {kind}, {variables}}};'
        )
        if element_cpp in model.sets:
            out.append(
                f"const TypeDescription {model.description(Type('set', args=(element,)))}{{.kind = ValueKind::Node, "
                f'.size = sizeof(Handle), .empty = "[]", .node_kind = {kind}, .compare = set_order<{element_cpp}>, '
                f"{variables}}};"
            )
    for (key_cpp, value_cpp), (key, value) in model.maps.items():
        kind = kind_constant(f"map_{model.mangle(key_cpp)}_{model.mangle(value_cpp)}_kind")
        out.append(
            f"const TypeDescription {model.description(Type('map', args=(key, value)))}{{.kind = ValueKind::Node, "
            f'.size = sizeof(Handle), .empty = "{{}}", .node_kind = {kind}, '
            f"{model.variables_field(Type('map', args=(key, value)))}}};"
        )
    out.append("")

    for record in model.records:
        name = record.name
        if record.fields:
            out.append(f"static const FieldDescription {name}_fields[] = {{")
            for field in record.fields:
                member = identifier(field.json)
                key = cpp_string(f',"{field.json}":')
                offset = f"offsetof({name}, {member})"
                presence = PRESENCES[field.presence]
                if field.presence.startswith("optional"):
                    value_offset = offset
                    present_offset = f"{offset} + present_offset<{model.cpp(field.type)}>()"
                else:
                    value_offset, present_offset = offset, "0"
                out.append(
                    f"    {{{key}, &{model.description(field.type)}, {value_offset}, {present_offset}, "
                    f"Presence::{presence}}},"
                )
            out.append("};")
            fields = f".fields = {name}_fields, .field_count = {len(record.fields)}, "
        else:
            fields = ""
        out.append(
            f"const TypeDescription {name}_type{{.kind = ValueKind::Record, .size = sizeof({name}), {fields}"
            f"{model.variables_field(Type('named', name))}}};"
        )
    out.append("")

    kinds = model.kinds()
    for name, initializer in kinds[1:]:
        out.append(f"static const NodeKind {name}{initializer};")
    out.append("")
    out.append("const NodeKind* const node_kinds[] = {")
    out += [f"    &{name}," for name, _ in kinds]
    out.append("};")
    out.append("")
    out.append("}  // namespace wire")
    return "\n".join(out) + "\n"


def generate_options(model: Model) -> str:
    out = [
        "// Generated by objects/generate_wire.py from objects/schema/. Do not edit.",
        "// The library's option enums: each value is a wire enum value, and its",
        "// text form is the lower-case wire name.",
        "#pragma once",
        "",
        "#include <string_view>",
        "",
        '#include "objects/wire.hpp"',
        "",
        "namespace construction {",
        "",
        "// Option<E>::name is the enum's name, Option<E>::Wire its wire enum and,",
        "// for options parsed from text, Option<E>::texts its text forms by value.",
        "template <class E>",
        "struct Option;",
        "",
    ]
    for enum in model.enums:
        if not enum.option:
            continue
        name = enum.name
        out.append(f"enum class {name} : uint16_t {{")
        out += [
            f"  {identifier(v.lower())} = static_cast<uint16_t>(wire::{name}::{identifier(v)})," for v in enum.values
        ]
        out += [
            "};",
            f"template <> struct Option<{name}> {{",
            f'  static constexpr std::string_view name = "{name}";',
            f"  using Wire = wire::{name};",
        ]
        if enum.option == "parsed-option":
            texts = ", ".join(cpp_string(v.lower()) for v in enum.values)
            out.append(f"  static constexpr std::string_view texts[] = {{{texts}}};")
        out += ["};", ""]
    out.append("}  // namespace construction")
    return "\n".join(out) + "\n"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=Path, help="folder for wire.hpp and wire_descriptions.cpp")
    parser.add_argument("schemas", type=Path, nargs="+", help="declaration files")
    args = parser.parse_args()
    try:
        declarations = [d for path in args.schemas for d in parse_file(path)]
        model = Model(declarations)
    except SchemaError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    for name, text in (
        ("objects/wire.hpp", generate_header(model)),
        ("wire_descriptions.cpp", generate_descriptions(model)),
        ("construction/option_enums.hpp", generate_options(model)),
    ):
        path = args.output / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
