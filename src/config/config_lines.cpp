/*
 * Splits configuration text into lines and each line into a key and a value without copying: all
 * results are offsets or views into the caller's text, which must outlive them.
 */
#include "config/config_lines.h"

namespace kv::config {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsKeyDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '=';
}

bool IsValueDelimiter(char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

std::vector<LineSpan> SplitLines(std::string_view text) {
  std::vector<LineSpan> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    LineSpan line;
    line.begin = pos;
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    line.end = pos;
    if (pos < text.size()) {
      char first = text[pos++];
      // A second line-end character is taken only when it differs from the first, so "a\r\n\nb"
      // yields "a", an empty line, then "b".
      if (pos < text.size() && IsLineEnd(text[pos]) && text[pos] != first) ++pos;
    }
    line.next = pos;
    lines.push_back(line);
  }
  return lines;
}

KeyValue SplitKeyValue(std::string_view line) {
  // The line is a C string to the reader: a NUL ends it.
  line = line.substr(0, line.find('\0'));
  size_t pos = 0;
  while (pos < line.size() && IsKeyDelimiter(line[pos])) ++pos;
  size_t keyBegin = pos;
  while (pos < line.size() && !IsKeyDelimiter(line[pos])) ++pos;
  KeyValue result;
  result.key = line.substr(keyBegin, pos - keyBegin);
  // A key that runs to the end of the line leaves the value empty.
  if (pos >= line.size()) return result;
  // Only that one character is skipped: "Key=Val" gives "Val", but "Key = Val" gives "= Val".
  ++pos;  // the character that ended the key
  while (pos < line.size() && IsValueDelimiter(line[pos])) ++pos;
  size_t valueBegin = pos;
  while (pos < line.size() && !IsValueDelimiter(line[pos])) ++pos;
  result.value = line.substr(valueBegin, pos - valueBegin);
  return result;
}

}  // namespace kv::config
