// The demo install's language texts, read as the client reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/iff_fixtures.h"
#include "text/language_manager.h"
#include "text/language_sections.h"
#include "text/utf16.h"

namespace kv::text {
namespace {

using namespace testing;
using ::testing::ElementsAre;

class DemoLanguageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading the codes and choosing ENU must both succeed before any section or help text can be
    // read.
    ASSERT_TRUE(manager.loadLanguageCodes());
    ASSERT_TRUE(manager.setUserLanguageCodeString("", "ENU"));
  }

  std::string Help(int artId) {
    // A missing help text becomes an empty string, so the check below catches both a missing and
    // an empty text.
    const auto text = manager.HelpTextFor(artId);
    return text ? Utf8FromUtf16(*text) : std::string();
  }

  RecordingErrors errors;
  LanguageManager manager{KV_DEMO_INSTALL_DIR, errors, "/nonexistent-kv-dir"};
};

TEST_F(DemoLanguageTexts, EveryGumpArtTheClientShowsHasAHelpText) {
  std::vector<int> ids = {0x1388, 0x1389, 0x474, 0x13BA, 0x13BB, 0x98B, 0x98C};
  // The ranges are inclusive, so each one adds its end value as well.
  for (int id = 0x816; id <= 0x81C; ++id) ids.push_back(id);
  for (int id = 0x478; id <= 0x47D; ++id) ids.push_back(id);
  for (int id = 0x13EC; id <= 0x13F4; ++id) ids.push_back(id);
  for (int id = 0x983; id <= 0x986; ++id) ids.push_back(id);
  for (int id : ids) EXPECT_FALSE(Help(id).empty()) << std::hex << id;
  EXPECT_EQ(Help(0x1388), "Change the game's options.");
  EXPECT_EQ(Help(0x985), "Scroll down.");
  EXPECT_TRUE(errors.fatals.empty());
  EXPECT_TRUE(errors.warnings.empty());
}

TEST_F(DemoLanguageTexts, TheIntroHasTimedColouredLines) {
  const LanguageSection* intro = manager.Section(kIntroSection);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->getStrForFrame(0), u"Brannock presents");
  // Gives the number of the string shown at frame 60, which then gives its text, colour, position
  // and font.
  const auto title = intro->stringNumberForFrame(60);
  ASSERT_TRUE(title);
  EXPECT_EQ(intro->getStr(*title), u"Kelvane Online");
  EXPECT_EQ(intro->colour(*title), 0xFF8000u);
  EXPECT_TRUE(intro->position(*title));
  EXPECT_TRUE(intro->font(*title));
}

TEST_F(DemoLanguageTexts, OptionsDescribeTabsUpToTheEnd) {
  const LanguageSection* options = manager.Section(kOptionsSection);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->getStr(1), u"##");
  EXPECT_EQ(options->getStr(2), u"#TAB0");
  EXPECT_EQ(options->getStr(3), u"General");
  EXPECT_EQ(options->getStr(options->stringCount() - 1), u"#END");
  std::vector<std::u16string> tabs;
  // Each tab begins with a `##` marker, and its name is the second string after that marker:
  // string 1 is `##`, string 2 is `#TAB0` and string 3 is `General`.
  for (int n = 1; n + 1 < options->stringCount(); ++n) {
    if (options->getStr(n) == u"##") tabs.emplace_back(*options->getStr(n + 2));
  }
  EXPECT_THAT(tabs, ElementsAre(u"General", u"Sound", u"Video", u"Chat", u"Highlight"));
}

TEST_F(DemoLanguageTexts, ChatHasItsSentencesAndCommandWordsInUtf16) {
  const LanguageSection* chat = manager.Section(kChatSection);
  ASSERT_NE(chat, nullptr);
  // A character size of 2 means the section's strings are read as UTF-16 units.
  EXPECT_EQ(chat->charSize(), 2);
  EXPECT_EQ(chat->getStr(1), u"No conference");
  // 3 + 19 is text 22, the same number that gives the "left" sentence in the chat tests.
  EXPECT_EQ(chat->getStr(3 + 19), u"%1 has left the conference.");
  // Every command word from 61 to 88 must be present and non-empty.
  for (int n = 61; n <= 88; ++n) EXPECT_FALSE(chat->getStr(n)->empty()) << n;
  EXPECT_EQ(chat->getStr(90), u"You have entered the conference %1.");
}

}  // namespace
}  // namespace kv::text
