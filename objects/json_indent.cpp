#include "objects/json_indent.hpp"

#include "objects/interrupt.hpp"

namespace wire {

namespace {

// Walks compact JSON token by token and tells `sink` what to write: text
// copied as it is, or a line break followed by the indentation of a level.
// Empty arrays and objects stay `[]` and `{}`; a key is followed by ": ".
template <class Sink>
bool lay_out(std::string_view compact, Sink& sink) {
  InterruptPoll poll;
  uint64_t level = 0;
  const size_t size = compact.size();
  size_t run = 0;  // the start of the text not yet handed to the sink
  for (size_t i = 0; i < size; ++i) {
    if ((i & 63) == 0 && !poll.keep_going()) return false;
    const char c = compact[i];
    if (c == '"') {  // skip the string, its escapes included
      for (++i; i < size && compact[i] != '"'; ++i) {
        if (compact[i] == '\\') ++i;
      }
      continue;
    }
    if (c == '[' || c == '{') {
      const char closer = c == '[' ? ']' : '}';
      if (i + 1 < size && compact[i + 1] == closer) {
        ++i;
        continue;
      }
      sink.text(compact.substr(run, i + 1 - run));
      run = i + 1;
      sink.line(++level);
    } else if (c == ']' || c == '}') {
      sink.text(compact.substr(run, i - run));
      run = i;
      sink.line(--level);
    } else if (c == ',') {
      sink.text(compact.substr(run, i + 1 - run));
      run = i + 1;
      sink.line(level);
    } else if (c == ':') {
      sink.text(compact.substr(run, i + 1 - run));
      run = i + 1;
      sink.text(" ");
    }
  }
  sink.text(compact.substr(run));
  return true;
}

struct Measure {
  uint64_t indent;
  uint64_t total = 0;

  void add(uint64_t size) {
    if (__builtin_add_overflow(total, size, &total)) total = UINT64_MAX;
  }
  void text(std::string_view part) { add(part.size()); }
  void line(uint64_t level) {
    uint64_t spaces;
    if (__builtin_mul_overflow(level, indent, &spaces)) spaces = UINT64_MAX;
    add(1);
    add(spaces);
  }
};

struct Write {
  size_t indent;
  std::string& out;

  void text(std::string_view part) { out += part; }
  void line(uint64_t level) {
    out += '\n';
    out.append(static_cast<size_t>(level) * indent, ' ');
  }
};

}  // namespace

std::optional<uint64_t> indented_size(std::string_view compact, uint64_t indent) {
  Measure measure{indent};
  if (!lay_out(compact, measure)) return std::nullopt;
  return measure.total;
}

bool indent_json(std::string_view compact, size_t indent, std::string& out) {
  Write write{indent, out};
  return lay_out(compact, write);
}

}  // namespace wire
