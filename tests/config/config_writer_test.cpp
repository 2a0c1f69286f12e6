#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "config/temp_install_dir.h"

namespace kv::config {
namespace {

using testing::TempInstallDir;

// Writes `key`=`value` into a "kv.cfg" holding `before` and returns the new file.
std::string WriteInto(std::string_view before, std::string_view key, std::string_view value) {
  TempInstallDir dir;
  dir.Write("kv.cfg", before);
  Config config(dir.dir());
  EXPECT_TRUE(config.WriteConfigValue(key, value)) << key;
  return dir.Read("kv.cfg");
}

TEST(ConfigWriter, ReplacesInPlaceOrAppendsKeepingOtherBytes) {
  struct Case {
    std::string before;
    std::string key;
    std::string after;
  };
  const Case cases[] = {
      // Replaced in place with the table's spelling and CR LF; the rest is untouched.
      {"# top\r\n  acctid=old \t x\nSound=off\r\nlast line", "ACCTID",
       "# top\r\nAcctID=new\r\nSound=off\r\nlast line"},
      // A LF CR line end belongs to the replaced line.
      {"AcctID=old\n\rSound=off", "AcctID", "AcctID=new\r\nSound=off"},
      {"AcctID=old", "AcctID", "AcctID=new\r\n"},
      // The last of several lines is the one in force.
      {"AcctID=a\nX=1\nAcctID=b\nY=2\n", "AcctID", "AcctID=a\nX=1\nAcctID=new\r\nY=2\n"},
      // Absent: appended with a line feed, after a line end of its own when needed.
      {"Sound=off\r\n", "acctid", "Sound=off\r\nAcctID=new\n"},
      {"Sound=off", "AcctID", "Sound=off\nAcctID=new\n"},
      {"", "AcctID", "AcctID=new\n"},
      // A key not in the table keeps the spelling it was given.
      {"A=1\n", "MyKey", "A=1\nMyKey=new\n"},
      // A key that only appears inside another line's value is not a match.
      {"PlayerName=AcctID\n", "AcctID", "PlayerName=AcctID\nAcctID=new\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteInto(c.before, c.key, "new"), c.after) << ::testing::PrintToString(c.before);
  }
}

TEST(ConfigWriter, OverlongLineWithTheKeyIsNotReplaced) {
  std::string longLine = "AcctID=" + std::string(260, 'x') + "\n";
  EXPECT_EQ(WriteInto(longLine, "AcctID", "new"), longLine + "AcctID=new\n");
}

TEST(ConfigWriter, WrittenValuesReadBack) {
  TempInstallDir dir;
  dir.Write("kv.cfg", "PlayerName=Old\r\nRememberAcctPW=no\r\n");
  Config writer(dir.dir());
  EXPECT_TRUE(writer.WriteConfigValue("Password", EncodePassword("p w!rd~")));
  EXPECT_TRUE(writer.WriteConfigValue("RememberAcctPW", "yes"));
  EXPECT_TRUE(writer.WriteConfigValue("DefaultChar", "3"));
  EXPECT_TRUE(writer.WriteConfigValue("PlayerName", "New Name"));

  Config reader(dir.dir());
  reader.ReadAll();
  EXPECT_EQ(reader.settings().password, "p w!rd~");
  EXPECT_TRUE(reader.settings().rememberAcctPW);
  EXPECT_EQ(reader.settings().defaultChar, 3);
  EXPECT_EQ(reader.settings().playerName, "New Name");
}

TEST(ConfigWriter, NothingWrittenWithoutFileOrWithUnreadableLine) {
  TempInstallDir dir;
  Config config(dir.dir());
  EXPECT_FALSE(config.WriteConfigValue("AcctID", "x"));
  EXPECT_FALSE(dir.Exists("kv.cfg"));

  const std::string original = "AcctID=old\r\n";
  dir.Write("kv.cfg", original);
  for (std::string_view value : {"a\nLastTip=5", "a\rb", "a\tb", "\tlead"}) {
    EXPECT_FALSE(config.WriteConfigValue("AcctID", value)) << ::testing::PrintToString(value);
  }
  EXPECT_FALSE(config.WriteConfigValue("AcctID", std::string(250, 'x')));
  EXPECT_FALSE(config.WriteConfigValue("Bad Key", "x"));
  EXPECT_EQ(dir.Read("kv.cfg"), original);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A read-only "kv.cfg" is the player's to keep: nothing is written, and the player is
// told once. A writable one keeps its permissions through the rewrite.
TEST(ConfigWriter, ReadOnlyFileIsLeftAloneWithOneMessage) {
  TempInstallDir dir;
  const std::string path = dir.dir() + "kv.cfg";
  const std::string original = "AcctID=old\r\n";
  dir.Write("kv.cfg", original);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  Config config(dir.dir());
  std::vector<std::string> reports;
  config.SetProblemReporter([&](std::string_view text) { reports.emplace_back(text); });
  EXPECT_FALSE(config.WriteConfigValue("AcctID", "new"));
  EXPECT_FALSE(config.WriteConfigValue("LastTip", "3"));
  EXPECT_EQ(dir.Read("kv.cfg"), original);
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(reports,
            std::vector<std::string>{"kv.cfg is read-only; the settings are not saved in it."});

  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  EXPECT_TRUE(config.WriteConfigValue("AcctID", "new"));
  EXPECT_EQ(dir.Read("kv.cfg"), "AcctID=new\r\n");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(reports.size(), 1u);
}

// A write killed between creating its temporary and the rename leaves the temporary;
// the next start removes it, and nothing that merely looks alike.
TEST(ConfigWriter, TheNextStartRemovesTemporariesAKilledWriteLeft) {
  TempInstallDir dir;
  dir.Write("kv.cfg", "AcctID=kept\n");
  dir.Write("kv.cfg.tmpQ3x9Zk", "AcctID=half");
  dir.Write("kv.cfg.tmp-notours", "x");
  dir.Write("login.cfg.tmpQ3x9Zk", "x");
  Config config(dir.dir());
  config.ReadAll();
  EXPECT_FALSE(dir.Exists("kv.cfg.tmpQ3x9Zk"));
  EXPECT_TRUE(dir.Exists("kv.cfg.tmp-notours"));
  EXPECT_TRUE(dir.Exists("login.cfg.tmpQ3x9Zk"));
  EXPECT_EQ(config.settings().acctID, "kept");
}

}  // namespace
}  // namespace kv::config
