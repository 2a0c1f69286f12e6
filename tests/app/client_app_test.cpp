/*
 * Exercises ClientApp start-up and running through AppFixture: the journal, and the box and exit
 * code for each start-up failure (missing font, second instance, missing data file, low colour
 * depth). It also covers clamping of full-screen size, reading of character hues and
 * configuration, and the command-line parser with its refusals. A run-for limit makes Run return
 * on its own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/command_line.h"
#include "app_fixture.h"
#include "platform/instance_lock.h"

namespace kv::app {
namespace {

using testing::AppFixture;

// One second of run time lets Run return 0; the journal's first line is the version line.
TEST(ClientApp, StartsPrintsTheVersionAndLeavesAfterRunFor) {
  AppFixture fixture;
  CommandLine line;
  line.runForSeconds = 1;
  auto app = fixture.MakeApp(line);
  EXPECT_EQ(app->Run(), 0);
  ASSERT_FALSE(app->journal().empty());
  EXPECT_EQ(app->journal().front().text, "KV Version 1.25.35.");
  EXPECT_TRUE(fixture.boxes.boxes.empty());
}

TEST(ClientApp, MissingFontFileIsSaidAndTheClientGoesOn) {
  AppFixture fixture;
  // A missing font only shows a box: Run still returns 0.
  std::filesystem::remove(fixture.home / "fonts.mul");
  CommandLine line;
  line.runForSeconds = 1;
  auto app = fixture.MakeApp(line);
  EXPECT_EQ(app->Run(), 0);
  ASSERT_EQ(fixture.boxes.boxes.size(), 1u);
  EXPECT_EQ(fixture.boxes.boxes[0].text, "Missing Font!");
  EXPECT_EQ(fixture.boxes.boxes[0].title, "Error");
}

TEST(ClientApp, KeepsOnlyTheLatestSystemLines) {
  AppFixture fixture;
  auto app = fixture.MakeApp();
  for (int i = 0; i < 300; ++i) app->PrintSystemMessage("line " + std::to_string(i));
  ASSERT_EQ(app->journal().size(), 256u);
  EXPECT_EQ(app->journal().front().text, "line 44");
  EXPECT_EQ(app->journal().back().text, "line 299");
}

TEST(ClientApp, SecondInstanceOnTheSameHomeIsRefused) {
  AppFixture fixture;
  bool held = false;
  // Another process holds the lock: flock locks belong to open files, so a child
  // process takes it and waits.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The child takes the lock and reports through the pipe; the parent blocks on read until then,
  // so the app starts while the lock is held.
  pid_t child = fork();
  if (child == 0) {
    auto lock = platform::InstanceLock::Acquire(fixture.home.string() + "/", "KvClientApp", &held);
    char c = lock ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    // The child holds the lock by sleeping and leaves with _exit, which skips the fixture's
    // destructor so the home directory is not removed under the parent.
    sleep(5);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  CommandLine line;
  line.runForSeconds = 1;
  auto app = fixture.MakeApp(line);
  EXPECT_EQ(app->Run(), 1);
  ASSERT_EQ(fixture.boxes.boxes.size(), 1u);
  EXPECT_EQ(fixture.boxes.boxes[0].text, "Another instance of KV is already running.");
  EXPECT_EQ(fixture.boxes.boxes[0].title, "ERROR");
  // The child is killed and reaped so no process outlives the test.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(ClientApp, MissingDataFileStopsStartUpWithItsMessage) {
  AppFixture fixture;
  // Without this data file start-up is refused with exit 1 and the open-failure box.
  std::filesystem::remove(fixture.home / "art.mul");
  auto app = fixture.MakeApp();
  EXPECT_EQ(app->Run(), 1);
  ASSERT_EQ(fixture.boxes.boxes.size(), 1u);
  EXPECT_EQ(fixture.boxes.boxes[0].text, "Failed to open 'art.mul' both from CD and HD.");
  EXPECT_EQ(fixture.boxes.boxes[0].title, "Unable to open file");
}

TEST(ClientApp, DesktopBelowSixteenBitsIsRefusedWithTheColourModeMessage) {
  AppFixture fixture;
  fixture.desktop.bitsPerPixel = 8;
  auto app = fixture.MakeApp();
  EXPECT_EQ(app->Run(), 1);
  ASSERT_EQ(fixture.boxes.boxes.size(), 1u);
  EXPECT_EQ(fixture.boxes.boxes[0].title, "Error: Color Mode");
  // rfind from position 0 matches only at the start, so this checks that the box text begins with
  // the sentence.
  EXPECT_EQ(fixture.boxes.boxes[0].text.rfind("ERROR: Kelvane Online requires that Windows be in "
                                              "16-bit color mode in order to run.",
                                              0),
            0u);
  EXPECT_EQ(app->viewSession(), nullptr);  // stopped before anything was built
}

// Full screen shows the surface on the whole desktop: a resolution larger than the desktop
// is clamped to it, never allocated as asked.
TEST(ClientApp, FullScreenResolutionIsClampedToTheDesktop) {
  struct Case {
    const char* res;
    int width, height;
  };
  // The desktop is 1280 x 1024 and each side is clamped on its own: 4000 x 3000 becomes 1280 x
  // 1024, and the largest int width becomes 1280 while the height 600 stays.
  const Case cases[] = {
      {"1024x768", 1024, 768},
      {"4000x3000", 1280, 1024},
      {"30000x30000", 1280, 1024},
      {"2147483647x600", 1280, 600},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case gives each its own kv.cfg, written with CRLF line ends.
    AppFixture fixture(std::string("FullScreen=on\r\nFullScreenRes=") + c.res + "\r\n");
    fixture.desktop = platform::DesktopInfo{32, 1280, 1024};
    auto app = fixture.MakeApp();
    ASSERT_EQ(app->StartUp(), std::nullopt) << c.res;
    EXPECT_EQ(app->display()->Screen().width, c.width) << c.res;
    EXPECT_EQ(app->display()->Screen().height, c.height) << c.res;
  }
}

TEST(ClientApp, ReadsCharacterHuesAndConfiguration) {
  AppFixture fixture("SpamLimit=45\r\n");
  std::string hues;
  // Ten little-endian 16-bit values, low byte first; the test expects the fifth as speech[4] and
  // the sixth as emote[0].
  for (uint16_t v : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}) {
    hues.push_back(char(v & 0xFF));
    hues.push_back(char(v >> 8));
  }
  fixture.WriteFile("chardata.mul", hues);
  auto app = fixture.MakeApp();
  EXPECT_EQ(app->config().settings().spamLimit, 45);
  EXPECT_EQ(app->characterHues().speech[4], 5);
  EXPECT_EQ(app->characterHues().emote[0], 11);
}

TEST(CommandLine, ParsesEveryOptionAndRefusesGarbage) {
  auto parsed = ParseCommandLine({"--home", "/h", "--headless", "--run-for", "2.5",
                                  "--echo-journal", "--screenshot", "s.png", "--trace",
                                  "--echo-gumps", "--dump-world", "--input-script", "i.txt"});
  ASSERT_TRUE(parsed.error.empty());
  EXPECT_EQ(*parsed.options.home, "/h");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_DOUBLE_EQ(*parsed.options.runForSeconds, 2.5);
  EXPECT_TRUE(parsed.options.echoJournal);
  EXPECT_EQ(*parsed.options.screenshot, "s.png");
  EXPECT_TRUE(parsed.options.trace);
  EXPECT_TRUE(parsed.options.echoGumps);
  EXPECT_TRUE(parsed.options.dumpWorld);
  EXPECT_EQ(*parsed.options.inputScript, "i.txt");
  // Refused: an option missing its value, a non-numeric run time, and an unknown option.
  for (auto bad : std::vector<std::vector<std::string>>{
           {"--run-for"}, {"--run-for", "soon"}, {"--bogus"}, {"--home"}, {"--input-script"}}) {
    EXPECT_FALSE(ParseCommandLine(bad).error.empty());
  }
}

TEST(CommandLine, RecordAndReplayOptionsAndTheirRefusals) {
  auto record = ParseCommandLine({"--record", "r.kvrec"});
  ASSERT_TRUE(record.error.empty());
  EXPECT_EQ(*record.options.record, "r.kvrec");
  // Replay speed is 1 when --replay-speed is not given.
  EXPECT_DOUBLE_EQ(record.options.replaySpeed, 1);
  auto replay = ParseCommandLine({"--replay", "p.kvrec", "--replay-speed", "20"});
  ASSERT_TRUE(replay.error.empty());
  EXPECT_EQ(*replay.options.replay, "p.kvrec");
  EXPECT_DOUBLE_EQ(replay.options.replaySpeed, 20);
  // The speed must be a positive number, --record needs a file, and --record cannot go with
  // --replay.
  for (auto bad : std::vector<std::vector<std::string>>{{"--replay-speed", "0"},
                                                        {"--replay-speed", "-2"},
                                                        {"--replay-speed", "fast"},
                                                        {"--record"},
                                                        {"--record", "a", "--replay", "b"}}) {
    EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad[0];
  }
}

}  // namespace
}  // namespace kv::app
