/*
 * Tests the Music player against a temporary install folder and CD folder, a RecordingMusicDevice,
 * a manual clock and scripted random numbers. Every tune gets a file except tune 6, and tune 5's
 * file is only on the CD. The player is built on first use, so a test can change settings before
 * that. The cases cover where tunes are found, the range check, the ten-second guard, the fade of
 * ten per update and the war or peace choice every 36 updates.
 */
#include "audio/music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/recording_audio.h"
#include "audio/tune_table.h"

namespace kv::audio {
namespace {

namespace fs = std::filesystem;

class MusicTest : public ::testing::Test {
 protected:
  MusicTest() {
    // The process id in the folder name keeps test processes that run at the same time apart.
    dir = fs::temp_directory_path() / ("kv_music_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "install" / "music");
    fs::create_directories(dir / "cd" / "music");
    for (int n = 0; n < tunes::kCount; ++n) {
      // Tune 5 is only on the CD; tune 6 nowhere.
      if (n == 6) continue;
      const fs::path folder = dir / (n == 5 ? "cd" : "install") / "music";
      // Each file holds only four bytes: the tests check paths and device calls, not what the
      // files contain.
      std::ofstream(folder / std::string(tunes::FileName(n))) << "MThd";
    }
    settings.installDir = (dir / "install").string();
    settings.cdRomDataPath = (dir / "cd").string();
  }
  ~MusicTest() override { fs::remove_all(dir); }

  Music& Player() {
    // The player is built on first call with the current settings, so changes made after that call
    // never reach it.
    if (!music) music = std::make_unique<Music>(&device, clock, random, settings);
    return *music;
  }
  // Returns the last path opened, or an empty string before any tune has opened.
  std::string Opened() const { return device.opened.empty() ? "" : device.opened.back(); }
  std::string PathOf(int n) const { return Player_().TunePath(n); }
  // Dereferences the player, so Player must have run first.
  const Music& Player_() const { return *music; }
  // Ticks until the fade has run its course or `limit` updates passed.
  int FadeOut(bool war = false, int limit = 100) {
    int updates = 0;
    // The limit stops a fade that never ends from hanging the test.
    while (music->fading() && updates < limit) {
      music->Update(war);
      ++updates;
    }
    return updates;
  }

  fs::path dir;
  MusicSettings settings;
  test::RecordingMusicDevice device;
  platform::ManualClock clock{1000};
  test::ScriptedRandom random{{4}};
  std::unique_ptr<Music> music;
};

TEST_F(MusicTest, TunesAreFoundInTheInstallThenOnTheCd) {
  Music& m = Player();
  EXPECT_EQ(m.TunePath(8), (dir / "install" / "music" / "homeward.mid").string());
  EXPECT_EQ(m.TunePath(5), (dir / "cd" / "music" / "millrace.mid").string());
  EXPECT_EQ(m.TunePath(6), "");
  EXPECT_FALSE(m.PlayTune(6, true, false));  // a missing file plays nothing
  EXPECT_TRUE(m.PlayTune(8, true, false));
  EXPECT_EQ(Opened(), m.TunePath(8));
  EXPECT_EQ(m.tune(), 8);
  EXPECT_EQ(device.volumes, std::vector<int>{255});  // set the first time a tune starts
}

TEST_F(MusicTest, TheRangeIsCheckedBeforeTheGuard) {
  Music& m = Player();
  ASSERT_TRUE(m.PlayTune(3, true, false));
  // Out of range gives false even though the guard is still running. A guarded request in range
  // returns true while changing nothing, as the next test shows.
  EXPECT_FALSE(m.PlayTune(49, true, false));
  EXPECT_FALSE(m.PlayTune(-1, true, true));
  EXPECT_TRUE(m.PlayTune(48, true, true));
}

TEST_F(MusicTest, ASecondRequestWithinTenSecondsIsIgnoredUnlessForced) {
  Music& m = Player();
  m.PlayTune(3, true, false);
  clock.Advance(9999);
  EXPECT_TRUE(m.PlayTune(4, true, false));
  EXPECT_EQ(m.tune(), 3);
  EXPECT_FALSE(m.fading());
  // A forced request replaces the tune at once and fades the old one out, with tune 42's path
  // pending.
  EXPECT_TRUE(m.PlayTune(42, true, true));  // death
  EXPECT_EQ(m.tune(), 42);
  EXPECT_TRUE(m.fading());
  EXPECT_EQ(m.pending(), m.TunePath(42));

  m.Stop();
  m.PlayTune(3, true, false);
  // Exactly 10000 ms after the last start, the guard no longer holds.
  clock.Advance(10000);
  m.PlayTune(4, true, false);
  EXPECT_EQ(m.tune(), 4);
}

TEST_F(MusicTest, AChangeFadesTheTuneOutByTenEachTickThenStartsTheNext) {
  Music& m = Player();
  m.PlayTune(3, true, false);
  clock.Advance(10000);
  m.PlayTune(4, true, false);
  device.volumes.clear();
  m.Update(false);
  m.Update(false);
  EXPECT_EQ(device.volumes, (std::vector<int>{245, 235}));
  // From 235, 23 more updates reach 5, and the 24th goes below zero and ends the fade.
  EXPECT_EQ(FadeOut(), 24);               // on down to 5, then below zero
  EXPECT_EQ(device.volumes.back(), 255);  // restored for the next tune
  EXPECT_EQ(Opened(), m.TunePath(4));
  EXPECT_TRUE(device.playing);
}

TEST_F(MusicTest, ATuneThatEndsDuringTheFadeGivesWayAtOnce) {
  Music& m = Player();
  m.PlayTune(3, true, false);
  m.PlayTune(9, true, true);
  m.Update(false);
  // The device stops playing mid-fade, so the next update ends the fade and opens tune 9.
  device.playing = false;
  m.Update(false);
  EXPECT_FALSE(m.fading());
  EXPECT_EQ(Opened(), m.TunePath(9));
}

TEST_F(MusicTest, WarAndPeaceChooseTheirTunesEveryThirtySixUpdates) {
  Music& m = Player();
  m.PlayTune(1, true, false);
  for (int i = 0; i < 35; ++i) m.Update(true);
  EXPECT_EQ(m.tune(), 1);
  m.Update(true);  // the 36th: war during a peace tune
  // War picks 38 plus the random number mod 3: with 4 that is 39.
  EXPECT_EQ(m.tune(), 38 + 4 % 3);
  FadeOut(true);
  EXPECT_EQ(Opened(), m.TunePath(39));

  for (int i = 0; i < 36; ++i) m.Update(true);
  EXPECT_EQ(m.tune(), 39);  // a war tune goes on in war

  for (int i = 0; i < 36; ++i) m.Update(false);
  // Peace picks the random number mod 9: 4.
  EXPECT_EQ(m.tune(), 4 % 9);
  FadeOut();
  device.playing = false;  // it ends; in peace another follows
  random = test::ScriptedRandom({7});
  for (int i = 0; i < 36; ++i) m.Update(false);
  EXPECT_EQ(m.tune(), 7);
  EXPECT_EQ(Opened(), m.TunePath(7));
}

TEST_F(MusicTest, DisabledMusicPlaysNothingAndSwitchingItOffStops) {
  // Set before Player so that the player is built disabled.
  settings.enabled = false;
  Music& m = Player();
  // Disabled, PlayTune still reports true but opens nothing.
  EXPECT_TRUE(m.PlayTune(8, true, false));
  for (int i = 0; i < 36; ++i) m.Update(false);
  EXPECT_TRUE(device.opened.empty());
  m.SetEnabled(true);
  m.PlayTune(8, true, false);
  EXPECT_TRUE(device.playing);
  m.SetEnabled(false);
  EXPECT_FALSE(device.open);
}

TEST_F(MusicTest, VolumeChangesLeaveTheFadeApplied) {
  Music& m = Player();
  m.PlayTune(3, true, false);
  m.PlayTune(4, true, true);
  m.Update(false);
  m.Update(false);
  m.SetVolume(100);
  // Two fade updates took 20 off, so a new volume of 100 is applied as 80.
  EXPECT_EQ(device.volumes.back(), 80);
}

}  // namespace
}  // namespace kv::audio
