/*
 * Tests the input script parser, which turns lines of time, event and arguments into timed
 * platform events. Each parsed event is rendered as an optional anchor, a millisecond time and its
 * EventText line. The tests check how keys expand into modifier presses around them, how text
 * splits into per-character presses and text events, pointer events, and the three kinds of time
 * anchor. Any malformed line must yield an error naming the line, and it leaves no events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/input_script.h"
#include "event_text.h"

namespace kv::app {
namespace {

using ::testing::ElementsAre;
using testing::EventText;
using ::testing::HasSubstr;

// Expects a clean parse; an anchor such as world or open:Name is joined to the time with a plus,
// and a bare time stands alone.
std::vector<std::string> Parsed(const std::string& text) {
  InputScript script = ParseInputScript(text);
  EXPECT_EQ(script.error, "");
  std::vector<std::string> lines;
  for (const ScriptedEvent& e : script.events) {
    lines.push_back(e.after + (e.after.empty() ? "" : "+") + std::to_string(e.atMs) + " " +
                    EventText(e.event));
  }
  return lines;
}

TEST(InputScript, KeysWithModifiersHeldAroundThem) {
  // 0x21 parses as hex and shows as 33.
  EXPECT_THAT(Parsed("500 key 0x21\n"), ElementsAre("500 down 33", "500 up 33"));
  // The modifiers go down in the order written and come up in reverse, each event
  // carrying the modifiers held at that moment, as a window reports them.
  EXPECT_THAT(Parsed("7 key 65 ctrl shift"),
              ElementsAre("7 down 17 ctrl", "7 down 16 ctrl shift", "7 down 65 ctrl shift",
                          "7 up 65 ctrl shift", "7 up 16 ctrl", "7 up 17"));
  EXPECT_THAT(Parsed("0 key 0x73 alt"),
              ElementsAre("0 down 18 alt", "0 down 115 alt", "0 up 115 alt", "0 up 18"));
}

TEST(InputScript, TextIsTypedACharacterAtATimeToTheEndOfTheLine) {
  // A character with a key of its own comes with that key's press and release (Shift held
  // for capitals and the shifted signs), as a window reports typing; others come as text.
  EXPECT_THAT(
      Parsed("10 text h\xC3\xA9 #1\r\n"),
      ElementsAre("10 down 72", "10 text h", "10 up 72", "10 text \xC3\xA9", "10 down 32",
                  "10 text  ", "10 up 32", "10 down 16 shift", "10 down 51 shift", "10 text #",
                  "10 up 51 shift", "10 up 16", "10 down 49", "10 text 1", "10 up 49"));
  EXPECT_THAT(Parsed("1 text \xF0\x9F\x99\x82"), ElementsAre("1 text \xF0\x9F\x99\x82"));
  // Capitals and shifted signs hold Shift around their own key, so ? and / share key 191 and
  // differ only in Shift.
  EXPECT_THAT(Parsed("2 text Z?/"),
              ElementsAre("2 down 16 shift", "2 down 90 shift", "2 text Z", "2 up 90 shift",
                          "2 up 16", "2 down 16 shift", "2 down 191 shift", "2 text ?",
                          "2 up 191 shift", "2 up 16", "2 down 191", "2 text /", "2 up 191"));
}

TEST(InputScript, PointerInGameAreaPixels) {
  EXPECT_THAT(
      Parsed("1 move 100 -5\n"
             "2 down right 3 4\n"
             "3 up left 5 6\n"
             "4 click left 7 8\n"
             "5 dclick 9 10\n"),
      ElementsAre("1 move b0 x100 y-5 n0", "2 press b3 x3 y4 n1", "3 release b1 x5 y6 n1",
                  "4 press b1 x7 y8 n1", "4 release b1 x7 y8 n1", "5 press b1 x9 y10 n1",
                  "5 release b1 x9 y10 n1", "5 press b1 x9 y10 n2", "5 release b1 x9 y10 n2"));
}

TEST(InputScript, TimesFromTheStartTheWorldOrAWindowCommentsAndBlanks) {
  EXPECT_THAT(Parsed("# a route\n"
                     "\n"
                     "   \t\n"
                     "world+250 key 0x22   # south\n"
                     "open:CTradeGump+0 move 1 2\n"
                     "close:CTradeGump+9 quit\n"
                     "4294967295 move 0 0\n"),
              ElementsAre("world+250 down 34", "world+250 up 34",
                          "open:CTradeGump+0 move b0 x1 y2 n0", "close:CTradeGump+9 quit",
                          "4294967295 move b0 x0 y0 n0"));
}

TEST(InputScript, MalformedLineIsNamedAndNothingRuns) {
  // Each line breaks one rule. The cases cover bad or overflowing times and anchors, missing or
  // extra arguments, and key codes outside 1 to 255. Others have unknown, repeated or capitalised
  // modifiers, text that is empty, malformed UTF-8 or holds a tab, and bad coordinates or buttons.
  const char* bad[] = {
      "x key 1",
      "-1 key 1",
      "4294967296 key 1",
      "world+ key 1",
      "world-5 key 1",
      "open:+5 key 1",
      "open:CTradeGump key 1",
      "open:CTradeGump+ key 1",
      "open:C-Gump+5 key 1",
      "open:CTradeGump-5 key 1",
      "shut:CTradeGump+5 key 1",
      "close:+5 key 1",
      "10 quit now",
      "10",
      "10 jump",
      "10 key",
      "10 key 0",
      "10 key 256",
      "10 key 0x",
      "10 key 0x1G",
      "10 key 1 meta",
      "10 key 1 ctrl ctrl",
      "10 key 1 Ctrl",
      "10 text",
      "10 text \xC3",
      "10 text \xC0\x80",
      "10 text \xED\xA0\x80",
      "10 text a\tb",
      "10 move 1",
      "10 move 1 2 3",
      "10 move 1 40000",
      "10 move +1 2",
      "10 down middle 1 2",
      "10 click 1 2",
      "10 dclick left 1 2",
      "10 up left 1 y",
  };
  for (const char* line : bad) {
    InputScript script = ParseInputScript(std::string("1 key 1\n# fine\n") + line + "\n");
    EXPECT_THAT(script.error, HasSubstr("line 3: ")) << line;
    EXPECT_THAT(script.error, HasSubstr(line)) << line;
    EXPECT_TRUE(script.events.empty()) << line;
  }
}

TEST(InputScript, LoadNamesTheFileAndTheLine) {
  auto path =
      std::filesystem::temp_directory_path() / ("kv-script-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << "0 key 0x21\n0 kye 0x21\n";
  std::string error;
  EXPECT_FALSE(LoadInputScript(path.string(), &error));
  EXPECT_THAT(error, HasSubstr(path.string()));
  EXPECT_THAT(error, HasSubstr("line 2: unknown event 'kye'"));
  std::filesystem::remove(path);
  // Once the file is removed, the same load fails with a read error.
  EXPECT_FALSE(LoadInputScript(path.string(), &error));
  EXPECT_THAT(error, HasSubstr("cannot read"));
}

}  // namespace
}  // namespace kv::app
