// Signatures, the type stub and the documentation: the text signature and
// parameter names of each binding, the aliases and docstrings of the stub,
// and the prose written beside each declaration.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "python/binding/python.hpp"

namespace py {

struct Members;
struct Method;
struct Registration;

// --- type stubs --------------------------------------------------------------

// What the type stub is written with: the type aliases that annotations
// name, each defined once in the order first used, and the methods that
// finish each builder class.
class Stub {
 public:
  // `name`, defined as `definition` (with a comment line when not empty).
  std::string use(std::string name, const std::string& definition, const char* comment = "");
  std::string aliases() const;

  // The instance methods of the class named `builder`, when its name ends
  // with "Builder": what finishes it, for the documentation of results.
  std::vector<std::string>& finishers(const std::string& builder) { return finishers_[builder]; }

 private:
  std::vector<std::string> names_;
  std::string aliases_;
  std::map<std::string, std::vector<std::string>> finishers_;
};

// The annotation of a parameter or result, in the stub.
using Annotate = std::string (*)(Stub& stub);
// What a parameter accepts, in words, for the documentation.
using Describe = std::string (*)();

// The documentation of a class, method or function, written beside its
// declaration and carried into the stub's docstrings. Only the prose is
// written by hand: what the declaration knows (the accepted kinds of each
// parameter, option texts, defaults, the result and what finishes a builder)
// is added when the stub is written.
// What a method is for. The stub lists a class's methods by group, in this
// order, under a comment naming the group, and the reference site opens each
// class with a table of its members by group. Operators, and pickling and
// copying, are grouped by the binding layer itself.
enum class Group {
  none,  // not declared: a test fails on any public method without a group
  constructors,
  transforms,
  ranges,
  aggregation,
  conversion,
  requests,  // templates and requests
  reading_and_writing,
  inspection,  // looking at an object: its repr, its tree, comparing it
  operators,
  pickling_and_copying,
};

// The title of a group, as the stub and the reference site show it.
const char* group_title(Group group);

struct Doc {
  Group group = Group::none;
  std::string summary;
  std::string details;
  std::string example;                  // Python code that runs
  std::vector<std::string> parameters;  // the prose of each parameter, in order
  std::string returns;                  // when there is more to say than the result's class
  std::string raises;                   // lines "Error: when ..."
  std::string tag;                      // the wire tag of the node written, when the builder fixes it
};

enum class Callable { function, static_method, method, constructor };

struct Signature {
  std::string name;  // of the function or method, for messages
  std::vector<const char*> parameters;
  // The parameter names as str. Like the classes they are kept for the
  // process: never released, since a signature outlives the interpreter.
  // Making one that fails throws ErrorAlreadySet.
  std::vector<PyObject*> interned;
  std::vector<bool> optional;
  std::vector<std::string> defaults;  // the text after "=", empty when required
  std::string doc;                    // the text signature
  // For the stub: how it is called, and the annotations.
  Callable callable = Callable::function;
  std::vector<Annotate> annotations;
  std::vector<Describe> kinds;
  Annotate result = nullptr;
  bool parses_option_text = false;  // a parameter is an option given as text

  Signature() = default;
  Signature(const char* function, std::vector<const char*> names, std::vector<std::string> defaults, Callable callable,
            std::vector<Annotate> annotations, std::vector<Describe> kinds, Annotate result);
};

// Appends the stub of a class, or of a module function, to `out`.
void class_stub(const char* name, const Members& members, Stub& stub, std::string& out);
void function_stub(const Method& function, Stub& stub, std::string& out);

// Notes what finishes a builder class in `stub` (see Stub::finishers).
void note_finishers(const char* name, const Members& members, Stub& stub);

// The instance methods that finish a class whose name ends with "Builder";
// empty for any other class.
std::vector<std::string> finishing_methods(const char* name, const Members& members);

// The documentation at run time, the same text as the stub's docstrings:
// of a method or function, after its text signature; of a class, after its
// constructor's; of the module.
std::string runtime_doc(const Method& method, Stub& stub);
std::string runtime_class_doc(const Members& members);
std::string runtime_module_doc(const Doc& module);

// A stub that knows what finishes each builder, as the type stub's does, for
// the documentation at run time (module.cpp).
Stub& documentation_stub();

// The text of the type stub of a module with these entries.
std::string stub_text(const Doc& module, const Registration* entries, size_t count);

}  // namespace py
