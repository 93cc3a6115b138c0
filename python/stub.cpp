// The lines of the type stub, written from the declarations of the bindings.
#include <string_view>

#include "python/binding.hpp"

namespace py {

std::string StubAliases::use(std::string name, const std::string& definition, const char* comment) {
  for (const std::string& known : names_) {
    if (known == name) return name;
  }
  names_.push_back(name);
  if (*comment) text_ += std::string("# ") + comment + "\n";
  text_ += name + ": TypeAlias = " + definition + "\n";
  return name;
}

std::string StubAliases::text() const { return text_; }

namespace {

constexpr size_t line_limit = 120;

// "def name(first, second) -> result: ...", indented, its parameters on lines
// of their own when the line would be too long.
void definition(std::string_view indent, const std::string& name, const std::vector<std::string>& parameters,
                const std::string& result, std::string& out) {
  std::string joined;
  for (const std::string& parameter : parameters) joined += (joined.empty() ? "" : ", ") + parameter;
  std::string line = std::string(indent) + "def " + name + "(" + joined + ") -> " + result + ": ...";
  if (line.size() <= line_limit) {
    out += line + "\n";
    return;
  }
  out += std::string(indent) + "def " + name + "(\n";
  for (const std::string& parameter : parameters) out += std::string(indent) + "    " + parameter + ",\n";
  out += std::string(indent) + ") -> " + result + ": ...\n";
}

void signature_stub(std::string_view indent, const Signature& signature, StubAliases& aliases, std::string& out) {
  std::vector<std::string> parameters;
  if (signature.callable == Callable::method) parameters.push_back("self");
  if (signature.callable == Callable::constructor) parameters.push_back("cls");
  for (size_t i = 0; i < signature.parameters.size(); ++i) {
    std::string parameter = std::string(signature.parameters[i]) + ": " + signature.annotations[i](aliases);
    if (!signature.defaults[i].empty()) parameter += " = " + signature.defaults[i];
    parameters.push_back(std::move(parameter));
  }
  if (signature.callable == Callable::static_method) out += std::string(indent) + "@staticmethod\n";
  const std::string name = signature.callable == Callable::constructor ? "__new__" : signature.name;
  definition(indent, name, parameters, signature.result(aliases), out);
}

// The methods of a binary operator slot: the forward and reflected forms.
struct Operator {
  int slot;
  const char* forward;
  const char* reflected;
};

constexpr Operator binary_operators[] = {
    {Py_nb_add, "__add__", "__radd__"},
    {Py_nb_subtract, "__sub__", "__rsub__"},
    {Py_nb_multiply, "__mul__", "__rmul__"},
    {Py_nb_true_divide, "__truediv__", "__rtruediv__"},
    {Py_nb_floor_divide, "__floordiv__", "__rfloordiv__"},
    {Py_nb_remainder, "__mod__", "__rmod__"},
    {Py_nb_and, "__and__", "__rand__"},
    {Py_nb_or, "__or__", "__ror__"},
};

void slot_stub(const char* class_name, const Slot& slot, StubAliases& aliases, std::string& out) {
  const int number = slot.slot.slot;
  const std::string self = class_name;
  for (const Operator& op : binary_operators) {
    if (op.slot != number) continue;
    const std::string operand = slot.operand(aliases), result = slot.result(aliases);
    for (const char* method : {op.forward, op.reflected}) {
      out += std::string("    def ") + method + "(self, other: " + operand + ", /) -> " + result + ": ...\n";
    }
    return;
  }
  switch (number) {
    case Py_nb_power: {
      const std::string operand = slot.operand(aliases), result = slot.result(aliases);
      for (const char* method : {"__pow__", "__rpow__"}) {
        out += std::string("    def ") + method + "(self, other: " + operand + ", mod: None = None, /) -> " + result +
               ": ...\n";
      }
      return;
    }
    case Py_nb_negative:
      out += "    def __neg__(self) -> " + self + ": ...\n";
      return;
    case Py_tp_richcompare: {
      const std::string operand = slot.operand(aliases), result = slot.result(aliases);
      for (const char* method : {"__lt__", "__le__", "__eq__", "__ne__", "__gt__", "__ge__"}) {
        std::string_view name = method;
        // Comparisons that build objects differ from object's on purpose.
        const char* ignore = name == "__eq__" || name == "__ne__" ? "  # type: ignore[override]" : "";
        out += std::string("    def ") + method + "(self, other: " + operand + ", /) -> " + result + ": ..." + ignore +
               "\n";
      }
      return;
    }
    case Py_tp_hash:
      out += "    __hash__: ClassVar[None]  # type: ignore[assignment]\n";
      return;
    case Py_nb_bool:
      out += "    def __bool__(self) -> NoReturn: ...\n";
      return;
    default:
      return;  // __new__ comes from the constructor's signature
  }
}

}  // namespace

void class_stub(const char* name, const Members& members, StubAliases& aliases, std::string& out) {
  out += std::string("\n@final\nclass ") + name + ":\n";
  if (members.constructor) signature_stub("    ", *members.constructor, aliases, out);
  for (const Slot& slot : members.slots) slot_stub(name, slot, aliases, out);
  for (const Method& method : members.methods) {
    if (method.signature) {
      signature_stub("    ", *method.signature, aliases, out);
    } else {
      out += "    " + method.stub + "\n";
    }
  }
}

void function_stub(const Signature& signature, StubAliases& aliases, std::string& out) {
  signature_stub("", signature, aliases, out);
}

namespace {

constexpr const char* stub_header = R"(# Type stubs for the extension module `_compute`, written from the module's
# declarations by tools/generate_stub.py: do not edit.
#
# Every class is final and immutable; only RangeMap can be created by calling
# the class, the others come from static constructors, methods, operators and
# the module functions. Parameters are positional-or-keyword as the module
# accepts them, and a parameter defaulting to None is absent when omitted or
# given as None.
#
# Argument kinds, as the aliases below spell them:
#   - a numeric input is a NumericSeries, any number (anything with __float__
#     or __index__), a FloatConstant or a ConstantNumericSeries;
#   - option texts are parsed from exactly the lower-case values listed;
#   - lists accept any sequence except str (which a type checker cannot
#     exclude: `Sequence[str]` also admits a single str);
#   - mappings must be a dict (or a subclass), with str keys.

from collections.abc import Sequence
from typing import ClassVar, Literal, NoReturn, SupportsFloat, SupportsIndex, TypeAlias, final

from typing_extensions import Buffer
)";

}  // namespace

std::string stub_text(const Registration* entries, size_t count) {
  StubAliases aliases;
  std::string all, body;
  bool after_class = false;
  for (const Registration* entry = entries; entry != entries + count; ++entry) {
    std::string text;
    all += std::string("    \"") + entry->stub(aliases, text) + "\",\n";
    if (!entry->is_class && after_class) body += "\n";
    after_class = entry->is_class;
    body += text;
  }
  return std::string(stub_header) + "\n__all__ = [\n" + all + "]\n\n" + aliases.text() + body;
}

}  // namespace py
