// Effects without a sound card: mixed as the clock advances, so the same logic runs
// with the same timing, and optionally kept as a WAV file of everything heard.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/files.h"
#include "platform/voice_mixer.h"

namespace kv::platform {
namespace {

// Ten minutes of sound; a longer run keeps its start.
constexpr size_t kMaxRecordedFrames = size_t(kAudioRate) * 600;
constexpr size_t kSliceFrames = 256;

void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char(uint8_t(value >> (8 * i))));
}

std::string WavFile(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutLE(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, 2, 2);
  PutLE(out, kAudioRate, 4);
  PutLE(out, kAudioRate * 4, 4);
  PutLE(out, 4, 2);
  PutLE(out, 16, 2);
  out += "data";
  PutLE(out, dataBytes, 4);
  for (int16_t s : samples) PutLE(out, uint16_t(s), 2);
  return out;
}

class HeadlessAudio final : public AudioDevice {
 public:
  HeadlessAudio(const Clock& clock, std::string wavPath)
      : clock_(clock), wavPath_(std::move(wavPath)), start_(clock.TickCount()) {}

  ~HeadlessAudio() override {
    Pump();
    if (wavPath_.empty()) return;
    if (!WriteFileAtomically(wavPath_, WavFile(recorded_))) {
      std::fprintf(stderr, "kelvane: could not write the sound file '%s'\n", wavPath_.c_str());
    }
  }

  void StartVoice(int voice, VoiceStart start) override {
    Pump();
    mixer_.Start(voice, std::move(start));
  }
  void StopVoice(int voice) override {
    Pump();
    mixer_.Stop(voice);
  }
  void SetVoiceVolume(int voice, int volume, float gain) override {
    Pump();
    mixer_.SetVolume(voice, volume, gain);
  }
  bool VoicePlaying(int voice) override {
    Pump();
    return mixer_.Playing(voice);
  }
  void SetRunning(bool running) override {
    Pump();
    mixer_.SetRunning(running);
  }

  // Mixes every frame due since the device opened, a slice at a time, so a long wait
  // between two pumps costs no larger buffer.
  void Pump() override {
    const uint64_t due = uint64_t(clock_.TickCount() - start_) * kAudioRate / 1000;
    while (mixedFrames_ < due) {
      const size_t frames = size_t(std::min<uint64_t>(due - mixedFrames_, kSliceFrames));
      mixedFrames_ += frames;
      std::memset(buffer_.data(), 0, frames * 2 * sizeof(int16_t));
      mixer_.MixInto(buffer_.data(), frames);
      if (!wavPath_.empty()) Record(frames);
    }
  }

 private:
  void Record(size_t frames) {
    const size_t room = kMaxRecordedFrames * 2 - std::min(recorded_.size(), kMaxRecordedFrames * 2);
    recorded_.insert(recorded_.end(), buffer_.begin(),
                     buffer_.begin() + std::ptrdiff_t(std::min(room, frames * 2)));
  }

  const Clock& clock_;
  std::string wavPath_;
  uint32_t start_;
  uint64_t mixedFrames_ = 0;
  VoiceMixer mixer_;
  std::array<int16_t, kSliceFrames * 2> buffer_;
  std::vector<int16_t> recorded_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeHeadlessAudio(const Clock& clock, std::string wavPath) {
  return std::make_unique<HeadlessAudio>(clock, std::move(wavPath));
}

}  // namespace kv::platform
