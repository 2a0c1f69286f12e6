/*
 * Tests how LanguageManager finds its language files and reads them, using a fixture that builds
 * an install directory in a temporary folder. The manager reads langcode.iff from the install's
 * language directory, or from a second directory when that copy is missing. It then picks the
 * user's language from a configured code or a system code. Sections are read from the chosen
 * language's subdirectory, and each result is cached, whether the file was found, missing or
 * malformed. Every test calls loadLanguageCodes before it asks for a language or a section.
 */
#include "text/language_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_dir.h"
#include "text/iff_fixtures.h"
#include "text/system_language.h"

namespace kv::text {
namespace {

using namespace testing;
using ::testing::HasSubstr;

// An install directory with "language/langcode.iff" and section files.
class LanguageManagerTest : public ::testing::Test {
 protected:
  // Every test starts with two codes: ENU with no name and DEU named "Deutsch". A test that
  // removes this file or adds sections does so after SetUp.
  void SetUp() override {
    Write("language/langcode.iff", CodeFile(Cat({CodeEntry("ENU"), CodeEntry("DEU", "Deutsch")})));
  }

  void Write(const std::string& relative, const ByteVector& bytes) {
    // The path is built by joining strings, so dir.path() must end in a separator for the file to
    // land inside the temporary directory.
    const std::filesystem::path path = dir.path() + relative;
    // The language/<code>/ subdirectories do not exist until a test writes into them.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // A section whose strings are "<name> 0", "<name> 1", ...
  void WriteSection(const std::string& code, const std::string& name, int count) {
    ByteVector text;
    // The strings are stored one after another as 8-bit strings, so WriteSection("DEU", "intro",
    // 3) holds "intro 0", "intro 1" and "intro 2".
    for (int i = 0; i < count; ++i) text = Cat({text, Str8(name + " " + std::to_string(i))});
    // The INFO chunk gives character size 1 and a string count that matches the TEXT chunk, so
    // every file written here loads without error.
    Write("language/" + code + "/" + name + ".iff",
          SectionFile(Cat({Info(1, count, name), Chunk("TEXT", text)})));
  }

  platform::testing::TempDir dir;
  platform::testing::TempDir elsewhere;
  RecordingErrors errors;
  // Members are built in the order they are declared, so both directories and the error sink exist
  // before the manager is built. The third argument is where langcode.iff is looked for when the
  // install copy is missing.
  LanguageManager manager{dir.path(), errors, elsewhere.path()};
};

TEST_F(LanguageManagerTest, ChoosesTheConfiguredThenTheSystemLanguage) {
  ASSERT_TRUE(manager.loadLanguageCodes());
  ASSERT_EQ(manager.languageCodes().size(), 2u);
  EXPECT_EQ(manager.languageCodes()[1].name, "Deutsch");

  // The first argument is the configured code and the second is the system code. Lowercase "deu"
  // matches the DEU entry, so codes are compared without regard to case.
  EXPECT_TRUE(manager.setUserLanguageCodeString("deu", "ENU"));
  EXPECT_EQ(manager.userLanguageCode(), "DEU");
  // An empty configured code falls back to the system code.
  EXPECT_TRUE(manager.setUserLanguageCodeString("", "ENU"));
  EXPECT_EQ(manager.userLanguageCode(), "ENU");
  // Unknown: no language, and sections come from the first code's directory.
  EXPECT_FALSE(manager.setUserLanguageCodeString("", "default"));
  EXPECT_EQ(manager.userLanguageCode(), "");
  EXPECT_EQ(manager.sectionLanguageCode(), "ENU");
  // A non-empty configured code that is unknown fails even though the system code is valid, so the
  // system code is used only when the configured one is empty.
  EXPECT_FALSE(manager.setUserLanguageCodeString("FRA", "ENU"));
  EXPECT_EQ(manager.userLanguageCode(), "");
  EXPECT_TRUE(errors.fatals.empty());
  EXPECT_TRUE(errors.warnings.empty());
}

TEST(SystemLanguage, DerivesACodeFromTheLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "ENU"}, {"en_GB.UTF-8", "ENG"}, {"de_DE@euro", "DEU"},  {"de_AT", "DEA"},
      {"fr", "FRA"},          {"pt_BR.utf8", "PTB"},  {"C", "default"},       {"POSIX", "default"},
      {"", "default"},        {"xx_YY", "default"},   {"C.UTF-8", "default"},
  };
  // Encoding suffixes such as .UTF-8 and modifiers such as @euro do not change the result. The
  // territory does: de_DE gives DEU and de_AT gives DEA. C, POSIX, C.UTF-8, an empty locale and an
  // unknown one all give "default".
  for (const auto& [locale, code] : cases)
    EXPECT_EQ(LanguageCodeFromLocale(locale), code) << locale;
}

TEST_F(LanguageManagerTest, SectionsComeFromTheChosenLanguagesDirectory) {
  WriteSection("ENU", "intro", 2);
  WriteSection("DEU", "intro", 3);
  ASSERT_TRUE(manager.loadLanguageCodes());
  // With an empty system code, the configured DEU is chosen, so the three-string DEU file is
  // loaded.
  ASSERT_TRUE(manager.setUserLanguageCodeString("DEU", ""));
  const LanguageSection* intro = manager.Section("intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->stringCount(), 3);
  // loadSection returns the same pointer that Section returned, so both calls share one cache.
  EXPECT_EQ(manager.loadSection("intro"), intro) << "a hit is kept";

  // After the switch, Section returns the ENU file with two strings, so a section cached for DEU
  // is not served for another language.
  ASSERT_TRUE(manager.setUserLanguageCodeString("ENU", ""));
  ASSERT_NE(manager.Section("intro"), nullptr);
  EXPECT_EQ(manager.Section("intro")->stringCount(), 2);
}

TEST_F(LanguageManagerTest, AMissingSectionIsNoErrorAndIsRemembered) {
  ASSERT_TRUE(manager.loadLanguageCodes());
  EXPECT_EQ(manager.Section("chat"), nullptr);
  WriteSection("ENU", "chat", 1);
  // The file exists now, but the earlier miss is still cached, so it is not read.
  EXPECT_EQ(manager.Section("chat"), nullptr) << "a miss is kept";
  EXPECT_TRUE(errors.fatals.empty());
  EXPECT_TRUE(errors.warnings.empty());
  // Even if "../ENU/chat" resolved to the existing ENU/chat.iff, it still gives null, so such a
  // name does not reach that file.
  EXPECT_EQ(manager.Section("../ENU/chat"), nullptr);
}

TEST_F(LanguageManagerTest, AMalformedSectionIsFatal) {
  // INFO claims three strings but TEXT holds only one, which the section parser refuses.
  Write("language/ENU/options.iff", SectionFile(Cat({Info(1, 3), Text8({"General"})})));
  ASSERT_TRUE(manager.loadLanguageCodes());
  EXPECT_EQ(manager.Section("options"), nullptr);
  ASSERT_EQ(errors.fatals.size(), 1u);
  EXPECT_THAT(errors.fatals[0].text, HasSubstr("NOT ENOUGH DATA! Check string count."));
  // The second lookup reports nothing new, so a failed load is cached as well.
  EXPECT_EQ(manager.Section("options"), nullptr);
  EXPECT_EQ(errors.fatals.size(), 1u) << "reported once";
}

TEST_F(LanguageManagerTest, AnOversizeSectionFileIsRefusedUnread) {
  ASSERT_TRUE(manager.loadLanguageCodes());
  const std::string path = dir.path() + "language/ENU/intro.iff";
  std::filesystem::create_directories(dir.path() + "language/ENU");
  // The file gets one real byte and is then extended to 16 MiB plus one byte without being
  // written. The refusal therefore comes from the file size alone.
  std::ofstream(path).put('x');
  std::filesystem::resize_file(path, (size_t(16) << 20) + 1);  // sparse
  EXPECT_EQ(manager.Section("intro"), nullptr);
  ASSERT_EQ(errors.fatals.size(), 1u);
  EXPECT_THAT(errors.fatals[0].text, HasSubstr(path));
  EXPECT_THAT(errors.fatals[0].text, HasSubstr("larger than 16 MiB"));
}

TEST_F(LanguageManagerTest, HelpTextsComeFromTheSectionWhoseRangeHoldsTheId) {
  // Help sections are named by a base number. The string index is the id minus that base, for
  // example 2310 - 2000 = 310.
  WriteSection("ENU", "gt_5000", 3);
  WriteSection("ENU", "gt_2000", 500);
  WriteSection("ENU", "gt_0000", 10);
  ASSERT_TRUE(manager.loadLanguageCodes());
  const auto text = [&](int id) { return manager.HelpTextFor(id); };
  // 5001 is index 1 of gt_5000, and 5000 is index 0.
  EXPECT_EQ(text(5001), u"gt_5000 1");
  EXPECT_EQ(text(5000), u"gt_5000 0");
  // Index 401 is past the three strings of gt_5000.
  EXPECT_EQ(text(5401), std::nullopt) << "gt_5400 is missing, gt_5000 too short";
  EXPECT_EQ(text(2310), u"gt_2000 310") << "gt_2310 is missing";
  EXPECT_EQ(text(2499), u"gt_2000 499");
  // Index 500 is one past the last string of gt_2000, which holds 0 to 499.
  EXPECT_EQ(text(2500), std::nullopt);
  EXPECT_EQ(text(1500), std::nullopt);
  EXPECT_EQ(text(9), u"gt_0000 9");
  EXPECT_EQ(text(10), std::nullopt);
  // A negative id and an index past the end both give nullopt without a warning, as the empty
  // warning list below shows.
  EXPECT_EQ(text(-1), std::nullopt);
  EXPECT_TRUE(errors.fatals.empty());
  EXPECT_TRUE(errors.warnings.empty());
}

TEST_F(LanguageManagerTest, LanguageCodesAreLookedForInTheCurrentDirectorySecond) {
  // Without any langcode.iff, loading fails quietly, no section language is chosen and every
  // section lookup gives null.
  std::filesystem::remove(dir.path() + "language/langcode.iff");
  EXPECT_FALSE(manager.loadLanguageCodes());
  EXPECT_TRUE(errors.fatals.empty()) << "an install without language texts is no error";
  EXPECT_EQ(manager.sectionLanguageCode(), "");
  EXPECT_EQ(manager.Section("intro"), nullptr);

  const ByteVector codes = CodeFile(CodeEntry("FRA",
                                              "Fran\xe7"
                                              "ais"));
  // The fallback copy sits at the top of the second directory, not under language/. The second
  // load succeeds, so a failed load can be retried.
  std::ofstream(elsewhere.path() + "langcode.iff", std::ios::binary)
      .write(reinterpret_cast<const char*>(codes.data()), std::streamsize(codes.size()));
  ASSERT_TRUE(manager.loadLanguageCodes());
  ASSERT_EQ(manager.languageCodes().size(), 1u);
  EXPECT_EQ(manager.languageCodes()[0].code, "FRA");
}

TEST_F(LanguageManagerTest, OddCodeEntriesAreSkippedAndBrokenCodeFilesRefused) {
  // This CODE entry carries a 600-character string, which gives the "Unusually large" warning.
  const ByteVector large =
      Chunk("CODE", Cat({Str8("BIG"), Le32(0), Str8(std::string(600, 'x')), Str8("x")}));
  // This overload parses bytes already in memory. The name is used in messages. Three entries are
  // skipped with a warning each: the large one, "../etc" and the unknown ZZZZ chunk. Only ENU is
  // kept.
  ASSERT_TRUE(manager.loadLanguageCodes(
      CodeFile(Cat({large, CodeEntry("../etc"), Chunk("ZZZZ", {}), CodeEntry("ENU")})),
      "langcode.iff"));
  ASSERT_EQ(manager.languageCodes().size(), 1u);
  EXPECT_EQ(manager.languageCodes()[0].code, "ENU");
  ASSERT_EQ(errors.warnings.size(), 3u);
  EXPECT_EQ(errors.warnings[0].text, "Ignoring Unusually large CHUNK CODE.");
  EXPECT_EQ(errors.warnings[2].text, "Ignoring Unexpected FORM or CHUNK.");

  // The first two CODE chunks do not match the layout CodeEntry builds, and the third wraps a
  // valid entry in different forms. Each one is a whole-file failure rather than a skipped entry.
  const ByteVector broken[] = {
      CodeFile(Chunk("CODE", Cat({Str8("ENU"), Le32(0), Str8("English")}))),
      CodeFile(Chunk("CODE", Cat({Str8("ENU"), Le32(0), Str8("a"), Str8("b"), Le32(0)}))),
      Form("DATA", Form("LANG", CodeEntry("ENU"))),
  };
  for (const ByteVector& file : broken) {
    errors.fatals.clear();
    // Each broken file gives exactly one fatal error and false, and it leaves the ENU list from
    // the earlier load in place.
    EXPECT_FALSE(manager.loadLanguageCodes(file, "langcode.iff"));
    EXPECT_EQ(errors.fatals.size(), 1u);
  }
  EXPECT_EQ(manager.languageCodes().size(), 1u) << "a refused file changes nothing";
}

}  // namespace
}  // namespace kv::text
