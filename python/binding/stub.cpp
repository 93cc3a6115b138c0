// Signatures and the type stub: the text signature of each binding, and the
// stub written from the declarations of the bindings, with docstrings made of
// the prose beside each declaration and of what the declaration itself knows.
#include <algorithm>
#include <string_view>

#include "python/binding/class_registry.hpp"

namespace py {

const char* group_title(Group group) {
  switch (group) {
    case Group::none:
      return "";
    case Group::constructors:
      return "Constructors";
    case Group::transforms:
      return "Transforms";
    case Group::ranges:
      return "Ranges";
    case Group::aggregation:
      return "Aggregation";
    case Group::conversion:
      return "Conversion";
    case Group::requests:
      return "Templates and requests";
    case Group::reading_and_writing:
      return "Reading and writing";
    case Group::inspection:
      return "Looking at objects";
    case Group::operators:
      return "Operators";
    case Group::pickling_and_copying:
      return "Pickling and copying";
  }
  return "";
}

Signature::Signature(const char* function, std::vector<const char*> names, std::vector<std::string> defaults_,
                     Callable callable_, std::vector<Annotate> annotations_, std::vector<Describe> kinds_,
                     Annotate result_)
    : name(function),
      parameters(std::move(names)),
      defaults(std::move(defaults_)),
      callable(callable_),
      annotations(std::move(annotations_)),
      kinds(std::move(kinds_)),
      result(result_) {
  const bool is_method = callable == Callable::method;
  doc = name + (is_method ? "($self" : "(");
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0 || is_method) doc += ", ";
    doc += parameters[i];
    optional.push_back(!defaults[i].empty());
    if (optional.back()) doc += "=" + defaults[i];
    interned.push_back(PyUnicode_InternFromString(parameters[i]));
    if (!interned.back()) throw ErrorAlreadySet();
  }
  doc += ")\n--\n\n";
}

std::string Stub::use(std::string name, const std::string& definition, const char* comment) {
  for (const std::string& known : names_) {
    if (known == name) return name;
  }
  names_.push_back(name);
  if (*comment) aliases_ += std::string("# ") + comment + "\n";
  aliases_ += name + ": TypeAlias = " + definition + "\n";
  return name;
}

std::string Stub::aliases() const { return aliases_; }

std::vector<std::string> finishing_methods(const char* name, const Members& members) {
  std::vector<std::string> finishers;
  if (!std::string_view(name).ends_with("Builder")) return finishers;
  for (const Method& method : members.methods) {
    if (method.signature && method.signature->callable == Callable::method) finishers.push_back(method.signature->name);
  }
  return finishers;
}

void note_finishers(const char* name, const Members& members, Stub& stub) {
  std::vector<std::string> finishers = finishing_methods(name, members);
  if (!finishers.empty()) stub.finishers(name) = std::move(finishers);
}

namespace {

constexpr size_t line_limit = 120;

// "a, b or c", each in backquotes.
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += "`" + names[i] + "`";
  }
  return text;
}

// Capitalises the first letter of a sentence.
std::string sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// What a bound method or function adds to its prose: the accepted kinds of
// each parameter, its default, and the result.
struct Facts {
  std::vector<std::string> parameters;  // "name: text"
  std::string returns;
  std::string raises;
};

constexpr std::string_view option_refused =
    "ValueError: when an option text is not one of the accepted texts; notes name the parameter and list the "
    "accepted texts.";

Facts facts(const Doc& doc, const Signature& signature, Stub& stub) {
  Facts facts;
  for (size_t i = 0; i < signature.parameters.size(); ++i) {
    std::string text = i < doc.parameters.size() ? doc.parameters[i] : "";
    if (!text.empty()) text += " ";
    text += "Accepts " + signature.kinds[i]() + ".";
    const std::string& fallback = signature.defaults[i];
    if (fallback == "None") {
      text += " Optional: may be omitted or None.";
    } else if (!fallback.empty()) {
      text += " Defaults to `" + fallback + "`.";
    }
    facts.parameters.push_back(std::string(signature.parameters[i]) + ": " + text);
  }
  if (!doc.returns.empty()) {
    facts.returns = doc.returns;
  } else {
    const std::string result = signature.result(stub);
    facts.returns = sentence(std::string(indefinite_article(result)) + " `" + result + "`");
    if (std::vector<std::string>& finishers = stub.finishers(result); !finishers.empty()) {
      facts.returns += "; finish with " + listed(finishers);
    }
    facts.returns += ".";
  }
  facts.raises = doc.raises;
  if (signature.parses_option_text) facts.raises += (facts.raises.empty() ? "" : "\n") + std::string(option_refused);
  return facts;
}

// The text of a docstring in the style the reference site reads (Google
// style), as the interpreter shows it at run time.
std::string docstring_text(const Doc& doc, const Facts& facts) {
  std::vector<std::string> parts;
  if (!doc.summary.empty()) parts.push_back(doc.summary);
  if (!doc.details.empty()) parts.push_back(doc.details);
  if (!doc.tag.empty())
    parts.push_back(std::string("Writes ") + indefinite_article(doc.tag) + " `" + doc.tag + "` node.");
  if (!doc.example.empty()) parts.push_back("Example:\n```python\n" + doc.example + "\n```");
  auto section = [&](const char* title, const std::string& lines) {
    std::string text = std::string(title) + ":";
    size_t start = 0;
    while (start <= lines.size()) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      text += "\n    " + lines.substr(start, end - start);
      start = end + 1;
    }
    parts.push_back(text);
  };
  if (!facts.parameters.empty()) {
    std::string lines;
    for (const std::string& line : facts.parameters) lines += (lines.empty() ? "" : "\n") + line;
    section("Args", lines);
  }
  if (!facts.returns.empty()) section("Returns", facts.returns);
  if (!facts.raises.empty()) section("Raises", facts.raises);

  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "\n\n") + part;
  return text;
}

// The docstring as the stub writes it: quoted and indented.
std::string docstring(std::string_view indent, const Doc& doc, const Facts& facts) {
  const std::string text = docstring_text(doc, facts);
  // Backslashes stay literal, and no quote can close the string early.
  std::string escaped;
  for (char c : text) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '"' && (escaped.empty() || escaped.back() == '"')) {
      escaped += "\\\"";
    } else {
      escaped += c;
    }
  }
  std::string out = std::string(indent) + "\"\"\"";
  for (size_t start = 0; start <= escaped.size();) {
    size_t end = std::min(escaped.find('\n', start), escaped.size());
    std::string_view line(escaped.data() + start, end - start);
    if (start > 0) out += line.empty() ? "\n" : "\n" + std::string(indent);
    out += line;
    start = end + 1;
  }
  if (escaped.find('\n') != std::string::npos || escaped.ends_with('"')) out += "\n" + std::string(indent);
  return out + "\"\"\"\n";
}

// "def name(first, second) -> result:" and its docstring, indented, its
// parameters on lines of their own when the line would be too long.
void definition(std::string_view indent, const std::string& head, const std::vector<std::string>& parameters,
                const std::string& result, const std::string& documentation, std::string& out) {
  std::string joined;
  for (const std::string& parameter : parameters) joined += (joined.empty() ? "" : ", ") + parameter;
  std::string line = std::string(indent) + head + "(" + joined + ") -> " + result + ":";
  if (line.size() <= line_limit) {
    out += line + "\n";
  } else {
    out += std::string(indent) + head + "(\n";
    for (const std::string& parameter : parameters) out += std::string(indent) + "    " + parameter + ",\n";
    out += std::string(indent) + ") -> " + result + ":\n";
  }
  out += documentation;
}

void signature_stub(std::string_view indent, const Signature& signature, const Doc& doc, Stub& stub, std::string& out) {
  std::vector<std::string> parameters;
  if (signature.callable == Callable::method) parameters.push_back("self");
  if (signature.callable == Callable::constructor) parameters.push_back("cls");
  for (size_t i = 0; i < signature.parameters.size(); ++i) {
    std::string parameter = std::string(signature.parameters[i]) + ": " + signature.annotations[i](stub);
    if (!signature.defaults[i].empty()) parameter += " = " + signature.defaults[i];
    parameters.push_back(std::move(parameter));
  }
  if (signature.callable == Callable::static_method) out += std::string(indent) + "@staticmethod\n";
  const std::string name = signature.callable == Callable::constructor ? "__new__" : signature.name;
  const std::string body = std::string(indent) + "    ";
  definition(indent, "def " + name, parameters, signature.result(stub),
             docstring(body, doc, facts(doc, signature, stub)), out);
}

// A method the layer writes: its line as given, and its documentation.
void written_stub(const std::string& line, const Doc& doc, std::string& out) {
  out += "    " + line + ":\n" + docstring("        ", doc, {{}, doc.returns, doc.raises});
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

// The documentation of the index-th method of a slot, with its operand.
std::string slot_docstring(const Slot& slot, size_t index, bool has_operand, const std::string& result, Stub& stub) {
  Doc doc = index < slot.documentation.size() ? slot.documentation[index] : Doc{};
  Facts facts;
  if (has_operand) {
    std::string text = doc.parameters.empty() ? "" : doc.parameters[0] + " ";
    facts.parameters.push_back("other: " + text + "Accepts " + slot.operand(stub) + ".");
  }
  if (!result.empty()) facts.returns = sentence(std::string(indefinite_article(result)) + " `" + result + "`.");
  facts.raises = doc.raises;
  return docstring("        ", doc, facts);
}

void slot_stub(const char* class_name, const Slot& slot, Stub& stub, std::string& out) {
  const int number = slot.slot.slot;
  const std::string self = class_name;
  auto method = [&](size_t index, const std::string& head, const std::string& result) {
    out += "    def " + head + " -> " + result + ":\n" +
           slot_docstring(slot, index, head.find("other") != std::string::npos, result, stub);
  };
  for (const Operator& op : binary_operators) {
    if (op.slot != number) continue;
    const std::string operand = slot.operand(stub), result = slot.result(stub);
    method(0, std::string(op.forward) + "(self, other: " + operand + ", /)", result);
    method(1, std::string(op.reflected) + "(self, other: " + operand + ", /)", result);
    return;
  }
  switch (number) {
    case Py_nb_power: {
      const std::string operand = slot.operand(stub), result = slot.result(stub);
      method(0, "__pow__(self, other: " + operand + ", mod: None = None, /)", result);
      method(1, "__rpow__(self, other: " + operand + ", mod: None = None, /)", result);
      return;
    }
    case Py_nb_negative:
      method(0, "__neg__(self)", self);
      return;
    case Py_tp_richcompare: {
      const std::string operand = slot.operand(stub), result = slot.result(stub);
      const char* names[] = {"__lt__", "__le__", "__eq__", "__ne__", "__gt__", "__ge__"};
      for (size_t i = 0; i < std::size(names); ++i) {
        std::string_view name = names[i];
        // Comparisons that build objects differ from object's on purpose.
        const char* ignore = name == "__eq__" || name == "__ne__" ? "  # type: ignore[override]" : "";
        out += std::string("    def ") + names[i] + "(self, other: " + operand + ", /) -> " + result + ":" + ignore +
               "\n" + slot_docstring(slot, i, true, result, stub);
      }
      return;
    }
    case Py_tp_repr:
      out += "    def __repr__(self) -> str:\n" + slot_docstring(slot, 0, false, "str", stub);
      return;
    case Py_tp_hash:
      out += "    __hash__: ClassVar[None]  # type: ignore[assignment]\n";
      return;
    case Py_nb_bool:
      out += "    def __bool__(self) -> NoReturn:\n" + slot_docstring(slot, 0, false, "", stub);
      return;
    default:
      return;  // __new__ comes from the constructor's signature
  }
}

}  // namespace

std::string runtime_doc(const Method& method, Stub& stub) {
  if (method.signature) {
    return method.signature->doc +
           docstring_text(method.documentation, facts(method.documentation, *method.signature, stub));
  }
  const Doc& doc = method.documentation;
  return std::string(method.definition.ml_doc ? method.definition.ml_doc : "") +
         docstring_text(doc, {{}, doc.returns, doc.raises});
}

std::string runtime_class_doc(const Members& members) {
  const Doc& doc = members.documentation;
  return (members.constructor ? members.constructor->doc : std::string()) + docstring_text(doc, {{}, {}, doc.raises});
}

std::string runtime_module_doc(const Doc& module) { return docstring_text(module, {{}, {}, module.raises}); }

void class_stub(const char* name, const Members& members, Stub& stub, std::string& out) {
  out += std::string("\n@final\nclass ") + name + ":\n";
  out += docstring("    ", members.documentation, {{}, {}, members.documentation.raises});
  // The methods by group, each group under a comment line that names it; a
  // method without a group comes first, under none.
  Group current = Group::none;
  auto open = [&](Group group) {
    if (group == current) return;
    current = group;
    out += std::string("    # -- ") + group_title(group) + " --\n";
  };
  auto methods = [&](Group group) {
    for (const Method& method : members.methods) {
      if (method.documentation.group != group) continue;
      open(group);
      if (method.signature) {
        signature_stub("    ", *method.signature, method.documentation, stub, out);
      } else {
        written_stub(method.stub, method.documentation, out);
      }
    }
  };
  methods(Group::none);
  if (members.constructor) {
    open(Group::constructors);
    signature_stub("    ", *members.constructor, members.constructor_documentation, stub, out);
  }
  for (Group group : {Group::constructors, Group::transforms, Group::ranges, Group::aggregation, Group::conversion,
                      Group::requests, Group::reading_and_writing, Group::inspection}) {
    // __repr__ is a slot, but for looking at the object.
    for (const Slot& slot : members.slots) {
      if (group != Group::inspection || slot.slot.slot != Py_tp_repr) continue;
      open(group);
      slot_stub(name, slot, stub, out);
    }
    methods(group);
  }
  std::string operators;
  for (const Slot& slot : members.slots) {
    if (slot.slot.slot != Py_tp_repr) slot_stub(name, slot, stub, operators);
  }
  if (!operators.empty()) {
    open(Group::operators);
    out += operators;
  }
  methods(Group::operators);
  methods(Group::pickling_and_copying);
}

void function_stub(const Method& function, Stub& stub, std::string& out) {
  signature_stub("", *function.signature, function.documentation, stub, out);
}

namespace {

constexpr const char* stub_notes = R"(
# Type stubs for the extension module `_compute`, written from the module's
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
#   - mappings are any collections.abc.Mapping (a dict, a mappingproxy, ...),
#     with str keys, each text once;
#   - a Duration parameter also takes a datetime.timedelta.

import datetime
from collections.abc import Mapping, Sequence
from typing import ClassVar, Literal, NoReturn, SupportsFloat, SupportsIndex, TypeAlias, final

from typing_extensions import Buffer
)";

}  // namespace

std::string stub_text(const Doc& module, const Registration* entries, size_t count) {
  Stub stub;
  for (const Registration* entry = entries; entry != entries + count; ++entry) {
    if (entry->note) entry->note(stub);
  }
  std::string all, body;
  bool after_class = false;
  for (const Registration* entry = entries; entry != entries + count; ++entry) {
    std::string text;
    all += std::string("    \"") + entry->stub(stub, text) + "\",\n";
    const bool is_class = entry->note != nullptr;
    if (!is_class && after_class) body += "\n";
    after_class = is_class;
    body += text;
  }
  return docstring("", module, {{}, {}, module.raises}) + stub_notes + "\n__all__ = [\n" + all + "]\n\n" +
         stub.aliases() + body;
}

}  // namespace py
