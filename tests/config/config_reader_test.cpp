/*
 * Tests how `Config` reads settings. The fixture feeds single key/value pairs to
 * `ApplyConfigValue` to show each key's rule: on/off words, three-way words, ranged numbers and
 * keys with rules of their own. The file tests write "kv.cfg" and the login file into a temporary
 * install directory and call `ReadAll`. They cover line ends, overrides, the line length limit,
 * where login servers may come from, and the refusal, with a report, of pipes, devices and files
 * over 1 MiB.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/temp_install_dir.h"

namespace kv::config {
namespace {

using testing::TempInstallDir;

class ConfigReader : public ::testing::Test {
 protected:
  // The install directory does not exist, so `ReadAll` finds no files and every setting keeps its
  // default.
  Config config{"/nonexistent-kv-install/"};
  // Bound once to `config`'s settings, so each check sees the effect of the latest `Apply`.
  const Settings& s = config.settings();

  void Apply(std::string_view key, std::string_view value) {
    config.ApplyConfigValue(key, value, true);
  }
};

TEST_F(ConfigReader, MissingFilesLeaveDefaults) {
  config.ReadAll();
  EXPECT_EQ(s.playerName, "KV Player");
  EXPECT_TRUE(s.sound);
  EXPECT_EQ(s.toolTipPreDelay, 1000);
  EXPECT_EQ(s.chatColorInput, 0x7BDE);
  // 0x7F000001 is 127.0.0.1.
  EXPECT_EQ(s.translationServerAddress, 0x7F000001u);
  EXPECT_EQ(s.translationServerPort, 28888);
  EXPECT_EQ(s.currentLoginServer, -1);
  EXPECT_FALSE(s.standalone());
}

TEST_F(ConfigReader, BoolTypesDiffer) {
  Apply("SOUND", "Off");
  EXPECT_FALSE(s.sound);
  Apply("sound", "ON");
  EXPECT_TRUE(s.sound);
  // For this key only "on" and "yes" mean true, in any case; anything else, "1" included, gives
  // false.
  Apply("Sound", "1");  // bool takes only "on" and "yes"
  EXPECT_FALSE(s.sound);

  Apply("PopupHelpEnabled", "off");
  // This key takes "1" as true.
  Apply("PopupHelpEnabled", "1");
  EXPECT_TRUE(s.popupHelpEnabled);

  Apply("PopupHelpPersistant", "no");
  EXPECT_FALSE(s.popupHelpPersistant);
  Apply("PopupHelpPersistant", "whatever");
  // Here any word other than a false word counts as true.
  EXPECT_TRUE(s.popupHelpPersistant);
}

TEST_F(ConfigReader, TriKeepsSettingOnOtherWords) {
  Apply("AllowWindowResize", "false");
  // Only known words change the value: "garbage" and "2" leave what the last known word set.
  Apply("AllowWindowResize", "garbage");
  EXPECT_FALSE(s.allowWindowResize);
  Apply("AllowWindowResize", "yes");
  Apply("AllowWindowResize", "2");
  EXPECT_TRUE(s.allowWindowResize);
}

TEST_F(ConfigReader, RangedNumbers) {
  Apply("DefaultChar", "2");
  // Out-of-range values are dropped: 7 and -1 both leave 2.
  Apply("DefaultChar", "7");
  EXPECT_EQ(s.defaultChar, 2);
  Apply("DefaultChar", "-1");
  EXPECT_EQ(s.defaultChar, 2);
  Apply("DefaultChar", "4");
  EXPECT_EQ(s.defaultChar, 4);

  Apply("ToolTipPreDelay", "50");
  Apply("PopupHelpPreDelay", "250");
  // 50 is raised to the least allowed delay, 100.
  EXPECT_EQ(s.toolTipPreDelay, 100);
  EXPECT_EQ(s.popupHelpPreDelay, 250);

  Apply("ToolTipFont", "5");
  Apply("PopupHelpTextFont", "-3");
  // Fonts are clamped: 5 becomes 2 and -3 becomes 0.
  EXPECT_EQ(s.toolTipFont, 2);
  EXPECT_EQ(s.popupHelpTextFont, 0);

  Apply("NextLoginKey", "300");
  // 300 keeps only its low byte: 300 - 256 = 44.
  EXPECT_EQ(s.nextLoginKey, 44);
  Apply("SpamLimit", "12x");
  // Only the leading digits are read.
  EXPECT_EQ(s.spamLimit, 12);
  Apply("WindowScale", "-2");
  EXPECT_EQ(s.windowScale, 0);
  Apply("WindowScale", "3");
  EXPECT_EQ(s.windowScale, 3);
}

TEST_F(ConfigReader, KeysWithRulesOfTheirOwn) {
  Apply("HdUsage", "MAX");
  EXPECT_TRUE(s.hdUsage);
  Apply("HdUsage", "maximum");
  // "MAX" must match the whole word in any case, so "maximum" gives false.
  EXPECT_FALSE(s.hdUsage);

  Apply("MouseThread", "fast");
  EXPECT_TRUE(s.mouseThread);
  // "Mouse" sets the same flag as "MouseThread", and only "fast" makes it true.
  Apply("Mouse", "slow");
  EXPECT_FALSE(s.mouseThread);
  Apply("Mouse", "medium");
  EXPECT_FALSE(s.mouseThread);
  Apply("Mouse", "FAST");
  EXPECT_TRUE(s.mouseThread);

  // A comma-separated list with blanks after the comma.
  Apply("OrderCache", "foo, STARTUP");
  EXPECT_TRUE(s.orderCacheOnStartup);
  Apply("OrderCache", "foo,bar");
  EXPECT_FALSE(s.orderCacheOnStartup);

  Apply("JournalSaveFile", "journal.txt");
  EXPECT_EQ(s.journalSaveFile, "journal.txt");
  // Naming a journal file also turns journal saving on.
  EXPECT_TRUE(s.saveJournal);

  Apply("CircleTransPos", "10,-20");
  // A single number without its pair leaves both coordinates as they were.
  Apply("CircleTransPos", "5");
  EXPECT_EQ(s.circleTransPosX, 10);
  EXPECT_EQ(s.circleTransPosY, -20);

  Apply("UserCentral", "10.1.2.3,7775");
  // An octet over 255 rejects the whole entry, port included.
  Apply("UserCentral", "10.1.2.300,1");
  EXPECT_EQ(s.userCentralAddress, 0x0A010203u);
  EXPECT_EQ(s.userCentralPort, 7775);

  Apply("CdRomDataPath", std::string(300, 'd'));
  // Cut to 259 characters.
  EXPECT_EQ(s.cdRomDataPath.size(), 259u);

  // The value is stored encoded and read back decoded.
  Apply("Password", EncodePassword("Se cret!"));
  EXPECT_EQ(s.password, "Se cret!");

  Apply("HighlightColorCanAttack", "-946");
  Apply("HighlightColorEnemy", "#000000");
  // A hue is the number as written; 0 leaves the notoriety hue.
  EXPECT_EQ(s.highlightColorCanAttack, 946);
  EXPECT_EQ(s.highlightColorEnemy, 0);
}

TEST_F(ConfigReader, PageFlipGdiOnlyUntilGdiFullScreenIsGiven) {
  // "gdi" leaves page flipping off and turns full-screen GDI on.
  Apply("PageFlip", "gdi");
  EXPECT_FALSE(s.pageFlip);
  EXPECT_TRUE(s.gdiFullScreen);

  Config other("/nonexistent-kv-install/");
  other.ApplyConfigValue("GDIFullScreen", "off", true);
  other.ApplyConfigValue("PageFlip", "GDI", true);
  // Once GDIFullScreen is given, a later "gdi" page flip does not change it.
  EXPECT_FALSE(other.settings().gdiFullScreen);
}

TEST_F(ConfigReader, TranslationServerAddressFallsBackToLocalDefault) {
  Apply("TranslationServerIPAddress", "10.0.0.1,5000");
  EXPECT_EQ(s.translationServerAddress, 0x0A000001u);
  EXPECT_EQ(s.translationServerPort, 5000);
  Apply("TranslationServerIPAddress", "xlate.example.org,5000");
  EXPECT_EQ(s.translationServerAddress, 0x7F000001u);
  EXPECT_EQ(s.translationServerPort, 28888);
}

TEST_F(ConfigReader, UnknownKeysAndEmptyValuesAreIgnored) {
  // An empty value leaves the default; unknown and empty keys have no effect.
  Apply("PlayerName", "");
  Apply("NoSuchKey", "x");
  Apply("", "x");
  EXPECT_EQ(s.playerName, "KV Player");
}

TEST(ConfigFiles, EveryLineEndFormIsRead) {
  for (std::string_view end : {"\r", "\n", "\r\n", "\n\r"}) {
    TempInstallDir dir;
    // The last line has no line end, so each form is also read on an unterminated final line.
    std::string text =
        "Sound=off" + std::string(end) + "PlayerName=Bob Smith" + std::string(end) + "SoundVol=7";
    dir.Write("kv.cfg", text);
    Config config(dir.dir());
    config.ReadAll();
    EXPECT_FALSE(config.settings().sound);
    EXPECT_EQ(config.settings().playerName, "Bob Smith");
    EXPECT_EQ(config.settings().soundVol, 7);
  }
}

TEST(ConfigFiles, KeysLinesAndOverrides) {
  TempInstallDir dir;
  // A line starting with `;` is skipped; keys match in any case, and the later line wins.
  dir.Write("kv.cfg",
            "; a comment line\r\n"
            "PLAYERNAME=First\r\n"
            "playername=Second\r\n"
            "AcctID = spaced\r\n"
            "MusicVol=12\tcomment after a tab\r\n"
            "SoundVol=\r\n");
  Config config(dir.dir());
  config.ReadAll();
  EXPECT_EQ(config.settings().playerName, "Second");
  EXPECT_EQ(config.settings().acctID, "= spaced");
  EXPECT_EQ(config.settings().musicVol, 12);
  // An empty value leaves the default 255.
  EXPECT_EQ(config.settings().soundVol, 255);
}

TEST(ConfigFiles, LinesOverTheLimitAreSkippedWhole) {
  TempInstallDir dir;
  std::string prefix = "PlayerName=";
  // 255 characters fit; at 256 the line is skipped whole, and reading goes on with the next line.
  std::string fits = prefix + std::string(255 - prefix.size(), 'a');
  std::string tooLong = prefix + std::string(256 - prefix.size(), 'b');
  dir.Write("kv.cfg", fits + "\n" + tooLong + "\nSoundVol=9\n");
  Config config(dir.dir());
  config.ReadAll();
  EXPECT_EQ(config.settings().playerName, fits.substr(prefix.size()));
  EXPECT_EQ(config.settings().soundVol, 9);
}

TEST(ConfigFiles, LoginServersOnlyFromTheLoginFile) {
  TempInstallDir dir;
  // Login server keys in "kv.cfg" are ignored.
  dir.Write("kv.cfg", "LoginServer=10.9.9.9,7775\nBackupLoginServer=10.9.9.8,7775\n");
  dir.Write("login.cfg",
            "LoginServer=10.0.0.1,7775\n"
            "LoginServer=login.example.org,7776\n"
            "LoginServer=10.0.0.2,777\n"
            "BackupLoginServer=backup.example.org,7777\n");
  Config config(dir.dir());
  config.ReadAll();
  const Settings& s = config.settings();
  ASSERT_EQ(s.loginServers.size(), 3u);
  EXPECT_TRUE(s.loginServers[0].numeric);
  EXPECT_EQ(s.loginServers[0].address, 0x0A000001u);
  EXPECT_EQ(s.loginServers[0].port, 7775);
  EXPECT_TRUE(s.loginServers[0].name.empty());
  EXPECT_FALSE(s.loginServers[1].numeric);
  EXPECT_EQ(s.loginServers[1].text, "login.example.org,7776");
  EXPECT_EQ(s.loginServers[1].name, "login.example.org");
  // The entries keep their file order, and a server counts as numeric only with a dotted address
  // and a port of more than three digits.
  EXPECT_FALSE(s.loginServers[2].numeric);  // a three-digit port is a host name
  EXPECT_EQ(s.loginServers[2].text, "10.0.0.2,777");
  ASSERT_EQ(s.backupLoginServers.size(), 1u);
  EXPECT_EQ(s.backupLoginServers[0].text, "backup.example.org,7777");
  // Reading servers selects the first one, replacing the default -1.
  EXPECT_EQ(s.currentLoginServer, 0);
  // The first server is numeric; the next test shows a host name first is not standalone.
  EXPECT_TRUE(s.standalone());
}

TEST(ConfigFiles, HostNameFirstIsNotStandalone) {
  TempInstallDir dir;
  dir.Write("login.cfg", "LoginServer=login.example.org,7775\nLoginServer=10.0.0.1,7775\n");
  Config config(dir.dir());
  config.ReadAll();
  EXPECT_EQ(config.settings().loginServers.size(), 2u);
  EXPECT_FALSE(config.settings().standalone());
}

TEST(ConfigFiles, LoginServerFileReplacesLoginCfg) {
  TempInstallDir dir;
  // The file named here is read in place of "login.cfg", which is then ignored.
  dir.Write("kv.cfg", "LoginServerFile=test.cfg\n");
  dir.Write("login.cfg", "LoginServer=10.0.0.1,7775\n");
  dir.Write("test.cfg", "LoginServer=10.0.0.2,7775\nPlayerName=FromLogin\n");
  Config config(dir.dir());
  config.ReadAll();
  ASSERT_EQ(config.settings().loginServers.size(), 1u);
  EXPECT_EQ(config.settings().loginServers[0].address, 0x0A000002u);
  EXPECT_EQ(config.settings().playerName, "FromLogin");  // any key may stand in either file
}

// `LoginServerFile` may name anything: a pipe would block the reader for ever and a
// device or a data file fill the memory, so only small regular files are read.
TEST(ConfigFiles, LoginServerFileNamingAPipeOrAHugeFileIsNotRead) {
  TempInstallDir dir;
  ASSERT_EQ(::mkfifo((dir.dir() + "pipe").c_str(), 0600), 0);
  std::string huge = "LoginServer=10.0.0.3,7775\n";
  // 2 MiB, twice the limit.
  huge.resize(2 << 20, '#');
  dir.Write("huge.cfg", huge);
  std::string zero = "../dev/zero";  // relative to the install, as file names are
  // Each inner `/` of the install path adds one "../": for "/tmp/x/" the name becomes
  // "../../dev/zero", which climbs from the install to the root.
  for (size_t i = 1; i + 1 < dir.dir().size(); ++i) {
    if (dir.dir()[i] == '/') zero = "../" + zero;
  }
  for (const std::string& name : {std::string("pipe"), std::string("huge.cfg"), zero}) {
    dir.Write("kv.cfg", "LoginServerFile=" + name + "\n");
    Config config(dir.dir());
    config.ReadAll();
    EXPECT_TRUE(config.settings().loginServers.empty()) << name;
  }
}

// The same refusal for "kv.cfg" or the login file themselves, with a message that names
// the file; reading goes on with the defaults (a file that cannot be opened is skipped).
TEST(ConfigFiles, APipeADeviceOrAHugeFileInPlaceOfAConfigurationFileIsReportedAndSkipped) {
  for (const std::string file : {"kv.cfg", "login.cfg"}) {
    struct Case {
      const char* what;
      std::function<void(const TempInstallDir&)> make;
      std::string report;
    };
    const Case cases[] = {
        {"pipe", [&](const TempInstallDir& d) { ::mkfifo((d.dir() + file).c_str(), 0600); },
         file + " is not a regular file; it was not read."},
        {"link to /dev/zero",
         [&](const TempInstallDir& d) { ::symlink("/dev/zero", (d.dir() + file).c_str()); },
         file + " is not a regular file; it was not read."},
        {"huge",
         [&](const TempInstallDir& d) {
           std::string huge = "PlayerName=Huge\nLoginServer=10.0.0.3,7775\n";
           // One byte over 1 MiB.
           huge.resize((1 << 20) + 1, '#');
           d.Write(file, huge);
         },
         file + " is larger than 1 MiB; it was not read."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(file + " as " + c.what);
      TempInstallDir dir;
      // For the login file a valid "kv.cfg" is written, so "Kept" shows reading went on past the
      // refused file.
      if (file != "kv.cfg") dir.Write("kv.cfg", "PlayerName=Kept\n");
      c.make(dir);
      Config config(dir.dir());
      std::vector<std::string> reports;
      config.SetProblemReporter([&](std::string_view text) { reports.emplace_back(text); });
      config.ReadAll();
      EXPECT_EQ(reports, std::vector<std::string>{c.report});
      // A refused "kv.cfg" leaves the default name, and no login servers come from either file.
      EXPECT_EQ(config.settings().playerName, file == "kv.cfg" ? "KV Player" : "Kept");
      EXPECT_TRUE(config.settings().loginServers.empty());
    }
  }
}

TEST(ConfigFiles, AFileOfExactly1MiBIsRead) {
  TempInstallDir dir;
  std::string text = "PlayerName=Big\n";
  // Exactly 1 << 20 bytes is at the limit, so the file is read and nothing is reported.
  text.resize(1 << 20, '#');
  dir.Write("kv.cfg", text);
  Config config(dir.dir());
  bool reported = false;
  config.SetProblemReporter([&](std::string_view) { reported = true; });
  config.ReadAll();
  EXPECT_EQ(config.settings().playerName, "Big");
  EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace kv::config
