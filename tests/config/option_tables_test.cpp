/*
 * Tests how settings are written back into the configuration text and file. RewriteOptions takes
 * the old text and a Settings value. It keeps the lines it does not own in order, each ending in
 * CR LF, then writes a separator and, in table order, the options that differ from their defaults
 * along with two that are written every time. Config wraps this around a real kv.cfg in a
 * TempInstallDir: ReadAll loads the file, settings() is changed, and SaveOptions rewrites it. A
 * second Config that reads the same directory checks what was saved. The round-trip test walks the
 * option tables through their member pointers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "config/option_tables.h"
#include "config/temp_install_dir.h"

namespace kv::config {
namespace {

using testing::TempInstallDir;

// This is the whole output for default settings: the separator and the two options written even at
// their defaults, each line ending in CR LF.
constexpr std::string_view kAlwaysWritten =
    ";------------------------------\r\nPopupHelpEnabled=on\r\nTranslationServerAutomatic=on\r\n";

TEST(OptionsSave, DefaultsKeepTheUserLinesTheSeparatorAndTheTwoAlwaysWrittenLines) {
  const Settings defaults;
  // Old option lines, an old separator and the speech hues go; other lines (the unread
  // `Language` among them) stay in order, each ended by CR LF.
  const std::string before =
      "AcctID=bob\nSound=off\n;------------------------------\r\n%SpeechHue=33\n"
      "Language=English\r\n  musicvol=3\n\nlast";
  // "  musicvol=3" is taken as an option line despite its leading blanks and lower case, so it is
  // dropped. The blank line and the unended "last" each get CR LF.
  EXPECT_EQ(RewriteOptions(before, defaults),
            "AcctID=bob\r\nLanguage=English\r\n\r\nlast\r\n" + std::string(kAlwaysWritten));
  // Empty input gives only the block that is written every time.
  EXPECT_EQ(RewriteOptions("", defaults), kAlwaysWritten);
}

// Each kind of option has its own form. 0x7C00 holds red 31 in five bits, and 31 shifted left by
// three is 248, so it is written as #f80000. A hue is written as a negative number, while numbers
// and strings are written as they stand.
TEST(OptionsSave, EachKindIsWrittenInItsOwnForm) {
  Settings s;
  s.footsteps = false;
  s.pageFlip = false;
  s.chatColorInput = 0x7C00;  // pure red
  s.highlightColorFriend = 1000;
  s.soundVol = 128;
  s.fullScreenRes = "800x600";
  EXPECT_EQ(RewriteOptions("", s),
            ";------------------------------\r\nFootsteps=off\r\nPopupHelpEnabled=on\r\n"
            "TranslationServerAutomatic=on\r\nPageFlip=off\r\nChatColorInput=#f80000\r\n"
            "HighlightColorFriend=-1000\r\nSoundVol=128\r\nFullScreenRes=800x600\r\n");
}

// The innocent hue set to 89 equals the value ShownHue reports for default settings, so it is left
// out just like a hue of 0.
TEST(OptionsSave, HighlightHuesAtZeroOrAtTheirNotorietyHueAreNotWritten) {
  Settings s;
  s.highlightColorInnocent = 89;  // its notoriety hue
  s.highlightColorMurderer = 0;
  EXPECT_EQ(RewriteOptions("", s), kAlwaysWritten);
  const HueOption* innocent = FindHueOption("highlightcolorinnocent");
  ASSERT_NE(innocent, nullptr);
  EXPECT_EQ(ShownHue(*innocent, Settings{}), 89);
}

// The alias key of a kept line sets the option when read; the option written after it
// must say the user's choice, even at its default.
TEST(OptionsSave, AnOptionWithAKeptAliasLineIsWrittenAfterIt) {
  struct Case {
    std::string aliasLine;
    std::string optionLine;
    bool Settings::*field;
    bool chosen;
  };
  const Case cases[] = {
      {"OrderCache=startup", "OrderCacheOnStartup=off", &Settings::orderCacheOnStartup, false},
      {"Mouse=slow", "MouseThread=on", &Settings::mouseThread, true},
      {"JournalSaveFile=journal.txt", "SaveJournal=off", &Settings::saveJournal, false},
  };
  // Each case uses a fresh directory whose file holds only the alias line.
  for (const Case& c : cases) {
    TempInstallDir dir;
    dir.Write("kv.cfg", c.aliasLine + "\n");
    Config config(dir.dir());
    config.ReadAll();
    // The chosen value is set through the member pointer. If it were not written, the kept alias
    // line would decide the field again when the file is next read.
    config.settings().*c.field = c.chosen;
    ASSERT_TRUE(config.SaveOptions());
    const std::string saved = dir.Read("kv.cfg");
    EXPECT_LT(saved.find(c.aliasLine), saved.find(c.optionLine)) << saved;
    Config again(dir.dir());
    again.ReadAll();
    // A new Config reading the file shows that the option line placed after the alias line wins.
    EXPECT_EQ(again.settings().*c.field, c.chosen) << c.aliasLine;
  }
}

// Every option away from its default is read back as saved by the next start.
TEST(OptionsSave, EveryOptionReadsBackAsSaved) {
  TempInstallDir dir;
  dir.Write("kv.cfg", "PlayerName=Keep Me\r\n");
  Config config(dir.dir());
  config.ReadAll();
  Settings& s = config.settings();
  // Every on/off option is flipped. Colours and hues count up so that each gets its own value, and
  // numbers become 2, or 0 where 2 is the default. This moves every field off its default, so each
  // one must be saved.
  for (const OnOffOption& o : OnOffOptions()) s.*o.field = !o.defaultValue;
  uint16_t colour = 0x1234;
  for (const ColourOption& o : ColourOptions()) s.*o.field = colour++;
  uint16_t hue = 2;
  for (const HueOption& o : HueOptions()) s.*o.field = hue++;
  for (const NumberOption& o : NumberOptions()) s.*o.field = o.defaultValue == 2 ? 0 : 2;
  // These fields are set by hand because the four tables do not cover them.
  s.toolTipPreDelay = 1500;
  s.popupHelpPreDelay = 250;
  s.fullScreenRes = "1024x768";
  ASSERT_TRUE(config.SaveOptions());

  Config again(dir.dir());
  again.ReadAll();
  const Settings& r = again.settings();
  for (const OnOffOption& o : OnOffOptions()) EXPECT_EQ(r.*o.field, s.*o.field) << o.key;
  for (const ColourOption& o : ColourOptions()) EXPECT_EQ(r.*o.field, s.*o.field) << o.key;
  for (const HueOption& o : HueOptions()) EXPECT_EQ(r.*o.field, s.*o.field) << o.key;
  for (const NumberOption& o : NumberOptions()) EXPECT_EQ(r.*o.field, s.*o.field) << o.key;
  EXPECT_EQ(r.fullScreenRes, "1024x768");
  // The PlayerName line is not an option the rewrite owns, so it is kept, and its value with the
  // inner blank still reads back.
  EXPECT_EQ(r.playerName, "Keep Me");
}

TEST(OptionsSave, ConfirmingTwiceWithoutChangesLeavesTheFileByteForByte) {
  TempInstallDir dir;
  dir.Write("kv.cfg", "AcctID=bob\nOrderCache=startup\nSoundVol=12\nLanguage=English");
  Config config(dir.dir());
  config.ReadAll();
  config.settings().musicVol = 40;
  ASSERT_TRUE(config.SaveOptions());
  const std::string first = dir.Read("kv.cfg");
  // A second save with no changes must not add CR LF twice or repeat option lines.
  ASSERT_TRUE(config.SaveOptions());
  EXPECT_EQ(dir.Read("kv.cfg"), first);
  // The next start reads what was saved and saves it the same again.
  Config next(dir.dir());
  next.ReadAll();
  ASSERT_TRUE(next.SaveOptions());
  EXPECT_EQ(dir.Read("kv.cfg"), first);
}

TEST(OptionsSave, AReadOnlyFileIsLeftAloneWithAMessageAndAMissingOneIsMade) {
  TempInstallDir dir;
  dir.Write("kv.cfg", "Sound=off\n");
  const std::string path = dir.dir() + "kv.cfg";
  // Mode 0444 makes the file read-only. SaveOptions then returns false, leaves the bytes alone and
  // sends exactly one message to the reporter.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  Config config(dir.dir());
  std::vector<std::string> reports;
  config.SetProblemReporter([&](std::string_view text) { reports.emplace_back(text); });
  config.settings().music = false;
  EXPECT_FALSE(config.SaveOptions());
  EXPECT_EQ(dir.Read("kv.cfg"), "Sound=off\n");
  EXPECT_EQ(reports,
            std::vector<std::string>{"kv.cfg is read-only; the settings are not saved in it."});

  // A directory without kv.cfg gets one that holds only the default block.
  TempInstallDir empty;
  Config fresh(empty.dir());
  EXPECT_TRUE(fresh.SaveOptions());
  EXPECT_EQ(empty.Read("kv.cfg"), kAlwaysWritten);
}

}  // namespace
}  // namespace kv::config
