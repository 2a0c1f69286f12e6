// The client's sound and music as start-up binds them: the start tune, the world's sound
// events, the switches, and a client without a sound card.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "audio/recording_audio.h"

namespace kv::app {
namespace {

using testing::AppFixture;

// The devices of the client running; what music it opened stays after it released them.
struct Devices {
  // Raw pointers into devices the app owns, set when it opens audio; musicOpened belongs to the
  // test and outlives the app.
  audio::test::RecordingAudioDevice* sound = nullptr;
  audio::test::RecordingMusicDevice* music = nullptr;
  std::vector<std::string> musicOpened;
};

// Like AppFixture::MakeApp but with an openAudio hook. Without a sound card the output holds only
// an error and the music device, and half a second of run time makes Run return.
std::unique_ptr<ClientApp> MakeAppWithAudio(AppFixture& fixture, Devices& devices,
                                            bool soundCard = true) {
  PlatformServices services;
  services.clock = &fixture.clock;
  services.messageBoxes = &fixture.boxes;
  services.network = fixture.network.get();
  services.makeDisplay = [&fixture] {
    return platform::MakeHeadlessDisplay(platform::DisplayOptions{}, fixture.desktop);
  };
  services.openAudio = [&devices, soundCard] {
    platform::AudioOutput output;
    if (soundCard) {
      auto sound = std::make_unique<audio::test::RecordingAudioDevice>();
      devices.sound = sound.get();
      output.sound = std::move(sound);
    } else {
      output.error = "no card";
    }
    auto music = std::make_unique<audio::test::RecordingMusicDevice>();
    devices.music = music.get();
    music->openedLog = &devices.musicOpened;
    output.music = std::move(music);
    return output;
  };
  CommandLine line;
  line.runForSeconds = 0.5;
  return std::make_unique<ClientApp>(services, line,
                                     platform::HomeDirectory{fixture.home.string() + "/", true});
}

// The first app only starts up and is destroyed in the inner scope, so the single opened tune must
// come from the second app's main loop; a minimal file under music/ is enough to be opened.
TEST(AudioWiring, TheStartTunePlaysOnceAndTheWorldsSoundsReachTheMixer) {
  AppFixture fixture;
  std::filesystem::create_directories(fixture.home / "music");
  fixture.WriteFile("music/homeward.mid", "MThd");
  Devices devices;
  {
    auto started = MakeAppWithAudio(fixture, devices);
    ASSERT_EQ(started->StartUp(), std::nullopt);
    // The audio session is the sink for the world's sound events.
    EXPECT_EQ(&started->events().sounds(), started->audioSession());
    EXPECT_FALSE(started->audioSession()->sound().silent());
    EXPECT_TRUE(devices.musicOpened.empty());  // not before the main loop
  }
  auto app = MakeAppWithAudio(fixture, devices);
  EXPECT_EQ(app->Run(), 0);
  ASSERT_EQ(devices.musicOpened.size(), 1u);
  EXPECT_EQ(devices.musicOpened[0], (fixture.home / "music" / "homeward.mid").string());
  EXPECT_TRUE(fixture.boxes.boxes.empty());
}

// A missing sound card shows exactly one box, yet Run still ends with 0.
TEST(AudioWiring, WithoutASoundCardTheBoxIsShownAndTheClientPlaysOnSilent) {
  AppFixture fixture;
  Devices devices;
  auto app = MakeAppWithAudio(fixture, devices, false);
  EXPECT_EQ(app->Run(), 0);
  ASSERT_EQ(fixture.boxes.boxes.size(), 1u);
  EXPECT_EQ(fixture.boxes.boxes[0].title, "DirectSound Error");
  EXPECT_EQ(fixture.boxes.boxes[0].text, "Failed to create primary sound buffer (DSERR_NODRIVER)");
}

}  // namespace
}  // namespace kv::app
