#pragma once
// Mixes the eight effect voices into an interleaved 16-bit stereo stream. The game
// loop changes voices and the audio thread mixes them; the loop holds the lock only
// to swap a voice in or out or to change a gain, so the mixer never waits long.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio_device.h"

namespace kv::platform {

class VoiceMixer {
 public:
  VoiceMixer();

  void Start(int voice, VoiceStart start);
  void Stop(int voice);
  void SetVolume(int voice, int volume, float gain);
  bool Playing(int voice) const;
  void SetRunning(bool running);
  bool running() const;

  // Adds the playing voices onto `out` (`frames` stereo frames), saturating.
  void MixInto(int16_t* out, size_t frames);

 private:
  static constexpr size_t kChunkFrames = 256;
  struct Voice {
    std::vector<int16_t> samples;
    bool loop = false;
    bool playing = false;
    uint64_t position = 0;  // in frames, 16.16 fixed point
    uint32_t step = 1u << 16;
    int32_t leftGain = 0;  // 16.16 fixed point
    int32_t rightGain = 0;
    int volume = 0;
    int pan = 0;
    float gain = 1.0f;
  };
  static void ComputeGains(Voice& voice);
  static bool IsPlaying(const Voice& voice) { return voice.playing; }
  // Adds `frames` frames of the voice from its position on, wrapping past its last
  // sample (only a loop is asked to).
  static void AddFrames(Voice& voice, int32_t* acc, size_t frames);
  // Mixes one voice into `acc`; false once a one-shot voice has ended.
  static bool MixVoice(Voice& voice, int32_t* acc, size_t frames);
  void MixChunk(int16_t* out, size_t frames);
  static bool Valid(int voice) { return voice >= 0 && voice < kVoiceCount; }

  mutable std::mutex mutex_;
  std::array<Voice, kVoiceCount> voices_;
  bool running_ = true;
  // Cleared at the start of every chunk, so it needs no clearing of its own.
  std::array<int32_t, kChunkFrames * 2> accumulator_;
};

// Linear gain of a volume in hundredths of a decibel.
float GainOfVolume(int volume);

}  // namespace kv::platform
