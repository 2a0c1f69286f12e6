/*
 * Checks the gump echo in two ways. The static formatters build the open and close lines, with the
 * id as eight hex digits and the title quoted and escaped. An echo given a file writes each line
 * plus a newline, while a default-built echo writes nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/gump_echo.h"

namespace kv::app {
namespace {

TEST(GumpEcho, LinesAsTestsReadThem) {
  EXPECT_EQ(GumpEcho::OpenedLine("PaperdollGump", 0x1A2B, 20, -5, 262, 324, "Anna the Brave"),
            "[Gump] open PaperdollGump 0x00001A2B 20 -5 262 324 \"Anna the Brave\"");
  EXPECT_EQ(GumpEcho::ClosedLine("PaperdollGump", 0xFFFFFFFF),
            "[Gump] close PaperdollGump 0xFFFFFFFF");
  // Quotes and backslashes are escaped and a line never breaks; UTF-8 passes as it is.
  EXPECT_EQ(GumpEcho::OpenedLine("MessageGump", 0, 0, 0, 1, 1, "say \"hi\"\\\n\x7F\xC3\xA9"),
            "[Gump] open MessageGump 0x00000000 0 0 1 1 \"say \\\"hi\\\"\\\\\\x0A\\x7F\xC3\xA9\"");
  EXPECT_EQ(GumpEcho::OpenedLine("G", 1, 2, 3, 4, 5, ""), "[Gump] open G 0x00000001 2 3 4 5 \"\"");
}

TEST(GumpEcho, PrintsOnlyWhenOn) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  GumpEcho(out).Opened("StatusGump", 7, 1, 2, 3, 4, "Status");
  GumpEcho(out).Closed("StatusGump", 7);
  // A default-built echo is off, so this close for 8 must leave no trace in the file.
  GumpEcho().Closed("StatusGump", 8);
  std::rewind(out);
  char text[256] = {};
  // Reads at most 255 bytes, so the zeroed buffer keeps a terminator; the expected text is far
  // shorter than that.
  size_t size = std::fread(text, 1, sizeof text - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(text, size),
            "[Gump] open StatusGump 0x00000007 1 2 3 4 \"Status\"\n"
            "[Gump] close StatusGump 0x00000007\n");
}

}  // namespace
}  // namespace kv::app
