/*
 * Test devices that record calls instead of producing output. RecordingAudioDevice keeps one
 * VoiceState per voice number and logs starts and stops in order. RecordingMusicDevice logs each
 * path opened and each volume set. ScriptedRandom feeds chosen numbers to the players, and
 * RecordingBoxes logs message boxes as text.
 */
#pragma once
// Output devices for tests: they keep what the sound and music players asked of them.
#include <string>
#include <vector>

#include "audio/sound_source.h"
#include "platform/audio_device.h"
#include "platform/message_box.h"

namespace kv::audio::test {

// The last state requested for one voice. samples is the sample count, not the samples.
struct VoiceState {
  bool playing = false;
  bool loop = false;
  int volume = 0;
  int pan = 0;
  int frequency = 0;
  float gain = 1.0f;
  size_t samples = 0;
};

class RecordingAudioDevice final : public platform::AudioDevice {
 public:
  // The voice number indexes voices directly, so it must be below kVoiceCount.
  void StartVoice(int voice, platform::VoiceStart start) override {
    voices[size_t(voice)] = {
        true,       start.loop,          start.volume, start.pan, start.frequency,
        start.gain, start.samples.size()};
    starts.push_back(voice);
  }
  void StopVoice(int voice) override {
    voices[size_t(voice)].playing = false;
    stops.push_back(voice);
  }
  void SetVoiceVolume(int voice, int volume, float gain) override {
    voices[size_t(voice)].volume = volume;
    voices[size_t(voice)].gain = gain;
  }
  // A voice stays playing until StopVoice or Finish clears it.
  bool VoicePlaying(int voice) override { return voices[size_t(voice)].playing; }
  void SetRunning(bool on) override { running = on; }
  // The voice's one-shot sound has played to its end.
  void Finish(int voice) { voices[size_t(voice)].playing = false; }

  VoiceState voices[platform::kVoiceCount];
  std::vector<int> starts;
  std::vector<int> stops;
  bool running = true;
};

class RecordingMusicDevice final : public platform::MusicDevice {
 public:
  bool Open(const std::string& path) override {
    opened.push_back(path);
    if (openedLog) openedLog->push_back(path);
    // An empty path is still logged, but leaves the device closed and not playing, and returns
    // false.
    open = playing = !path.empty();
    return open;
  }
  void Close() override { open = playing = false; }
  bool IsOpen() const override { return open; }
  bool Playing() const override { return playing; }
  bool SupportsVolume() const override { return true; }
  // Keeps every level in call order, so the last entry is the current volume.
  void SetVolume(int level) override { volumes.push_back(level); }

  std::vector<std::string> opened;
  // Outlives the device: what a client that released it had opened.
  std::vector<std::string>* openedLog = nullptr;
  std::vector<int> volumes;
  bool open = false;
  bool playing = false;
};

// Numbers given in turn, then the last one again.
class ScriptedRandom final : public AudioRandom {
 public:
  explicit ScriptedRandom(std::vector<int> values = {0}) : values_(std::move(values)) {}
  // Returns each value in turn and then repeats the last: {1, 2} gives 1, 2, 2, and the default
  // {0} always gives 0.
  int Next() override { return values_[next_ < values_.size() - 1 ? next_++ : next_]; }

 private:
  std::vector<int> values_;
  size_t next_ = 0;
};

class RecordingBoxes final : public platform::MessageBoxes {
 public:
  void Show(std::string_view text, std::string_view title, platform::MessageIcon) override {
    // Kept as title, a colon and space, then the text.
    shown.push_back(std::string(title) + ": " + std::string(text));
  }
  std::vector<std::string> shown;
};

}  // namespace kv::audio::test
