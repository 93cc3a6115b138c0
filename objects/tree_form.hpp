// A wire value as an indented tree, one node per line, in the vocabulary of
// the compact text form (objects/text_form.hpp): each union variant that is
// not folded away is a node, written as its tag with the fields that hold no
// node; the fields that do follow on the lines below it, one level deeper,
// each line naming its path from the node (`input=`, `inputs[1]=`,
// `context.variables['speed']=`). A node that occurs more than once is
// written in full the first time, with a label (`#1 sum(...)`), and as its
// label (`inputs[1]=#1`) after that, so a tree that shares its parts is
// written at the cost of its distinct nodes. Written without recursion.
#pragma once

#include <cstddef>
#include <string>

#include "objects/type_description.hpp"
#include "objects/unknown_parts.hpp"

namespace wire {

enum class TreeStyle : unsigned char {
  text,  // lines indented by two spaces per level
  html,  // nested <details> elements, the first two levels open; every text escaped
};

// Appends the tree of the value of `type` at `value` to `out`, written up to
// `max_nodes` distinct nodes; when more remain, the last line says how many
// ("… N more nodes"). False when the interrupt check asked to stop.
// `root_parts` are those of a record `value` held outside any node.
bool write_tree(const TypeDescription& type, const void* value, size_t max_nodes, TreeStyle style, std::string& out,
                PartsHolder root_parts = {});

}  // namespace wire
