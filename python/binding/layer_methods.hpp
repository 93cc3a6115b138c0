// The methods the layer adds to every class: to_json, from_json, pickling,
// copies and variables().
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "objects/json_decoding.hpp"
#include "objects/type_description.hpp"
#include "objects/variables.hpp"
#include "python/binding/calls.hpp"
#include "python/binding/pickling.hpp"
#include "python/binding/reading.hpp"

namespace py {

// The JSON of a wire value as a str (declared in reading.hpp, which uses it
// too); ValueError if it cannot be written. With `wrote_unknown`, also
// whether the value held an unknown part.

// --- reading JSON back, pickling and copying ---------------------------------

// The UTF-8 bytes of a str, bytes or other bytes-like object; `holder` keeps
// them alive (a copy for mutable buffers). TypeError for anything else.
bool json_input(PyObject* object, Ref& holder, std::string_view& text);

// Raises the failure of a decoding: ValueError with `error`, or, when `error`
// is empty, the exception that the interrupt check has set.
[[gnu::cold]] void raise_decoding_error(const std::string& error);

// As a parameter: JSON text, read by the function that takes it.
struct JsonText {
  Ref holder;  // what keeps `text` alive
  std::string_view text;
};

template <>
struct Convert<JsonText> {
  static std::string annotation(Stub& stub) {
    return stub.use("_JsonText", "str | Buffer",
                    "JSON text: a str, or UTF-8 in bytes, a bytearray or any other buffer.");
  }
  static std::string kinds() { return "a str, or UTF-8 in bytes, a bytearray or any other bytes-like object"; }
  static std::string accepts() { return "a str or a bytes-like object"; }
  static bool from(PyObject* object, JsonText& out) { return json_input(object, out.holder, out.text); }
};

// `json` read as a value of wire type T; a failure raises with the note of
// the parameter `text`.
// With `root_parts`, the parts of a record read as T itself go there.
template <class T>
T read_wire_value(const JsonText& json, bool allow_unknown, std::unique_ptr<wire::ExtraParts>* root_parts = nullptr) {
  T value{};
  std::string error;
  if (!wire::decode_json(json.text, value, error, allow_unknown, root_parts)) [[unlikely]] {
    raise_decoding_error(error);
    note_parameter("text");
    throw ErrorAlreadySet{};
  }
  return value;
}

template <class C>
Instance<C> from_json(JsonText json, Default<bool, false> allow_unknown) {
  if constexpr (root_record<typename C::Node>) {
    std::unique_ptr<wire::ExtraParts> parts;
    Instance<C> read{read_wire_value<typename C::Node>(json, allow_unknown.value, &parts)};
    read.root.parts = std::move(parts);
    return read;
  } else {
    return {read_wire_value<typename C::Node>(json, allow_unknown.value)};
  }
}

// The module's private `_from_json(class_name, text)`, which unpickles a
// node of any class from the pickles of earlier versions, which hold its
// JSON; set when the module is created and kept for the process. Nodes now
// pickle in binary (pickling.hpp).
inline PyObject* pickled_json_reader = nullptr;

// C.from_json(text) or, with allow_unknown, C.from_json(text, True).
template <class C>
PyObject* read_json(PyObject* text, bool allow_unknown) {
  PyObject* arguments[] = {text, Py_True};
  return Bound<&from_json<C>, void, "from_json">::call(nullptr, arguments, allow_unknown ? 2 : 1, nullptr);
}

inline constexpr const char* reduce_stub = "def __reduce__(self) -> tuple[object, tuple[object, ...]]";

// The documentation of the methods the layer adds to every class.
Doc reduce_doc();
Doc to_json_doc();
// Of variables(): the names a node refers to, or that a request leaves unbound.
Doc variables_doc(bool request);
Doc from_json_doc();
Doc copy_doc();

// __reduce__ for a class whose state `reduce` turns into a call that makes it
// again.
template <class C, PyObject* (*reduce)(const typename C::Node&)>
Method reduce_method() {
  return {{"__reduce__", [](PyObject* self, PyObject*) { return guarded([&] { return reduce(node_of<C>(self)); }); },
           METH_NOARGS, "__reduce__($self, /)\n--\n\n"},
          nullptr,
          reduce_stub,
          reduce_doc()};
}

// Instances never change, so a copy is the instance itself.
PyObject* same_instance(PyObject* self, PyObject*);

template <class T>
concept describes_wire_value = requires { wire::Described<T>::value; };

// --- the variables a node refers to ------------------------------------------

// A new list of str.
PyObject* name_list(const std::vector<std::string_view>& names);

// variables(): the sorted names of the context variables that the node of
// `self` refers to; of a request, those its context leaves unbound.
template <class C>
PyObject* variables(PyObject* self, PyObject*) {
  return guarded([&]() -> PyObject* {
    const typename C::Node& node = node_of<C>(self);
    std::vector<std::string_view> names;
    bool complete;
    if constexpr (std::is_same_v<typename C::Node, wire::ComputeNodeWithContext>) {
      complete = wire::collect_unbound_variables(node, names);
    } else {
      complete = wire::collect_variables(*wire::Described<typename C::Node>::value, &node, names);
    }
    return complete ? name_list(names) : nullptr;  // else the interrupt check set the error
  });
}

// The methods every class gets: copying and, for a class that holds a wire
// node, to_json, tree(), _repr_html_(), equals(), variables(), from_json and
// pickling.
template <class C>
std::vector<Method> layer_methods() {
  std::vector<Method> methods;
  if constexpr (describes_wire_value<typename C::Node>) {
    methods.push_back({{"to_json", method_pointer(to_json_method<C>), METH_FASTCALL | METH_KEYWORDS,
                        "to_json($self, indent=None)\n--\n\n"},
                       nullptr,
                       "def to_json(self, indent: int | None = None) -> str",
                       to_json_doc()});
    for (Method& method : reading_methods<C>()) methods.push_back(std::move(method));
    methods.push_back({{"variables", variables<C>, METH_NOARGS, "variables($self)\n--\n\n"},
                       nullptr,
                       "def variables(self) -> list[str]",
                       variables_doc(std::is_same_v<typename C::Node, wire::ComputeNodeWithContext>)});
    methods.push_back(static_method<from_json<C>, "from_json">("text", "allow_unknown").doc(from_json_doc()));
    methods.push_back({{"__reduce__", reduce_to_binary<C>, METH_NOARGS, "__reduce__($self, /)\n--\n\n"},
                       nullptr,
                       reduce_stub,
                       reduce_doc()});
  }
  const std::string name = C::name;
  methods.push_back({{"__copy__", same_instance, METH_NOARGS, "__copy__($self, /)\n--\n\n"},
                     nullptr,
                     "def __copy__(self) -> " + name,
                     copy_doc()});
  methods.push_back({{"__deepcopy__", same_instance, METH_O, "__deepcopy__($self, memo, /)\n--\n\n"},
                     nullptr,
                     "def __deepcopy__(self, memo: object, /) -> " + name,
                     copy_doc()});
  return methods;
}

}  // namespace py
