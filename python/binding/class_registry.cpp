#include "python/binding/class_registry.hpp"

namespace py {

void Members::append(Members&& more) {
  for (Method& method : more.methods) methods.push_back(std::move(method));
  slots.insert(slots.end(), more.slots.begin(), more.slots.end());
}

PyTypeObject* create_class(const char* name, const Members& members, int basic_size, destructor deallocate) {
  // Kept for the process, like the class.
  // Each method's documentation follows its text signature.
  auto& docs = *new std::vector<std::string>;
  docs.reserve(members.methods.size() + 1);
  auto& definitions = *new std::vector<PyMethodDef>;
  for (const Method& method : members.methods) {
    definitions.push_back(method.definition);
    definitions.back().ml_doc = docs.emplace_back(runtime_doc(method, documentation_stub())).c_str();
  }
  definitions.push_back({nullptr, nullptr, 0, nullptr});
  std::vector<PyType_Slot> slots;
  for (const Slot& slot : members.slots) slots.push_back(slot.slot);
  const char* doc = docs.emplace_back(runtime_class_doc(members)).c_str();
  slots.push_back({Py_tp_methods, definitions.data()});
  slots.push_back({Py_tp_dealloc, reinterpret_cast<void*>(deallocate)});
  slots.push_back({Py_tp_doc, const_cast<char*>(doc)});
  slots.push_back({0, nullptr});
  const std::string& qualified = *new std::string(std::string("_compute.") + name);
  // Immutable, like the interpreter's own types: no one can replace a
  // method or __new__, so every instance holds the node its class made.
  unsigned flags =
      Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | (members.constructor ? 0 : Py_TPFLAGS_DISALLOW_INSTANTIATION);
  PyType_Spec definition{qualified.c_str(), basic_size, 0, flags, slots.data()};
  auto* type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&definition));
  // Some interpreters fail here without an exception when an allocation
  // fails: that is the only way this can fail.
  if (!type && !PyErr_Occurred()) PyErr_NoMemory();
  return type;
}

}  // namespace py
