// The module `_compute`: the registry of its classes and functions, in the
// order of registry.hpp, and the text of its type stub.
#include <array>
#include <string>
#include <string_view>

#include "objects/binary_decoding.hpp"
#include "objects/interrupt.hpp"
#include "python/classes.hpp"
#include "python/classes/aggregation_builders.hpp"
#include "python/classes/range_builders.hpp"
#include "python/coercion.hpp"
#include "python/module_functions.hpp"

namespace py {

namespace {

#define COMPUTE_CLASS_ENTRY(Name, Node) class_entry<Name>(),
#define COMPUTE_FUNCTION_ENTRY(name) function_entry<module_functions::name>(),
constexpr Registration registry[] = {COMPUTE_REGISTRY(COMPUTE_CLASS_ENTRY, COMPUTE_FUNCTION_ENTRY)};
#undef COMPUTE_CLASS_ENTRY
#undef COMPUTE_FUNCTION_ENTRY

}  // namespace

std::vector<std::string> builder_finishers(PyObject* object) {
  for (const Registration& entry : registry) {
    if (!entry.finishers) continue;
    std::vector<std::string> finishers = entry.finishers(object);
    if (!finishers.empty()) return finishers;
  }
  return {};
}

namespace {

// _from_json(class_name, text, allow_unknown=False, /): `text` read by the
// class of that name, which must hold a node. Private: the function that
// unpickles nodes (those with unknown parts pass allow_unknown).
PyObject* from_named_json(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  if (nargs < 2 || nargs > 3 || !PyUnicode_Check(args[0]) || (nargs == 3 && !PyBool_Check(args[2]))) {
    PyErr_SetString(PyExc_TypeError, "_from_json() takes a class name and a JSON text");
    return nullptr;
  }
  const bool allow_unknown = nargs == 3 && args[2] == Py_True;
  Py_ssize_t size;
  const char* name = PyUnicode_AsUTF8AndSize(args[0], &size);
  if (!name) return nullptr;
  for (const Registration& entry : registry) {
    if (entry.read_json && std::string_view(entry.class_name) == std::string_view(name, size)) {
      return entry.read_json(args[1], allow_unknown);
    }
  }
  PyErr_Format(PyExc_ValueError, "_compute has no class named %R that holds a node", args[0]);
  return nullptr;
}

// The classes whose pickles _load reads, by name.
struct PayloadReader {
  std::string_view name;
  PyObject* (*read)(std::string_view payload, size_t start);
};
constexpr auto payload_readers = [] {
  std::array<PayloadReader, std::size(registry)> readers{};
  size_t count = 0;
  for (const Registration& entry : registry) {
    if (entry.read_binary) readers[count++] = {entry.class_name, entry.read_binary};
  }
  return readers;
}();

// _load(payload, /): the node of a pickle payload (see
// binding/pickling.hpp), as an instance of the class it names.
PyObject* load_payload(PyObject*, PyObject* payload) {
  if (!PyBytes_Check(payload)) {
    PyErr_SetString(PyExc_TypeError, "_load() takes the bytes of a pickle payload");
    return nullptr;
  }
  char* data;
  Py_ssize_t size;
  if (PyBytes_AsStringAndSize(payload, &data, &size) < 0) return nullptr;
  const std::string_view bytes(data, static_cast<size_t>(size));
  const auto* at = reinterpret_cast<const unsigned char*>(data);
  const auto* end = at + size;
  uint64_t version = 0, name_size = 0;
  if (!wire::read_varint(at, end, version)) {
    set_error(PyExc_ValueError, "Invalid pickle payload: no format version at byte 0");
    return nullptr;
  }
  if (version != binary_format_version) {
    set_error(PyExc_ValueError, "Invalid pickle payload: unknown format version " + std::to_string(version) +
                                    " at byte 0 (this version of _compute reads version " +
                                    std::to_string(binary_format_version) + ")");
    return nullptr;
  }
  const size_t name_at = static_cast<size_t>(at - reinterpret_cast<const unsigned char*>(data));
  if (!wire::read_varint(at, end, name_size) || name_size > static_cast<uint64_t>(end - at)) {
    set_error(PyExc_ValueError, "Invalid pickle payload: no class name at byte " + std::to_string(name_at));
    return nullptr;
  }
  const std::string_view name(reinterpret_cast<const char*>(at), name_size);
  const size_t start = static_cast<size_t>(at - reinterpret_cast<const unsigned char*>(data)) + name_size;
  for (const PayloadReader& reader : payload_readers) {
    if (reader.read && reader.name == name) return reader.read(bytes, start);
  }
  Ref shown(PyUnicode_DecodeUTF8(name.data(), static_cast<Py_ssize_t>(name.size()), "backslashreplace"));
  if (shown) {
    PyErr_Format(PyExc_ValueError,
                 "Invalid pickle payload: _compute has no class named %R that holds a node at byte %zd", shown.get(),
                 static_cast<Py_ssize_t>(name_at));
  }
  return nullptr;
}

PyMethodDef load_payload_definition = {"_load", load_payload, METH_O, "_load(payload, /)\n--\n\n"};

PyMethodDef from_named_json_definition = {
    "_from_json", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(from_named_json)), METH_FASTCALL,
    "_from_json(class_name, text, allow_unknown=False, /)\n--\n\n"};

// What the module is, for the docstring of its stub.
Doc module_documentation() {
  return {.summary =
              "Describe computations over time series as immutable expression trees and "
              "render them as JSON for a remote compute service.",
          .details =
              "Nothing is computed locally: every call returns a new immutable object "
              "describing a step, and `to_json()` writes the whole tree. Start from a "
              "series: `NumericSeries.SelectNumeric` (a channel of a `Dataset`), "
              "`NumericSeries.Reference` or `CategoricalSeries.Reference`. Transform it "
              "with operators and methods, turn conditions into time ranges "
              "(`threshold_ranges`, `BooleanSeries.ranges`, `RangeSeries`), and aggregate "
              "with `group_by`, `rolling_time`, `rolling_points` or `group_within_ranges`. "
              "Any literal argument can instead be a variable (`FloatConstant.Reference`, "
              "`IntegerConstant.Reference`, `StringConstant.Reference`, "
              "`Duration.Reference`) that the service binds at evaluation time.",
          .example =
              "speed = NumericSeries.SelectNumeric(name=\"speed\", "
              "dataset=Dataset.Run(\"ri.run.42\"))\n"
              "print((speed * 3.6).threshold_ranges(min_points=3).gt(100.0).to_json())"};
}

}  // namespace

Stub& documentation_stub() {
  static Stub& stub = *[] {
    auto* made = new Stub;  // kept for the process, like the classes it documents
    for (const Registration& entry : registry) {
      if (entry.note) entry.note(*made);
    }
    return made;
  }();
  return stub;
}

namespace {

// _stub_text(), private: the text of the module's type stub.
PyObject* stub_text(PyObject*, PyObject*) {
  return guarded([] {
    std::string text = py::stub_text(module_documentation(), registry, std::size(registry));
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  });
}

PyMethodDef stub_text_definition = {"_stub_text", stub_text, METH_NOARGS, "_stub_text($module, /)\n--\n\n"};

int add_to_all(PyObject* module, const char* name) {
  Ref all(PyObject_GetAttrString(module, "__all__"));
  if (!all) {
    PyErr_Clear();
    all = Ref(PyList_New(0));
    if (!all || PyModule_AddObjectRef(module, "__all__", all.get()) < 0) return -1;
  }
  Ref text(PyUnicode_FromString(name));
  return text ? PyList_Append(all.get(), text.get()) : -1;
}

// The classes and parameter names are made once and kept for the process,
// so they belong to the main interpreter alone.
bool in_main_interpreter() {
  if (PyInterpreterState_GetID(PyInterpreterState_Get()) == 0) return true;
  PyErr_SetString(PyExc_ImportError, "_compute supports the main interpreter only, not subinterpreters");
  return false;
}

// Node memory is released only while the interpreter runs: a thread that an
// ending interpreter stops no longer holds the GIL, and leaves it.
void free_node_memory(void* memory) {
  if (Py_IsInitialized()) PyMem_Free(memory);
}

int add_entries(PyObject* module) {
  for (const Registration& entry : registry) {
    const char* name = nullptr;
    Ref object(entry.create(module, &name));
    if (!object || PyModule_AddObjectRef(module, name, object.get()) < 0 || add_to_all(module, name) < 0) return -1;
  }
  Ref module_name(PyModule_GetNameObject(module));
  if (!module_name) return -1;
  // Kept for the process, like the classes whose pickles name them.
  auto add_kept = [&](PyObject*& kept, PyMethodDef& definition, const char* name) {
    if (!kept) kept = PyCFunction_NewEx(&definition, module, module_name.get());
    return kept && PyModule_AddObjectRef(module, name, kept) == 0;
  };
  if (!add_kept(pickled_json_reader, from_named_json_definition, "_from_json") ||
      !add_kept(pickled_binary_reader, load_payload_definition, "_load")) {
    return -1;
  }
  Ref stub_function(PyCFunction_NewEx(&stub_text_definition, module, module_name.get()));
  return stub_function ? PyModule_AddObjectRef(module, "_stub_text", stub_function.get()) : -1;
}

int execute(PyObject* module) {
  if (!PyModule_Check(module)) {
    PyErr_SetString(PyExc_TypeError, "expected a module");
    return -1;
  }
  if (!in_main_interpreter()) return -1;
  enter_module();
  try {
    const std::string doc = runtime_module_doc(module_documentation());
    Ref text(PyUnicode_FromStringAndSize(doc.data(), static_cast<Py_ssize_t>(doc.size())));
    if (!text || PyObject_SetAttrString(module, "__doc__", text.get()) < 0) return -1;
  } catch (const std::exception&) {
    set_error_from_exception();
    return -1;
  }
  // Nodes live in the interpreter's heap, where its memory tools see them.
  // Released blocks wait in the node cache only while the interpreter runs,
  // for the reason free_node_memory gives.
  wire::set_allocator(PyMem_Malloc, free_node_memory, Py_IsInitialized);
  // Long loops over nodes stop for the exception of a signal handler.
  wire::set_interrupt_check([]() noexcept { return PyErr_CheckSignals() == 0; });
  if (!internal_failure_type() || !prepare_conversions()) return -1;
  try {
    return add_entries(module);
  } catch (const std::exception&) {
    set_error_from_exception();
    return -1;
  }
}

PyModuleDef_Slot slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(execute)},
    {0, nullptr},
};

PyModuleDef definition = {
    PyModuleDef_HEAD_INIT, "_compute", "", 0, nullptr, slots, nullptr, nullptr, nullptr,
};

}  // namespace

}  // namespace py

PyMODINIT_FUNC PyInit__compute() { return PyModuleDef_Init(&py::definition); }
