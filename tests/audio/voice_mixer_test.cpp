/*
 * Tests `VoiceMixer`, which mixes numbered voice slots into an interleaved stereo buffer by frame
 * count. Each voice comes from a `VoiceStart` holding interleaved samples, a loop flag, a pan and
 * a playback frequency. The tests check the decibel gains for volume and pan, one-shot voices
 * ending and loops wrapping, frequency stepping, saturation of the sum, a paused mixer, and that
 * mixing in uneven slices gives the same samples as one call.
 */
#include "platform/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kv::platform {
namespace {

// Interleaves `frames` left/right pairs, so the vector holds 2 * frames samples.
VoiceStart Constant(int16_t left, int16_t right, size_t frames, bool loop = false) {
  VoiceStart start;
  for (size_t i = 0; i < frames; ++i) {
    start.samples.push_back(left);
    start.samples.push_back(right);
  }
  start.loop = loop;
  return start;
}

TEST(VoiceMixer, VolumeAndPanAreDecibelsOfLinearGain) {
  EXPECT_FLOAT_EQ(GainOfVolume(0), 1.0f);
  // Volume is in hundredths of a decibel: -600 is 10^(-6/20), about 0.501.
  EXPECT_NEAR(GainOfVolume(-600), 0.501f, 0.001f);
  // -10000 is taken as full silence, exactly 0.
  EXPECT_FLOAT_EQ(GainOfVolume(-10000), 0.0f);

  VoiceMixer mixer;
  VoiceStart start = Constant(10000, 10000, 8);
  // A pan of 2000 is 20 dB, a gain of 0.1 on the left: 10000 becomes 1000.
  start.pan = 2000;  // right: the left side drops by 20 dB
  mixer.Start(0, std::move(start));
  std::vector<int16_t> out(8, 0);
  // The count is frames, so 4 fill the 8 samples of `out`.
  mixer.MixInto(out.data(), 4);
  EXPECT_NEAR(out[0], 1000, 2);
  EXPECT_NEAR(out[1], 10000, 2);
}

TEST(VoiceMixer, OneShotVoicesEndAndLoopingOnesWrap) {
  VoiceMixer mixer;
  mixer.Start(0, Constant(100, 100, 3));
  mixer.Start(1, Constant(1000, 1000, 2, true));
  std::vector<int16_t> out(20, 0);
  mixer.MixInto(out.data(), 10);
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_TRUE(mixer.Playing(1));
  // Both voices add into frame 0: 100 + 1000.
  EXPECT_EQ(out[0], 1100);
  // Index 18 is frame 9's left sample; the 3-frame one-shot ended long before.
  EXPECT_EQ(out[18], 1000);  // the last frame: only the loop is left
}

TEST(VoiceMixer, AFastLoopShorterThanItsStepStaysWithinItsSamples) {
  VoiceMixer mixer;
  VoiceStart start = Constant(1000, -1000, 1, true);
  start.frequency = 100000;  // about four and a half frames a step
  // The read position must wrap within the single frame, so every output frame reads frame 0
  // again.
  mixer.Start(0, std::move(start));
  std::vector<int16_t> out(40, 0);
  mixer.MixInto(out.data(), 20);
  EXPECT_TRUE(mixer.Playing(0));
  for (size_t f = 0; f < 20; ++f) {
    EXPECT_EQ(out[2 * f], 1000) << f;
    EXPECT_EQ(out[2 * f + 1], -1000) << f;
  }
}

TEST(VoiceMixer, TheSumSaturatesAndAPausedMixerAddsNothing) {
  VoiceMixer mixer;
  // Each slot gives 20000, so the sum passes the int16 range and is clamped to 32767 and -32768.
  for (int v = 0; v < kVoiceCount; ++v) mixer.Start(v, Constant(20000, -20000, 4));
  std::vector<int16_t> out(8, 0);
  mixer.MixInto(out.data(), 4);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  // While not running, MixInto leaves the buffer as it was.
  mixer.SetRunning(false);
  std::vector<int16_t> quiet(8, 0);
  mixer.MixInto(quiet.data(), 4);
  EXPECT_EQ(quiet, std::vector<int16_t>(8, 0));
}

TEST(VoiceMixer, ADoubledFrequencyPlaysInHalfTheTime) {
  VoiceMixer mixer;
  VoiceStart start = Constant(500, 500, 100);
  // Twice the output rate steps two source frames per output frame, so 100 frames last 50: frame
  // 49 still sounds and frame 50 is silent.
  start.frequency = 2 * kAudioRate;
  mixer.Start(0, std::move(start));
  std::vector<int16_t> out(2 * 60, 0);
  mixer.MixInto(out.data(), 60);
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_EQ(out[2 * 49], 500);
  EXPECT_EQ(out[2 * 50], 0);
}

TEST(VoiceMixer, AStreamMixedInOddSlicesEqualsOneMixedWhole) {
  // A looping voice at an uneven pitch, a one-shot that ends mid-stream, and a loop of
  // one frame stepping past itself: where each slice ends must not change a sample.
  auto start = [](VoiceMixer& mixer) {
    VoiceStart loop = Constant(0, 0, 37, true);
    for (size_t i = 0; i < loop.samples.size(); ++i) loop.samples[i] = int16_t(i * 311 - 9000);
    loop.frequency = 17111;
    mixer.Start(0, std::move(loop));
    VoiceStart shot = Constant(0, 0, 700);
    for (size_t i = 0; i < shot.samples.size(); ++i) shot.samples[i] = int16_t(i * 97 - 30000);
    shot.frequency = 30001;
    mixer.Start(1, std::move(shot));
    VoiceStart tiny = Constant(-700, 900, 1, true);
    tiny.frequency = 99999;
    mixer.Start(2, std::move(tiny));
  };
  constexpr size_t kFrames = 3000;
  VoiceMixer whole;
  start(whole);
  std::vector<int16_t> expected(2 * kFrames, 0);
  whole.MixInto(expected.data(), kFrames);

  VoiceMixer sliced;
  start(sliced);
  std::vector<int16_t> out(2 * kFrames, 0);
  size_t done = 0;
  // Slice sizes run 1, 8, 57, 400, 1301, ... (slice * 7 % 1500 + 1), cut to what remains, so
  // slices end at uneven points.
  for (size_t slice = 1; done < kFrames; slice = slice * 7 % 1500 + 1) {
    const size_t frames = std::min(slice, kFrames - done);
    sliced.MixInto(out.data() + 2 * done, frames);
    done += frames;
  }
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(sliced.Playing(1));  // 700 frames at about 1.36 a step end by frame 515
  EXPECT_TRUE(sliced.Playing(0));
  // The last frame's two sides differ, so the comparison is not over a silent or mirrored stream.
  EXPECT_NE(expected[2 * 2999], expected[2 * 2999 + 1]);
}

}  // namespace
}  // namespace kv::platform
