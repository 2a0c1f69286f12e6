#include "platform/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace kv::platform {
namespace {

// The per-sample loops decide nothing a fuzzer could learn from, yet tracing their
// comparisons costs most of its time; the sanitizers' memory checks stay on.
#if defined(__clang__)
#define SAMPLE_LOOP __attribute__((no_sanitize("coverage")))
#else
#define SAMPLE_LOOP
#endif

constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;

SAMPLE_LOOP void Saturate(int16_t* out, const int32_t* acc, size_t samples) {
  for (int16_t* end = out + samples; out != end; ++out, ++acc) {
    const int32_t sum = int32_t(*out) + *acc;
    *out = int16_t(sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum);
  }
}

int32_t Fixed(float gain) { return int32_t(std::lround(std::clamp(gain, 0.0f, 1.0f) * 65536.0f)); }

}  // namespace

float GainOfVolume(int volume) {
  if (volume <= kSilentVolume) return 0.0f;
  return std::pow(10.0f, float(std::min(volume, 0)) / 2000.0f);
}

VoiceMixer::VoiceMixer() = default;

void VoiceMixer::ComputeGains(Voice& voice) {
  const float base = GainOfVolume(voice.volume) * voice.gain;
  // A pan to one side quietens the other, as a balance control does.
  const float left = voice.pan > 0 ? GainOfVolume(-voice.pan) : 1.0f;
  const float right = voice.pan < 0 ? GainOfVolume(voice.pan) : 1.0f;
  voice.leftGain = Fixed(base * left);
  voice.rightGain = Fixed(base * right);
}

void VoiceMixer::Start(int voice, VoiceStart start) {
  if (!Valid(voice)) return;
  Voice fresh;
  fresh.samples = std::move(start.samples);
  if (fresh.samples.size() % 2) fresh.samples.pop_back();
  fresh.loop = start.loop;
  fresh.playing = !fresh.samples.empty();
  const int frequency = std::clamp(start.frequency, kMinFrequency, kMaxFrequency);
  fresh.step = uint32_t((uint64_t(frequency) << 16) / kAudioRate);
  fresh.volume = start.volume;
  fresh.pan = start.pan;
  fresh.gain = start.gain;
  ComputeGains(fresh);
  {
    std::lock_guard lock(mutex_);
    std::swap(voices_[size_t(voice)], fresh);
  }
  // The old samples are freed here, outside the lock.
}

void VoiceMixer::Stop(int voice) {
  if (!Valid(voice)) return;
  std::vector<int16_t> old;
  std::lock_guard lock(mutex_);
  voices_[size_t(voice)].playing = false;
  old.swap(voices_[size_t(voice)].samples);
}

void VoiceMixer::SetVolume(int voice, int volume, float gain) {
  if (!Valid(voice)) return;
  std::lock_guard lock(mutex_);
  Voice& v = voices_[size_t(voice)];
  v.volume = volume;
  v.gain = gain;
  ComputeGains(v);
}

bool VoiceMixer::Playing(int voice) const {
  if (!Valid(voice)) return false;
  std::lock_guard lock(mutex_);
  return voices_[size_t(voice)].playing;
}

void VoiceMixer::SetRunning(bool running) {
  std::lock_guard lock(mutex_);
  running_ = running;
}

bool VoiceMixer::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

SAMPLE_LOOP void VoiceMixer::AddFrames(Voice& voice, int32_t* acc, size_t frames) {
  const int16_t* samples = voice.samples.data();
  const uint64_t end = uint64_t(voice.samples.size() / 2) << 16;
  const int32_t left = voice.leftGain;
  const int32_t right = voice.rightGain;
  const uint32_t step = voice.step;
  uint64_t position = voice.position;
  for (int32_t* last = acc + 2 * frames; acc != last; acc += 2) {
    // A step may pass more than a whole short sample: wrap by the remainder.
    if (position >= end) position %= end;
    const int16_t* frame = samples + 2 * (position >> 16);
    acc[0] += (frame[0] * left) >> 16;
    acc[1] += (frame[1] * right) >> 16;
    position += step;
  }
  voice.position = position;
}

bool VoiceMixer::MixVoice(Voice& voice, int32_t* acc, size_t frames) {
  if (voice.loop) {
    AddFrames(voice, acc, frames);
    return true;
  }
  // A one-shot plays up to the frame whose position passes its last sample.
  const uint64_t end = uint64_t(voice.samples.size() / 2) << 16;
  const uint64_t untilEnd =
      voice.position < end ? (end - voice.position + voice.step - 1) / voice.step : 0;
  const size_t run = size_t(std::min<uint64_t>(frames, untilEnd));
  AddFrames(voice, acc, run);
  return run == frames;
}

void VoiceMixer::MixChunk(int16_t* out, size_t frames) {
  int32_t* acc = accumulator_.data();
  std::memset(acc, 0, frames * 2 * sizeof(int32_t));
  for (Voice& voice : voices_) {
    if (voice.playing && !MixVoice(voice, acc, frames)) voice.playing = false;
  }
  Saturate(out, acc, frames * 2);
}

void VoiceMixer::MixInto(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  // Nothing playing adds nothing: the stream is left as it came.
  if (!running_ || std::none_of(voices_.begin(), voices_.end(), IsPlaying)) return;
  while (frames > 0) {
    const size_t chunk = std::min(frames, kChunkFrames);
    MixChunk(out, chunk);
    out += chunk * 2;
    frames -= chunk;
  }
}

}  // namespace kv::platform
