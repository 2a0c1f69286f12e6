#include "platform/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv::platform {
namespace {

constexpr size_t kChunkFrames = 1024;
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;

int32_t Fixed(float gain) { return int32_t(std::lround(std::clamp(gain, 0.0f, 1.0f) * 65536.0f)); }

}  // namespace

float GainOfVolume(int volume) {
  if (volume <= kSilentVolume) return 0.0f;
  return std::pow(10.0f, float(std::min(volume, 0)) / 2000.0f);
}

VoiceMixer::VoiceMixer() : accumulator_(kChunkFrames * 2) {}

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

bool VoiceMixer::MixVoice(Voice& voice, int32_t* acc, size_t frames) {
  const uint64_t length = voice.samples.size() / 2;
  const int16_t* samples = voice.samples.data();
  for (size_t f = 0; f < frames; ++f) {
    uint64_t index = voice.position >> 16;
    if (index >= length) {
      if (!voice.loop) return false;
      // A step may pass more than a whole short sample: wrap by the remainder.
      voice.position %= length << 16;
      index = voice.position >> 16;
    }
    acc[2 * f] += (samples[2 * index] * voice.leftGain) >> 16;
    acc[2 * f + 1] += (samples[2 * index + 1] * voice.rightGain) >> 16;
    voice.position += voice.step;
  }
  return true;
}

void VoiceMixer::MixChunk(int16_t* out, size_t frames) {
  int32_t* acc = accumulator_.data();
  std::fill_n(acc, frames * 2, 0);
  for (Voice& voice : voices_) {
    if (voice.playing && !MixVoice(voice, acc, frames)) voice.playing = false;
  }
  for (size_t i = 0; i < frames * 2; ++i) {
    out[i] = int16_t(std::clamp(int32_t(out[i]) + acc[i], -32768, 32767));
  }
}

void VoiceMixer::MixInto(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  if (!running_) return;
  while (frames > 0) {
    const size_t chunk = std::min(frames, kChunkFrames);
    MixChunk(out, chunk);
    out += chunk * 2;
    frames -= chunk;
  }
}

}  // namespace kv::platform
