// How Python arguments become numbers, strings, option values and nodes.
//
// Each conversion is a Convert<T> specialisation; a C++ function bound with
// the declarative layer names the conversion of a parameter by its type:
//
//   double                      float
//   int64_t                     integer
//   bool                        True or False
//   wire::String                string (str only)
//   Instance<C>                 class C
//   NumericSeriesInput ...      the node coercions below
//   construction::TimeUnit ...  option text, parsed
//   std::vector<T>              list of T
//   StringMapping<T, noun>      mapping from str to T
//   std::optional<T>            a parameter shown with "=None"
//   Default<T, value>           a parameter shown with "=value"
//
// A builder's parameter of a node type is taken through the conversion of
// that type (Parameter<P> below): wire::NumericSeries as NumericSeriesInput,
// wire::IntegerConstant as IntegerConstantInput, a node that one class holds
// as an instance of that class, lists and optionals of them likewise.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "construction/options.hpp"
#include "objects/wire.hpp"
#include "python/binding/calls.hpp"
#include "python/classes.hpp"

namespace py {

// float: anything the interpreter converts to a float.
template <>
struct Convert<double> {
  static std::string annotation(Stub& stub);
  static constexpr Kind accepted[] = {{"number", false, "(anything with __float__ or __index__)"}};
  static bool from(PyObject* object, double& out) {
    out = PyFloat_AsDouble(object);
    return !(out == -1.0 && PyErr_Occurred());
  }
};

// integer: an int (or an object with __index__) in the signed 64-bit range.
template <>
struct Convert<int64_t> {
  static std::string annotation(Stub& stub);
  static constexpr Kind accepted[] = {{"int", false, "in the signed 64-bit range (or anything with __index__)"}};
  static std::string literal(int64_t value) { return std::to_string(value); }
  static bool from(PyObject* object, int64_t& out) {
    out = PyLong_AsLongLong(object);
    return !(out == -1 && PyErr_Occurred());
  }
};

// bool: True or False, nothing else (not even an int).
template <>
struct Convert<bool> {
  static std::string annotation(Stub&) { return "bool"; }
  static std::string kinds() { return "True or False"; }
  static std::string accepts() { return kinds(); }
  static std::string literal(bool value) { return value ? "True" : "False"; }
  static bool from(PyObject* object, bool& out) {
    if (!PyBool_Check(object)) {
      set_cast_error(object, "bool");
      return false;
    }
    out = object == Py_True;
    return true;
  }
};

// string: a str, carried as UTF-8.
template <>
struct Convert<wire::String> {
  static std::string annotation(Stub&) { return "str"; }
  static constexpr Kind accepted[] = {{"str", false, "", "str"}};
  static bool from(PyObject* object, wire::String& out);
};

// --- node coercions with alternatives ------------------------------------------

// The exception being raised, taken out of the interpreter's error state.
Ref fetch_exception();

// TypeError listing why each alternative of a coercion failed.
[[gnu::cold]] void raise_no_alternative(const char* coercion, const char* const* names, const Ref* errors,
                                        size_t count);

template <class Out>
struct Alternative {
  const char* name;
  // Converts, or fails: with a Python error set, or with none when
  // `explain` can set it afterwards (so a cheap type test costs no message).
  bool (*attempt)(PyObject* object, Out& out);
  void (*explain)(PyObject* object) = nullptr;
};

// Tries the alternatives in order and keeps the first that succeeds. When all
// fail it raises the combined TypeError, or, unless `report`, returns false
// with no error set. An exception that must propagate (see
// is_ordinary_error) ends the attempts and stays set.
template <class Out, size_t N>
bool coerce(PyObject* object, Out& out, const char* coercion, const Alternative<Out> (&alternatives)[N],
            bool report = true) {
  Ref errors[N];
  for (size_t i = 0; i < N; ++i) {
    if (alternatives[i].attempt(object, out)) return true;
    if (alternatives[i].explain) continue;
    if (!is_ordinary_error()) return false;
    if (report) {
      errors[i] = fetch_exception();
    } else {
      PyErr_Clear();
    }
  }
  if (!report) return false;
  const char* names[N];
  for (size_t i = 0; i < N; ++i) {
    names[i] = alternatives[i].name;
    if (alternatives[i].explain) {
      alternatives[i].explain(object);
      if (!is_ordinary_error()) return false;
      errors[i] = fetch_exception();
    }
  }
  raise_no_alternative(coercion, names, errors, N);
  return false;
}

template <class C>
void cast_error(PyObject* object) {
  set_cast_error(object, C::name);
}

// "Wrapped": exactly an instance of class C, whose node is taken.
template <class C, class Out>
constexpr Alternative<Out> wrapped() {
  return {"Wrapped",
          [](PyObject* object, Out& out) {
            if (!is_instance<C>(object)) return false;
            out.node = node_of<C>(object);
            return true;
          },
          cast_error<C>};
}

// NumericSeriesInput: a NumericSeries, a number, a FloatConstant or a
// ConstantNumericSeries, as a numeric series node.
struct NumericSeriesInput {
  wire::NumericSeries node;
};

// The same conversion for operators, which discard its ordinary errors: false
// when `object` is not a numeric input, with no error set unless one that
// must propagate was raised.
bool numeric_operand(PyObject* object, wire::NumericSeries& out);

inline wire::NumericSeries constant_series(wire::DoubleConstant constant) {
  return wire::NumericSeries::constant(wire::ConstantNumericSeries::double_(std::move(constant)));
}

// The constant series of a number. Nodes are immutable, so equal numbers can
// share one: a small cache keeps the nodes of recently used numbers, which
// spares the operators three allocations in the common `s * 2 + 1`. It is
// never destroyed, so nothing is released after the interpreter has gone.
class NumberSeriesCache {
 public:
  ~NumberSeriesCache() {}

  wire::NumericSeries get(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    Entry& entry = entries_[(bits * 0x9E3779B97F4A7C15u) >> 60];
    if (!entry.node || entry.bits != bits) [[unlikely]]
      refill(entry, bits, value);
    return entry.node;
  }

 private:
  struct Entry {
    uint64_t bits = 0;
    wire::NumericSeries node;
  };

  [[gnu::noinline]] static void refill(Entry& entry, uint64_t bits, double value) {
    entry = {bits, constant_series(wire::DoubleConstant::literal(value))};
  }

  // In a union, whose members the destructor leaves alone.
  union {
    Entry entries_[16] = {};
  };
};
inline constinit NumberSeriesCache number_series_cache;

inline wire::NumericSeries number_series(double value) { return number_series_cache.get(value); }

// The series of an operand that is exactly an int or a float, for the
// operators' fast path: false for anything else, or an int beyond the range
// of a double, with no error set (the general conversion then decides).
inline bool plain_number(PyObject* object, wire::NumericSeries& out) {
  double value;
  if (PyFloat_CheckExact(object)) {
    value = PyFloat_AsDouble(object);
  } else if (PyLong_CheckExact(object)) {
    value = PyLong_AsDouble(object);
    if (value == -1.0 && PyErr_Occurred()) [[unlikely]] {
      PyErr_Clear();
      return false;
    }
  } else {
    return false;
  }
  out = number_series(value);
  return true;
}

// ConstantNumericSeriesInput: a ConstantNumericSeries, a number or a
// FloatConstant, as a constant series node.
struct ConstantNumericSeriesInput {
  wire::ConstantNumericSeries node;
};

// FloatConstantInput: a FloatConstant or a number, as a double constant.
struct FloatConstantInput {
  wire::DoubleConstant node;
};

// StringConstantInput: a StringConstant or a str, as a string constant.
struct StringConstantInput {
  wire::StringConstant node;
};

// IntegerConstantInput: an IntegerConstant, or an integer that becomes a
// 32-bit literal when the node is built (`build` may then throw
// std::out_of_range, after every argument has been converted).
struct IntegerConstantInput {
  wire::IntegerConstant node;
  int64_t literal = 0;

  wire::IntegerConstant build() const;
};

// SeriesInput: a CategoricalSeries, NumericSeries or StructSeries, as a
// series node.
struct SeriesInput {
  wire::Series node;
};

#define COMPUTE_CONVERT(T, ...)                     \
  template <>                                       \
  struct Convert<T> {                               \
    static constexpr Kind accepted[] = __VA_ARGS__; \
    static std::string annotation(Stub&);           \
    static bool from(PyObject* object, T& out);     \
  }

COMPUTE_CONVERT(NumericSeriesInput,
                {{"NumericSeries", true}, {"number"}, {"FloatConstant", true}, {"ConstantNumericSeries", true}});
COMPUTE_CONVERT(ConstantNumericSeriesInput, {{"ConstantNumericSeries", true}, {"number"}, {"FloatConstant", true}});
COMPUTE_CONVERT(FloatConstantInput, {{"FloatConstant", true}, {"number"}});
COMPUTE_CONVERT(StringConstantInput, {{"StringConstant", true}, {"str", false, "", "str"}});
COMPUTE_CONVERT(IntegerConstantInput,
                {{"int", false, "(a literal must lie in the signed 32-bit range)"}, {"IntegerConstant", true}});
COMPUTE_CONVERT(SeriesInput, {{"CategoricalSeries", true}, {"NumericSeries", true}, {"StructSeries", true}});
#undef COMPUTE_CONVERT

// The node types whose parameters accept more than an instance of a class:
// a builder's wire::NumericSeries parameter takes a NumericSeriesInput, and
// so on. A literal integer becomes its node when taken.
#define COMPUTE_NODE_INPUT(NodeType, InputType)                           \
  template <>                                                             \
  struct Parameter<NodeType> {                                            \
    using Input = InputType;                                              \
    static NodeType take(Input&& input) { return std::move(input.node); } \
  }

COMPUTE_NODE_INPUT(wire::NumericSeries, NumericSeriesInput);
COMPUTE_NODE_INPUT(wire::ConstantNumericSeries, ConstantNumericSeriesInput);
COMPUTE_NODE_INPUT(wire::DoubleConstant, FloatConstantInput);
COMPUTE_NODE_INPUT(wire::StringConstant, StringConstantInput);
COMPUTE_NODE_INPUT(wire::Series, SeriesInput);
#undef COMPUTE_NODE_INPUT

// Any other node held by a single class: an instance of the class.
template <held_by_one_class Node>
struct Parameter<Node> {
  using Input = Instance<ClassOf<Node>>;
  static Node take(Input&& input) { return std::move(input.node); }
};

template <>
struct Parameter<wire::IntegerConstant> {
  using Input = IntegerConstantInput;
  static wire::IntegerConstant take(Input&& input) { return input.build(); }
};

template <class P>
struct Parameter<std::optional<P>> {
  using Input = std::optional<typename Parameter<P>::Input>;
  static std::optional<P> take(Input&& input) {
    if constexpr (std::is_same_v<Input, std::optional<P>>) return std::move(input);
    if (!input) return std::nullopt;
    return Parameter<P>::take(std::move(*input));
  }
};

template <class P>
struct Parameter<std::vector<P>> {
  using Input = std::vector<typename Parameter<P>::Input>;
  static std::vector<P> take(Input&& inputs) {
    if constexpr (std::is_same_v<Input, std::vector<P>>) return std::move(inputs);
    std::vector<P> taken;
    taken.reserve(inputs.size());
    for (auto& input : inputs) taken.push_back(Parameter<P>::take(std::move(input)));
    return taken;
  }
};

// A list of records that instances hold themselves: the parts that each
// holds (see RootParts) are kept by the list's node.
template <root_record P>
  requires held_by_one_class<P>
struct Parameter<wire::List<P>> {
  using Input = std::vector<Instance<ClassOf<P>>>;
  static wire::List<P> take(Input&& inputs) {
    std::vector<P> records;
    std::vector<wire::PlacedParts> placed;
    records.reserve(inputs.size());
    for (auto& input : inputs) {
      if (input.root.parts) placed.push_back({records.size() * sizeof(P), input.root.parts.get()});
      records.push_back(std::move(input.node));
    }
    wire::List<P> list(std::move(records));
    wire::place_parts(list, placed);
    return list;
  }
};

// --- datetime ----------------------------------------------------------------------

// What the conversions take from the datetime module, looked up on first use
// and kept for the process.
struct DatetimeTypes {
  PyTypeObject* timedelta = nullptr;
  PyTypeObject* datetime = nullptr;
  PyObject* epoch = nullptr;  // 1970-01-01 00:00 UTC
};

extern DatetimeTypes datetime_types;

// Looks the types up; false with the error set when that fails.
bool prepare_datetime_types();

// A timedelta (any subclass, read as the class itself defines it) as whole
// seconds (the floor) and the nanoseconds beyond them.
bool seconds_and_nanos(PyObject* delta, int64_t& seconds, int64_t& nanos);

// --- option text -----------------------------------------------------------------

// ValueError "Failed to convert '<text>' to <Enum> enum: Invalid custom type: <text>".
[[gnu::cold]] void raise_option_error(std::string_view text, std::string_view option);

// The text of str(object), for parsing.
bool object_text(PyObject* object, Ref& holder, std::string_view& text);

// Adds the note "expected one of: 'a', 'b'" to the exception being raised.
[[gnu::cold]] void note_accepted_texts(const std::string_view* texts, size_t count);

// An option parsed from the text of str(argument).
template <class E>
  requires requires { construction::Option<E>::texts; }
struct Convert<E> {
  static std::string annotation(Stub& stub) {
    std::string texts;
    for (std::string_view text : construction::Option<E>::texts) {
      texts += std::string(texts.empty() ? "" : ", ") + "\"" + std::string(text) + "\"";
    }
    return stub.use("_" + std::string(construction::Option<E>::name), "Literal[" + texts + "]");
  }
  static std::string kinds() {
    std::string texts;
    for (std::string_view text : construction::Option<E>::texts) {
      texts += std::string(texts.empty() ? "" : ", ") + "`\"" + std::string(text) + "\"`";
    }
    return "one of the texts " + texts;
  }
  static std::string accepts() {
    std::string texts;
    for (std::string_view text : construction::Option<E>::texts) {
      texts += std::string(texts.empty() ? "" : ", ") + "'" + std::string(text) + "'";
    }
    return "one of the texts " + texts;
  }
  static std::string literal(E value) {
    return "'" + std::string(construction::Option<E>::texts[static_cast<size_t>(value)]) + "'";
  }
  static bool from(PyObject* object, E& out) {
    text_refused = false;
    Ref holder;
    std::string_view text;
    if (!object_text(object, holder, text)) return false;
    if (auto value = construction::parse_option<E>(text)) {
      out = *value;
      return true;
    }
    raise_option_error(text, construction::Option<E>::name);
    text_refused = true;
    return false;
  }

  // A text that did not parse is told the accepted ones.
  static void explain_failure() {
    const auto& texts = construction::Option<E>::texts;
    if (text_refused) note_accepted_texts(texts, std::size(texts));
  }

 private:
  // Initial-exec: the loader sets it up with the thread, so that its first
  // use needs no memory.
  [[gnu::tls_model("initial-exec")]] static inline thread_local bool text_refused = false;
};

// --- collections -----------------------------------------------------------------

// Looks up what the conversions need from other modules; false with the
// error set when that fails. Called when the module is executed, and on use
// until it succeeds.
bool prepare_conversions();

// Iterates a sequence argument (not a str); false with the error set when it
// is not one.
bool sequence_iterator(PyObject* object, Ref& iterator);

// Runs the signal handlers every so many items of a collection, whose length
// (that of an endless iterator included) the caller decides; false with the
// exception of a handler set.
class SignalPoll {
 public:
  bool keep_going() {
    constexpr uint32_t interval = 1u << 12;
    return ++items_ % interval != 0 || PyErr_CheckSignals() == 0;
  }

 private:
  uint32_t items_ = 0;
};

// list of T: each element converted in iteration order.
template <class T>
struct Convert<std::vector<T>> {
  static std::string annotation(Stub& stub) { return "Sequence[" + Convert<T>::annotation(stub) + "]"; }
  static std::string kinds() { return "a sequence (not a str) of " + kinds_of<T>(); }
  static std::string accepts() { return "a list of " + plural_of<T>(); }
  static bool from(PyObject* object, std::vector<T>& out) {
    Ref iterator;
    if (!sequence_iterator(object, iterator)) return false;
    out.clear();
    SignalPoll poll;
    while (Ref item{PyIter_Next(iterator.get())}) {
      if (!Convert<T>::from(item.get(), out.emplace_back())) {
        tell_failed_item(item.get(), "at index " + std::to_string(out.size() - 1));
        return false;
      }
      if (!poll.keep_going()) return false;
    }
    return !PyErr_Occurred();
  }
};

// The entries of a mapping argument, one at a time: a dict (or a subclass)
// through the dict's own items, whatever a subclass makes of items(); any
// other collections.abc.Mapping through keys() and __getitem__.
class MappingItems {
 public:
  // False with the error set when `object` (which the caller holds) is not a
  // mapping: "'<type>' object is not an instance of 'dict'".
  bool open(PyObject* object);
  // The next entry; false at its end, or with the error set (which includes
  // the exception of a signal handler, checked every so many entries).
  bool next(Ref& key, Ref& value);
  // Whether two keys read may hold the same text: a key that is not exactly
  // a str, or a mapping other than a dict, can give repeats.
  bool keys_may_repeat() const { return !is_dict_ || inexact_key_; }

 private:
  PyObject* mapping_ = nullptr;
  Ref iterator_;
  bool is_dict_ = false;
  bool inexact_key_ = false;
  SignalPoll poll_;
};

// ValueError "duplicate <noun> name '<name>'" for the first name that
// repeats; true when none does. Checks for signals.
bool refuse_duplicates(const std::vector<std::string_view>& names, const char* noun);

// mapping from str to T: any mapping (see MappingItems), in its iteration
// order (which no consumer relies on). Key is what the keys stand for in the
// stub: a str, or the text of an option that the caller parses (see
// parse_keys). Two keys with the same text raise ValueError "duplicate
// <noun> name '<key>'".
template <class T, Name noun, class Key = wire::String>
struct StringMapping {
  std::vector<std::pair<wire::String, T>> entries;
};

// Tells the parameter's record (see FailedItem) that the value at `key`
// failed to convert.
void tell_failed_value(PyObject* value, PyObject* key);

// The entries (name and value) of a mapping: each key converted as a str,
// each value by `convert(key, value, converted)`; false with the error set
// when a conversion fails or a key repeats.
template <class Entry, class ConvertValue>
bool read_mapping(PyObject* object, std::vector<Entry>& entries, const char* noun, ConvertValue&& convert) {
  MappingItems items;
  if (!items.open(object)) return false;
  entries.clear();
  Ref key, value;
  while (items.next(key, value)) {
    auto& [name, converted] = entries.emplace_back();
    if (!Convert<wire::String>::from(key.get(), name)) {
      tell_failed_item(key.get(), "as a key");
      return false;
    }
    if (!convert(key.get(), value.get(), converted)) {
      tell_failed_value(value.get(), key.get());
      return false;
    }
  }
  if (PyErr_Occurred()) return false;
  if (!items.keys_may_repeat()) return true;
  std::vector<std::string_view> names;
  names.reserve(entries.size());
  for (const auto& [name, _] : entries) names.push_back(name.view());
  return refuse_duplicates(names, noun);
}

template <class T, Name noun, class Key>
struct Convert<StringMapping<T, noun, Key>> {
  static std::string annotation(Stub& stub) {
    // One statement each: the order in which the aliases are first used is the stub's order.
    std::string key = Convert<Key>::annotation(stub);
    std::string item = Convert<T>::annotation(stub);
    return "Mapping[" + key + ", " + item + "]";
  }
  static std::string kinds() {
    return "a mapping (a dict or any other) from " + kinds_of<Key>() + " to " + kinds_of<T>();
  }
  static std::string accepts() { return "a mapping from str to " + plural_of<T>(); }
  static bool from(PyObject* object, StringMapping<T, noun, Key>& out) {
    return read_mapping(object, out.entries, noun.text,
                        [](PyObject*, PyObject* value, T& converted) { return Convert<T>::from(value, converted); });
  }
};

// The keys of a mapping parsed as options; throws a ValueError naming the
// first key that does not parse.
template <class E, class T, Name noun>
std::vector<std::pair<E, T>> parse_keys(StringMapping<T, noun, E>&& mapping) {
  std::vector<std::pair<E, T>> parsed;
  parsed.reserve(mapping.entries.size());
  for (auto& [key, value] : mapping.entries) {
    auto option = construction::parse_option<E>(key.view());
    if (!option) {
      throw Raise{PyExc_ValueError, "Invalid enum key '" + std::string(key.view()) + "' for " +
                                        std::string(construction::Option<E>::name) +
                                        " in map: " + construction::parse_error(key.view())};
    }
    parsed.emplace_back(*option, std::move(value));
  }
  return parsed;
}

// The node of an optional converted input (or class instance).
template <class Input>
auto node_if(std::optional<Input>&& input) -> std::optional<decltype(Input::node)> {
  if (!input) return std::nullopt;
  return std::move(input->node);
}

// Nodes out of converted inputs (lists of NumericSeriesInput and the like).
template <class Input>
auto nodes_of(std::vector<Input>&& inputs) {
  std::vector<decltype(Input::node)> nodes;
  nodes.reserve(inputs.size());
  for (Input& input : inputs) nodes.push_back(std::move(input.node));
  return nodes;
}

}  // namespace py
