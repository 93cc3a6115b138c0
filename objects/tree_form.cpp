/*
 * Writes a value as an indented tree, as plain text or as nested HTML `<details>` elements, with
 * one line for each node of the tree and each other value inline in the text form. `count` walks
 * the value first, to learn how many distinct nodes there are and which shared nodes occur more
 * than once. `write` then pops items from a stack, so that each node's children come out directly
 * below it in order. A shared node is written in full once with a `#n` label, and any later
 * occurrence shows only `#n`. Writing stops at `max_nodes` nodes, and a final line tells how many
 * were left out.
 */
#include "objects/tree_form.hpp"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "objects/interrupt.hpp"
#include "objects/string.hpp"
#include "objects/text_form.hpp"
#include "objects/unknown_parts.hpp"
#include "objects/value_layout.hpp"

namespace wire {

namespace {

// The longest line, in code points, cut with `…`.
constexpr size_t line_limit = 1000;

// A value waiting on an explicit stack, used in place of recursion so that deep values do not
// deepen the call stack.
struct Value {
  const TypeDescription* type;
  const char* value;
};

// Only records and node handles can contain tree nodes, so the walks never look inside any other
// kind of value.
bool may_hold_nodes(const TypeDescription& type) {
  return type.kind == ValueKind::Record || type.kind == ValueKind::Node;
}

// The node of a value when it is a variant written as a node of the tree.
const NodeHeader* tree_node(const TypeDescription& type, const char* value) {
  // A null handle and a folded variant both give null, and such a value is then written inline or
  // walked into rather than given its own line.
  if (type.kind != ValueKind::Node || !type.tag_kinds) return nullptr;
  const NodeHeader* node = at<const Handle>(value).node();
  return node && !folded(type, node->tag) ? node : nullptr;
}

// Calls `visit(type, value)` for each part inside a value that is not itself
// a node of the tree, and `found(node)` for each node of the tree directly
// below it; stops when either returns false.
template <class Visit, class Found>
bool for_each_part(const TypeDescription& type, const char* value, Visit&& visit, Found&& found) {
  // A tree node is reported but not entered; the caller decides whether to descend into it.
  if (const NodeHeader* node = tree_node(type, value)) return found(node);
  switch (type.kind) {
    case ValueKind::Record:
      for (uint32_t i = 0; i < type.field_count; ++i) {
        const FieldDescription& field = type.fields[i];
        if (may_hold_nodes(*field.type) && present(field, value) && !visit(*field.type, value + field.offset)) {
          return false;
        }
      }
      return true;
    case ValueKind::Node: {
      const NodeHeader* node = at<const Handle>(value).node();
      if (!node) return true;
      const NodeKind& kind = *node_kinds[node->kind];
      if (kind.shape == NodeShape::Unknown) return true;  // its JSON text holds no node
      const char* items = reinterpret_cast<const char*>(node) + kind.item_offset;
      // A variant reached here is folded, so its payload is walked in its place.
      if (kind.shape == NodeShape::Variant) return !may_hold_nodes(*kind.item) || visit(*kind.item, items);
      if (!may_hold_nodes(*kind.item)) return true;
      const bool map = kind.shape == NodeShape::Map;
      // List items sit `item->size` bytes apart. Map entries sit `entry_size` apart, with the
      // value at `value_offset` in each entry, e.g. the value of entry 2 is at `items + 2 *
      // entry_size + value_offset`.
      const uint32_t stride = map ? kind.entry_size : kind.item->size;
      const uint32_t count = element_count(node);
      for (uint32_t i = 0; i < count; ++i) {
        if (!visit(*kind.item, items + size_t{i} * stride + (map ? kind.value_offset : 0))) return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// Whether a value holds a node of the tree anywhere inside.
bool holds_nodes(const TypeDescription& type, const char* value) {
  // Stops at the first node found, so the cost depends on how far in the first node sits, not on
  // the whole value.
  if (!may_hold_nodes(type)) return false;
  std::vector<Value> pending{{&type, value}};
  bool holds = false;
  while (!pending.empty() && !holds) {
    const Value next = pending.back();
    pending.pop_back();
    for_each_part(
        *next.type, next.value,
        [&](const TypeDescription& inner, const char* inner_value) {
          pending.push_back({&inner, inner_value});
          return true;
        },
        [&](const NodeHeader*) {
          holds = true;
          return false;
        });
  }
  return holds;
}

// What is still to be written: a value at a depth, reached by a path.
struct Item {
  const TypeDescription* type;  // null for a line of unknown fields, `path` its whole text
  const char* value;
  uint32_t depth;
  std::string path;
  PartsHolder owner;  // the parts that apply to the value
};

// Holds the state of one tree write: the pending items, the counts from the first pass, and the
// labels and open HTML elements of the second.
class TreeWriter {
 public:
  TreeWriter(size_t max_nodes, TreeStyle style, std::string& out) : max_nodes_(max_nodes), style_(style), out_(out) {}

  // False only when the interrupt check asked to stop. Reaching the node limit still returns true.
  bool run(const TypeDescription& type, const void* value, PartsHolder root_parts) {
    const char* root = static_cast<const char*>(value);
    // `count` must run before any writing, because `write_node` needs `occurrences_` to know which
    // nodes get a label.
    if (!count(type, root)) return false;
    if (style_ == TreeStyle::html) out_ += "<div class=\"compute-tree\" style=\"font-family:monospace\">";
    items_.push_back({&type, root, 0, {}, root_parts});
    while (!items_.empty()) {
      if (!poll_.keep_going()) return false;
      // The item is moved out before the pop, because `write` may push new items onto `items_`.
      Item item = std::move(items_.back());
      items_.pop_back();
      if (!write(item)) break;
    }
    close_details(0);
    // E.g. with `max_nodes` 2 and 5 distinct nodes, the last line reads `… 3 more nodes`. A `#n`
    // reference does not add to `written_`.
    if (written_ < distinct_) {
      std::string last = "\u2026 " + std::to_string(distinct_ - written_) + " more nodes";
      put_line(0, last, false);
    }
    if (style_ == TreeStyle::html) out_ += "</div>";
    return true;
  }

 private:
  // Counts the distinct nodes, and how often each shared one occurs.
  bool count(const TypeDescription& type, const char* root) {
    std::vector<Value> pending{{&type, root}};
    while (!pending.empty()) {
      if (!poll_.keep_going()) return false;
      const Value next = pending.back();
      pending.pop_back();
      for_each_part(
          *next.type, next.value,
          [&](const TypeDescription& inner, const char* value) {
            pending.push_back({&inner, value});
            return true;
          },
          [&](const NodeHeader* node) {
            // A node with `refs` above 1 is counted and entered only the first time this walk
            // meets it. Later occurrences only raise its count, which later marks it for a label.
            // A shared node met once here keeps a count of 1 and gets no label.
            if (node->refs > 1 && ++occurrences_[node] > 1) return true;
            ++distinct_;
            const NodeKind& kind = *node_kinds[node->kind];
            if (kind.shape == NodeShape::Unknown) return true;
            pending.push_back({kind.item, reinterpret_cast<const char*>(node) + kind.item_offset});
            return true;
          });
    }
    return true;
  }

  // Writes one item; false once the node limit is reached.
  bool write(Item& item) {
    // A null type marks a line of unknown fields whose whole text was already built into `path`.
    if (!item.type) {
      put_line(item.depth, item.path, false);
      return true;
    }
    if (const NodeHeader* node = tree_node(*item.type, item.value)) return write_node(item, node);
    // A value with no node inside is written on a single `path=text` line, cut at `line_limit`.
    if (!holds_nodes(*item.type, item.value)) {
      std::string line = prefix(item.path);
      TextOut text(line, line_limit);
      write_text(*item.type, item.value, text, item.owner);
      put_line(item.depth, line, false);
      return true;
    }
    expand(*item.type, item.value, item.depth, item.path, item.owner);
    return true;
  }

  bool write_node(const Item& item, const NodeHeader* node) {
    auto shared = occurrences_.find(node);
    // A node gets a label only when `count` saw it at least twice in this value.
    const bool labelled = shared != occurrences_.end() && shared->second > 1;
    uint32_t* label = labelled ? &labels_[node] : nullptr;
    // A nonzero label means the node has already been written, so only a reference is shown, e.g.
    // `lhs=#1`.
    if (label && *label) {
      put_line(item.depth, prefix(item.path) + "#" + std::to_string(*label), false);
      return true;
    }
    // Returning false ends `run`'s loop, and the items still on the stack are dropped.
    if (written_ == max_nodes_) return false;
    ++written_;
    std::string line = prefix(item.path);
    if (label) {
      *label = ++last_label_;
      line += "#" + std::to_string(*label) + " ";
    }
    const NodeKind& kind = *node_kinds[node->kind];
    if (kind.shape == NodeShape::Unknown) {  // shown as unknown, with its tag and JSON
      TextOut text(line, line_limit);
      write_text(*item.type, item.value, text);
      put_line(item.depth, line, false);
      return true;
    }
    line += tag_name(*item.type, node->tag);
    const PartsHolder owner = parts_of(node);
    const char* payload = reinterpret_cast<const char*>(node) + kind.item_offset;
    std::vector<Item> children;
    TextOut text(line, line_limit);
    // Record fields without nodes go inline as `(name=value, ...)`, and fields that hold nodes
    // become child lines one level deeper. With no inline fields but some children, the line is
    // the tag alone, e.g. `and`.
    if (kind.item->kind == ValueKind::Record) {
      bool any = false;
      for (uint32_t i = 0; i < kind.item->field_count; ++i) {
        const FieldDescription& field = kind.item->fields[i];
        if (!present(field, payload)) continue;
        if (holds_nodes(*field.type, payload + field.offset)) {
          children.push_back(
              {field.type, payload + field.offset, item.depth + 1, std::string(field_name(field)), owner});
          continue;
        }
        text.put(any ? ", " : "(");
        any = true;
        text.put(field_name(field));
        text.put('=');
        write_text(*field.type, payload + field.offset, text, owner);
      }
      if (owner) {
        const size_t before = line.size();
        write_unknown_fields(payload, owner, any, text);
        // The unknown fields were written without a leading comma, so the opening parenthesis is
        // inserted before them, giving e.g. `tag(unknown='...')`.
        if (line.size() != before && !any) line.insert(before, "(");
        any = any || line.size() != before;
      }
      if (any) {
        text.put(')');
      } else if (children.empty()) {
        text.put("()");
      }
    } else if (holds_nodes(*kind.item, payload)) {
      children.push_back({kind.item, payload, item.depth + 1, {}, owner});
    } else {
      text.put('(');
      write_text(*kind.item, payload, text, owner);
      text.put(')');
    }
    put_line(item.depth, line, !children.empty());
    // Children are pushed in reverse, so that the first child is popped and written first.
    for (size_t i = children.size(); i-- > 0;) items_.push_back(std::move(children[i]));
    return true;
  }

  // Queues the parts of a value that holds nodes but is none, each under its
  // own path, at the same depth.
  void expand(const TypeDescription& type, const char* value, uint32_t depth, const std::string& path,
              PartsHolder owner) {
    std::vector<Item> parts;
    switch (type.kind) {
      case ValueKind::Record: {
        // Paths grow dotted, e.g. field `b` inside field `a` gets `a.b`. At the root the path is
        // empty, so there is no leading dot.
        const std::string inner = path.empty() ? path : path + ".";
        for (uint32_t i = 0; i < type.field_count; ++i) {
          const FieldDescription& field = type.fields[i];
          if (!present(field, value)) continue;
          parts.push_back({field.type, value + field.offset, depth, inner + std::string(field_name(field)), owner});
        }
        if (owner.find(value, ExtraKind::Fields).size()) {
          std::string line = inner;
          TextOut text(line, line_limit);
          write_unknown_fields(value, owner, false, text);
          // The unknown fields become a separate line at the same depth, kept as already-built
          // text.
          parts.push_back({nullptr, nullptr, depth, std::move(line), {}});
        }
        break;
      }
      case ValueKind::Node: {
        const NodeHeader* node = at<const Handle>(value).node();
        const NodeKind& kind = *node_kinds[node->kind];
        const char* items = reinterpret_cast<const char*>(node) + kind.item_offset;
        if (kind.shape == NodeShape::Variant) {  // folded: its value takes its place
          parts.push_back({kind.item, items, depth, path, parts_of(node)});
          break;
        }
        const bool map = kind.shape == NodeShape::Map;
        const uint32_t stride = map ? kind.entry_size : kind.item->size;
        const uint32_t count = element_count(node);
        for (uint32_t i = 0; i < count; ++i) {
          const char* entry = items + size_t{i} * stride;
          std::string key;
          // List elements are keyed by index, as in `items[0]`. Map entries are keyed by their
          // quoted string key or by the text form of their enum key, as in `m['x']`.
          if (!map) {
            key = std::to_string(i);
          } else if (kind.key->kind == ValueKind::String) {
            TextOut text(key, line_limit);
            text.put_quoted(at<String>(entry).view());
          } else {  // an enum, written as the text form writes it
            TextOut text(key, line_limit);
            write_text(*kind.key, entry, text, parts_of(node));
          }
          parts.push_back(
              {kind.item, entry + (map ? kind.value_offset : 0), depth, path + "[" + key + "]", parts_of(node)});
        }
        break;
      }
      default:
        break;
    }
    // Pushed in reverse, as for children, so that parts come out in field or element order.
    for (size_t i = parts.size(); i-- > 0;) items_.push_back(std::move(parts[i]));
  }

  static std::string prefix(const std::string& path) { return path.empty() ? path : path + "="; }

  // Cuts the line first, so no line is longer than `line_limit` code points in either style.
  void put_line(uint32_t depth, std::string& line, bool has_children) {
    cut_text(line, 0, line_limit);
    if (style_ == TreeStyle::text) {
      // Lines are separated by newlines rather than ended by them, so the text has no trailing
      // newline. Each level of depth adds two spaces.
      if (!first_line_) out_ += '\n';
      first_line_ = false;
      out_.append(size_t{depth} * 2, ' ');
      out_ += line;
      return;
    }
    // A line at a given depth first closes any `<details>` opened at that depth or deeper, which
    // ends the previous sibling's subtree.
    close_details(depth);
    if (has_children) {
      // The first two levels start expanded, and deeper levels start collapsed.
      out_ += depth < 2 ? "<details open" : "<details";
      out_ += " style=\"margin-left:1em\"><summary>";
      put_escaped(line);
      out_ += "</summary>";
      open_.push_back(depth);
    } else {
      out_ += "<div style=\"margin-left:1em\">";
      put_escaped(line);
      out_ += "</div>";
    }
  }
  void put_line(uint32_t depth, std::string&& line, bool has_children) { put_line(depth, line, has_children); }

  // Closes the open elements at `depth` and deeper.
  void close_details(uint32_t depth) {
    // Called with 0 at the end of `run`, it closes every element still open.
    while (!open_.empty() && open_.back() >= depth) {
      out_ += "</details>";
      open_.pop_back();
    }
  }

  // Escapes the characters that are special in HTML text and attributes, so that line text cannot
  // add markup.
  void put_escaped(std::string_view text) {
    for (char c : text) {
      switch (c) {
        case '&':
          out_ += "&amp;";
          break;
        case '<':
          out_ += "&lt;";
          break;
        case '>':
          out_ += "&gt;";
          break;
        case '"':
          out_ += "&quot;";
          break;
        case '\'':
          out_ += "&#39;";
          break;
        default:
          out_ += c;
      }
    }
  }

  const size_t max_nodes_;
  const TreeStyle style_;
  std::string& out_;
  std::vector<Item> items_;
  // Only nodes with `refs` above 1 are entered here. The count stays at 1 for a node seen once in
  // this value.
  std::unordered_map<const NodeHeader*, uint32_t> occurrences_;  // of shared nodes
  // The label given to a shared node when it is first written. A value of 0 means not yet written.
  std::unordered_map<const NodeHeader*, uint32_t> labels_;
  std::vector<uint32_t> open_;  // depths of the open <details>
  // `distinct_` counts nodes found by `count`, and `written_` counts nodes written in full.
  size_t distinct_ = 0;
  size_t written_ = 0;
  uint32_t last_label_ = 0;
  bool first_line_ = true;
  InterruptPoll poll_;
};

}  // namespace

// Appends to `out`, and returns false when the interrupt check asked to stop.
bool write_tree(const TypeDescription& type, const void* value, size_t max_nodes, TreeStyle style, std::string& out,
                PartsHolder root_parts) {
  return TreeWriter(max_nodes, style, out).run(type, value, root_parts);
}

}  // namespace wire
