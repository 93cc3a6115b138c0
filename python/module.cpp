// The module `_compute`: its registry of classes and functions, in the order
// in which they are registered and listed in __all__.
#include "objects/interrupt.hpp"
#include "python/aggregation_builders.hpp"
#include "python/classes.hpp"
#include "python/coercion.hpp"
#include "python/module_functions.hpp"
#include "python/range_builders.hpp"

namespace py {

namespace {

constexpr Registration registry[] = {
    class_entry<NumericSeries>(),
    class_entry<CategoricalSeries>(),
    class_entry<RangeSeries>(),
    class_entry<StructSeries>(),
    class_entry<ConstantNumericSeries>(),
    class_entry<IntegerConstant>(),
    class_entry<StringConstant>(),
    class_entry<Dataset>(),
    class_entry<Sampling>(),
    class_entry<BooleanSeries>(),
    class_entry<NumericAggregationBuilder>(),
    class_entry<CategoricalAggregationBuilder>(),
    class_entry<StructAggregationBuilder>(),
    class_entry<NumericAggregationOperator>(),
    class_entry<NegativeValueConfiguration>(),
    class_entry<Duration>(),
    class_entry<SignalFilterConfiguration>(),
    class_entry<FloatConstant>(),
    class_entry<UnboundedRangeBehavior>(),
    class_entry<UdfSource>(),
    class_entry<EnumAggregationOperator>(),
    class_entry<GroupByTags>(),
    class_entry<GroupByTimestamp>(),
    class_entry<GroupByAlignment>(),
    class_entry<RangeMap>(),
    class_entry<CategoricalEqualityBuilder>(),
    class_entry<CategoryRangesBuilder>(),
    class_entry<DurationFilterBuilder>(),
    class_entry<NumericEqualityBuilder>(),
    class_entry<GroupWithinRangesBuilder>(),
    class_entry<ThresholdRangesBuilder>(),
    // The module functions follow the classes.
    function_entry<module_functions::abs>(),
    function_entry<module_functions::cos>(),
    function_entry<module_functions::sin>(),
    function_entry<module_functions::tan>(),
    function_entry<module_functions::acos>(),
    function_entry<module_functions::asin>(),
    function_entry<module_functions::ln>(),
    function_entry<module_functions::log10>(),
    function_entry<module_functions::sqrt>(),
    function_entry<module_functions::atan2>(),
    function_entry<module_functions::max>(),
    function_entry<module_functions::mean>(),
    function_entry<module_functions::min>(),
    function_entry<module_functions::sum>(),
    function_entry<module_functions::product>(),
    function_entry<module_functions::numeric_if_else>(),
};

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
  return 0;
}

int execute(PyObject* module) {
  if (!PyModule_Check(module)) {
    PyErr_SetString(PyExc_TypeError, "expected a module");
    return -1;
  }
  if (!in_main_interpreter()) return -1;
  // Nodes live in the interpreter's heap, where its memory tools see them.
  wire::set_allocator(PyMem_Malloc, free_node_memory);
  // Long loops over nodes stop for the exception of a signal handler.
  wire::set_interrupt_check([]() noexcept { return PyErr_CheckSignals() == 0; });
  if (!internal_failure_type() || !prepare_conversions()) return -1;
  try {
    return add_entries(module);
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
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

extern "C" PyMODINIT_FUNC PyInit__compute() { return PyModuleDef_Init(&py::definition); }
