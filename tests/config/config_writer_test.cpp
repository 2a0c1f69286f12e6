#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kv::config
