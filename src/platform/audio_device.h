#pragma once
// The sound-effect output and the music player of the operating system. Effects are
// eight voices of 16-bit stereo PCM mixed by our own mixer; music is a MIDI file
// rendered by the platform's synthesiser.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace kv::platform {

inline constexpr int kAudioRate = 22050;
inline constexpr int kVoiceCount = 8;
// Volumes and pans are in hundredths of a decibel; this one is silence.
inline constexpr int kSilentVolume = -10000;

// One voice's start. The samples are the voice's own copy, interleaved stereo.
struct VoiceStart {
  std::vector<int16_t> samples;
  bool loop = false;
  int volume = 0;  // 0 = full, negative = quieter
  int pan = 0;     // negative = left, positive = right
  int frequency = kAudioRate;
  float gain = 1.0f;  // linear factor over the volume (the master volume)
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void StartVoice(int voice, VoiceStart start) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual void SetVoiceVolume(int voice, int volume, float gain) = 0;
  // False once a one-shot voice has played to its end, or after StopVoice.
  virtual bool VoicePlaying(int voice) = 0;
  // Pauses or resumes the whole output (the voices keep their places).
  virtual void SetRunning(bool running) = 0;
  // Lets time pass: a device without a sound card mixes what became due.
  virtual void Pump() {}
};

class MusicDevice {
 public:
  virtual ~MusicDevice() = default;
  // Loads the file and plays it once; false (and nothing open) when it cannot.
  virtual bool Open(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual bool Playing() const = 0;
  virtual bool SupportsVolume() const = 0;
  virtual void SetVolume(int level) = 0;  // 0..255
};

// Both halves share one output device; either may be null when it cannot open.
struct AudioOutput {
  std::unique_ptr<AudioDevice> sound;
  std::unique_ptr<MusicDevice> music;
  std::string error;  // why the sound device did not open
};

// The sound card through SDL, with MIDI through the distribution's General MIDI
// soundfont.
AudioOutput OpenSdlAudio();
// No sound card: the voices are mixed as the clock advances and, when `wavPath` is
// not empty, written to that WAV file (replaced when the device goes).
std::unique_ptr<AudioDevice> MakeHeadlessAudio(const Clock& clock, std::string wavPath);

}  // namespace kv::platform
