/*
 * Tests `SplitLines` and `SplitKeyValue`. `SplitLines` returns spans with `begin`, `length()` and
 * `next`, where `next` lies past the line end. Any of CR, LF, CR LF or LF CR ends a line, and a
 * final line end adds no empty line. `SplitKeyValue` skips leading blanks; the key ends at a blank
 * or '=', and the value stops at a tab or NUL.
 */
#include "config/config_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::config {
namespace {

// Copies each span's text, so cases compare plain strings.
std::vector<std::string> LineTexts(std::string_view text) {
  std::vector<std::string> out;
  for (const LineSpan& line : SplitLines(text)) {
    out.emplace_back(text.substr(line.begin, line.length()));
  }
  return out;
}

TEST(ConfigLines, LineEndForms) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"a\rb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\n", {"a"}},
      {"\n", {""}},
      {"", {}},
      {"last", {"last"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineTexts(c.text), c.lines) << ::testing::PrintToString(c.text);
}

TEST(ConfigLines, OffsetsCoverTheLineEnd) {
  std::string_view text = "ab\n\rcd\r\n";
  std::vector<LineSpan> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 2u);
  // "ab\n\r" ends with a two-character line end, so the second line begins at 4.
  EXPECT_EQ(lines[0].next, 4u);
  EXPECT_EQ(lines[1].begin, 4u);
  EXPECT_EQ(lines[1].next, text.size());
}

TEST(ConfigLines, KeyValueSplit) {
  struct Case {
    std::string line;
    std::string key;
    std::string value;
  };
  // `Key = value` keeps the `=` because a blank, not the `=`, ended the key.
  const Case cases[] = {
      {"Key=value", "Key", "value"},
      {"Key = value", "Key", "= value"},  // the value starts after the blank that ended the key
      {"Key= value", "Key", " value"},
      {"  Key=a b\tc", "Key", "a b"},
      {"Key=\t\fv", "Key", "v"},
      {"Key\tvalue", "Key", "value"},
      {"Key", "Key", ""},
      {"Key=", "Key", ""},
      {"=value", "value", ""},
      {"", "", ""},
      {std::string("Key=ab\0cd", 9), "Key", "ab"},
  };
  for (const Case& c : cases) {
    KeyValue kv = SplitKeyValue(c.line);
    EXPECT_EQ(kv.key, c.key) << c.line;
    EXPECT_EQ(kv.value, c.value) << c.line;
  }
}

}  // namespace
}  // namespace kv::config
