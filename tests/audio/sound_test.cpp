/*
 * Tests `Sound` against a recording audio device, a scripted random source and recording message
 * boxes, by reading back the voice state each call leaves on the device. The fixture builds
 * `Sound` over table-backed records and calls `Init` with the device before any test plays. The
 * tests cover positional volume and pan, repeated sounds, refused records, pitch spread, channel
 * stealing, background cross-fades, switching sound off and on, and master volume. They also check
 * distance on a wrapping surface and the name table's lookups.
 */
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <map>

#include "audio/recording_audio.h"

namespace kv::audio {
namespace {

using test::RecordingAudioDevice;

// Every id has a record of a 40-byte header and `frames` stereo frames, unless set.
class TableRecords final : public SoundRecords {
 public:
  // Ids set in `records` return their bytes as given, even when empty; any other id gets
  // `fallback`, refilled on each call.
  Bytes Record(uint16_t id) override {
    auto found = records.find(id);
    if (found != records.end()) return found->second;
    // 40 + 4 * 100 = 440 bytes of value 1: the header plus 100 frames of 4 bytes each.
    fallback.assign(40 + 4 * 100, 1);
    return fallback;
  }
  // An empty or header-only entry still counts as found, so it tests the refusal of records with
  // no frames.
  std::map<uint16_t, std::vector<uint8_t>> records;
  std::vector<uint8_t> fallback;
};

class SoundTest : public ::testing::Test {
 protected:
  // `sound` holds references to `records`, `random` and `boxes`, and members are built in
  // declaration order, so `sound` must stay declared after them.
  explicit SoundTest(SoundSettings settings = {}) : sound(records, random, boxes, settings) {
    sound.Init(&device);
  }
  // A negative channel would index out of range, which is why callers check `channel >= 0` first.
  const test::VoiceState& Voice(int channel) { return device.voices[size_t(channel)]; }

  TableRecords records;
  test::ScriptedRandom random;
  test::RecordingBoxes boxes;
  RecordingAudioDevice device;
  Sound sound;
};

// Each case plays a new id, so the repeat check never hands back the previous case's channel.
TEST_F(SoundTest, PositionalVolumeAndPanFollowTheDistance) {
  const ListenerPosition listener{1000, 1000};
  struct Case {
    // In these cases volume follows the larger of |dx| and |dy|, and pan follows dx - dy. Both
    // stop at 2500: 100 tiles east gives the same volume as 18.
    int x, y;
    int volume, pan;
  } cases[] = {
      {1000, 1000, 0, 0},        // on the player's tile
      {1009, 1000, -1250, 625},  // 9 tiles east: half as loud, to the right
      {1018, 1000, -2500, 1250}, {1000, 982, -2500, 1250},  // 18 north: also to the right on screen
      {991, 1009, -1250, -1250},                            // south-west: left
      {1100, 1000, -2500, 2500},                            // far: quietest, fully right
  };
  uint16_t id = 1;
  for (const Case& c : cases) {
    const int channel = sound.PlayAt(id++, c.x, c.y, 0, listener, 1.0f, false, 0, false);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Voice(channel).volume, c.volume) << c.x << "," << c.y;
    EXPECT_EQ(Voice(channel).pan, c.pan) << c.x << "," << c.y;
    // Finish ends the voice on the device and Refill lets `Sound` see it, so every case starts on
    // a free channel.
    device.Finish(channel);
    sound.Refill();
  }
}

TEST(SoundPlacement, DistanceWrapsRoundTheSurfaceButNotAcrossItsEdge) {
  // 5110 and 5 are 15 apart only if x wraps at 5120; likewise 4090 and 3 are 9 apart only if y
  // wraps at 4096.
  EXPECT_EQ(SoundDistance(5110, 100, {5, 100}), 15);
  EXPECT_EQ(SoundDistance(100, 4090, {100, 3}), 9);
  // One point at or past x 5120 and one below it are not wrapped and give the 9999 distance.
  EXPECT_EQ(SoundDistance(5200, 100, {5100, 100}), 9999);
  // Two points both past that edge measure normally: the larger of 10 and 4.
  EXPECT_EQ(SoundDistance(5200, 100, {5210, 104}), 10);
  // With the last argument true, the pan of 9 tiles east comes out as -625 instead of the table's
  // 625.
  EXPECT_EQ(PlaceSound(1009, 1000, {1000, 1000}, true).pan, -625);
}

TEST_F(SoundTest, AVolumeFactorBelowOneOnlyMakesFarSoundsQuieter) {
  const int near = sound.PlayAt(1, 1000, 1000, 0, {1000, 1000}, 0.5f, false, 0, false);
  const int far = sound.PlayAt(2, 1030, 1000, 0, {1000, 1000}, 0.5f, false, 0, false);
  // 20 * log10(0.5) is about -6.02 dB, written in hundredths as -602.
  EXPECT_EQ(Voice(near).volume, -602);  // half the linear gain
  // At factor 1.0 the volume stops at -2500, so 30 tiles at half gain must fall below it.
  EXPECT_LT(Voice(far).volume, -2500);
}

TEST_F(SoundTest, TheSameSoundTwiceWhilePlayingStartsOnce) {
  const int first = sound.PlayAt(7, 1001, 1000, 0, {1000, 1000}, 1.0f, false, 0, false);
  // The same id at the same place while still playing returns the first channel and sends no new
  // start.
  EXPECT_EQ(sound.PlayAt(7, 1001, 1000, 0, {1000, 1000}, 1.0f, false, 0, false), first);
  EXPECT_EQ(device.starts.size(), 1u);
  // Allowed duplicates, or the first one over, start anew.
  const int duplicate = sound.Play(7, 0, 0, false, 0, true);
  // The last argument true lets the same id start on another channel while the first still plays.
  EXPECT_NE(duplicate, first);
  device.Finish(first);
  device.Finish(duplicate);
  sound.Refill();
  EXPECT_EQ(sound.channel(first).id, kFreeChannel);
  sound.Play(7, 0, 0, false, 0, false);
  // Three starts: the first, the allowed duplicate, and the replay after both ended.
  EXPECT_EQ(device.starts.size(), 3u);
}

TEST_F(SoundTest, NothingPlaysWhenDisabledOutOfRangeOrWithoutARecord) {
  // A 40-byte record is all header and an empty one has nothing, so neither plays.
  records.records[5] = std::vector<uint8_t>(40, 0);  // header only
  records.records[6] = {};
  // Names exist for ids 0 to 653, so 654 is past the table.
  EXPECT_EQ(sound.Play(654, 0, 0, false, 0, false), -1);
  EXPECT_EQ(sound.Play(5, 0, 0, false, 0, false), -1);
  EXPECT_EQ(sound.Play(6, 0, 0, false, 0, false), -1);
  sound.SetEnabled(false);
  // Disabled, every `Play` returns -1 and nothing reaches the device.
  EXPECT_EQ(sound.Play(1, 0, 0, false, 0, false), -1);
  EXPECT_TRUE(device.starts.empty());
  EXPECT_EQ(sound.Play(653, 0, 0, false, 0, false), -1);
}

TEST_F(SoundTest, RecordsLoseTheirHeaderAndHalfFrames) {
  // 54 bytes: dropping the 40-byte header leaves 14, and the trailing 2 are half a frame. That
  // leaves 3 frames, or 6 samples.
  std::vector<uint8_t> record(40 + 4 * 3 + 2, 0);
  records.records[9] = record;
  const int channel = sound.Play(9, 0, 0, false, 0, false);
  EXPECT_EQ(Voice(channel).samples, 6u);
}

TEST_F(SoundTest, PitchSpreadMovesTheFrequencyEitherWay) {
  // Each `Sound` gets its own scripted source, so its draws are fixed and the shifted frequencies
  // are exact.
  test::ScriptedRandom up({7, 1});
  Sound spread(records, up, boxes, {});
  spread.Init(&device);
  EXPECT_EQ(Voice(spread.Play(1, 0, 0, false, 10, false)).frequency, 22050 + 1543);
  test::ScriptedRandom down({99, 2});
  Sound lower(records, down, boxes, {});
  lower.Init(&device);
  EXPECT_EQ(Voice(lower.Play(2, 0, 0, false, 100, true)).frequency, 22050 - 21827);
  // A spread of 0 leaves the base 22050 unchanged.
  EXPECT_EQ(Voice(lower.Play(3, 0, 0, false, 0, true)).frequency, 22050);
}

TEST_F(SoundTest, AFullMixerGivesUpItsQuietestChannelButNeverTheBackground) {
  sound.SetBackground(100);  // channel 0, at -2500
  const int volumes[] = {-100, -3000, -200, -3000, -300, -400, -500};
  // The i-th play lands on channel i + 1, so channels 2 and 4 hold the two -3000 sounds.
  for (int i = 0; i < 7; ++i) sound.Play(uint16_t(1 + i), 0, volumes[i], false, 0, false);
  // Channels 2 and 4 are the quietest; the later one goes first.
  EXPECT_EQ(sound.Play(20, 0, 0, false, 0, false), 4);
  EXPECT_EQ(sound.Play(21, 0, 0, false, 0, false), 2);
  // Channel 0 still holds the background after two steals.
  EXPECT_EQ(sound.channel(0).id, 100);
}

TEST_F(SoundTest, TheBackgroundCrossFadesAndSwapsBackWithoutARestart) {
  sound.SetBackground(30);
  const int first = sound.background().channel;
  EXPECT_TRUE(Voice(first).loop);
  // A new background starts looping at -2500.
  EXPECT_EQ(Voice(first).volume, -2500);
  // Rising 20 a tick reaches -2200 after 15 ticks; the remaining 5 hold it there.
  for (int i = 0; i < 20; ++i) sound.Update();
  EXPECT_EQ(Voice(first).volume, -2200);  // rose by 20 a tick, up to -2200

  sound.SetBackground(31);
  const int second = sound.background().channel;
  // One tick lowers the old background by 20 and raises the new one by 20 from -2500.
  sound.Update();
  EXPECT_EQ(Voice(first).volume, -2220);
  EXPECT_EQ(Voice(second).volume, -2480);

  sound.SetBackground(30);  // back before the old one faded out
  // Returning to the fading id reuses its channel, so the device sees no third start.
  EXPECT_EQ(device.starts.size(), 2u);
  EXPECT_EQ(sound.background().channel, first);
  sound.Update();
  EXPECT_EQ(Voice(first).volume, -2200);
  // -2480 falls to -2500, which is below -2499, so the voice is stopped and the previous slot
  // cleared.
  EXPECT_FALSE(Voice(second).playing);  // faded below -2499 and stopped
  EXPECT_EQ(sound.previousBackground().id, kNoBackground);

  sound.SetBackground(0xFFFF);  // the server stops it
  // From -2200, 15 steps of 20 reach -2500, so 16 ticks are enough to stop it.
  for (int i = 0; i < 16; ++i) sound.Update();
  EXPECT_FALSE(Voice(first).playing);
}

TEST_F(SoundTest, ABackgroundReplacedWhileAnotherFadesStopsTheFadingOne) {
  sound.SetBackground(30);
  sound.SetBackground(31);
  // After 31 replaces 30, the fading previous background is 30; this captures its channel.
  const int fading = sound.previousBackground().channel;
  sound.SetBackground(32);
  // A third background stops the one already fading, and only that one, and 31 takes the fading
  // slot.
  EXPECT_EQ(device.stops, std::vector<int>{fading});
  EXPECT_EQ(sound.previousBackground().id, 31);
}

TEST_F(SoundTest, SoundOffFreesEveryChannelAndOnRestartsTheBackground) {
  sound.SetBackground(30);
  sound.SetBackground(31);
  sound.Play(2, 0, 0, false, 0, false);
  sound.SetEnabled(false);
  // Sound off stops the device, frees every channel, silences each voice and drops the fading
  // background.
  EXPECT_FALSE(device.running);
  for (int i = 0; i < platform::kVoiceCount; ++i) {
    EXPECT_EQ(sound.channel(i).id, kFreeChannel);
    EXPECT_FALSE(Voice(i).playing);
  }
  EXPECT_EQ(sound.previousBackground().id, kNoBackground);
  const size_t starts = device.starts.size();
  sound.SetEnabled(true);
  EXPECT_TRUE(device.running);
  // Turning sound on starts exactly one voice: the current background 31, looping from -2500. The
  // faded 30 is not restarted.
  ASSERT_EQ(device.starts.size(), starts + 1);
  const int channel = sound.background().channel;
  EXPECT_EQ(sound.channel(channel).id, 31);
  EXPECT_TRUE(Voice(channel).loop);
  EXPECT_EQ(Voice(channel).volume, -2500);
}

TEST_F(SoundTest, MasterVolumeScalesEveryChannel) {
  const int channel = sound.Play(1, 0, -300, false, 0, false);
  // 51 / 255 = 0.2 as the device gain, while each voice keeps its own volume.
  sound.SetMasterVolume(51);
  EXPECT_FLOAT_EQ(Voice(channel).gain, 0.2f);
  EXPECT_EQ(Voice(channel).volume, -300);
}

TEST(SoundWithoutDevice, ShowsTheFailureBoxAndStaysSilent) {
  TableRecords records;
  test::ScriptedRandom random;
  test::RecordingBoxes boxes;
  Sound sound(records, random, boxes, {});
  // With no device, `Init` shows one message box naming the failure.
  sound.Init(nullptr);
  EXPECT_EQ(boxes.shown,
            std::vector<std::string>{"DirectSound Error: Failed to create primary sound buffer "
                                     "(DSERR_NODRIVER)"});
  // Every later call does nothing: play returns -1 and the background never gets a channel, even
  // after enabling.
  EXPECT_EQ(sound.Play(1, 0, 0, false, 0, false), -1);
  sound.SetBackground(3);
  sound.Update();
  sound.SetEnabled(true);
  EXPECT_EQ(sound.background().channel, -1);
}

TEST(SoundNames, EveryNameFindsItsIdThroughItsBucket) {
  SoundNames names;
  // Every id's name looks up back to that id.
  for (uint16_t id = 0; id < 654; ++id) EXPECT_EQ(names.LookupName(names.Name(id)), id);
  EXPECT_EQ(names.LookupName("no such sound"), -1);
  // For two letters the hash is the first char times 64 plus the second, mod 293: (6208 + 98) %
  // 293 = 153.
  EXPECT_EQ(SoundNames::Hash("ab"), (97 * 64 + 98) % 293);
  EXPECT_EQ(names.LookupName("door_open"), 0xEA);
}

}  // namespace
}  // namespace kv::audio
