#pragma once
// The sound manager: up to eight effects at once, positional sounds placed by their
// distance to the player, and one looping background sound that cross-fades when it
// changes. Without an output device it stays silent and every play returns -1.
#include <array>
#include <cstdint>
#include <string_view>

#include "audio/sound_names.h"
#include "audio/sound_placement.h"
#include "audio/sound_source.h"
#include "platform/audio_device.h"
#include "platform/message_box.h"

namespace kv::audio {

inline constexpr uint16_t kFreeChannel = 0xFFFF;
inline constexpr uint16_t kNoBackground = 0;

struct SoundSettings {
  bool enabled = true;
  int masterVolume = 255;
  bool reverseSpeakers = false;
};

class Sound {
 public:
  struct Channel {
    uint16_t id = kFreeChannel;
    int volume = platform::kSilentVolume;
    bool loop = false;
  };
  struct Background {
    uint16_t id = kNoBackground;
    int channel = -1;
    int volume = platform::kSilentVolume;
  };

  Sound(SoundRecords& records, AudioRandom& random, platform::MessageBoxes& boxes,
        SoundSettings settings);

  // Takes the output; null (it did not open) shows the failure box and leaves the
  // manager silent. `reason` says why, for the log.
  void Init(platform::AudioDevice* device, std::string_view reason = {});
  int Play(uint16_t id, int pan, int volume, bool loop, int pitchSpread, bool allowDuplicate);
  int PlayAt(uint16_t id, int x, int y, int z, ListenerPosition listener, float volumeFactor,
             bool loop, int pitchSpread, bool allowDuplicate);
  void SetBackground(uint16_t id);
  void SetMasterVolume(int volume);
  void SetEnabled(bool enabled);
  // Frees the channels whose sounds have ended; may run on every loop pass.
  void Refill();
  // Once per tick body: refill, then step the background fades.
  void Update();
  void Shutdown();
  int LookupName(std::string_view name) const { return names_.LookupName(name); }

  bool enabled() const { return settings_.enabled; }
  bool silent() const { return device_ == nullptr; }
  const Channel& channel(int index) const { return channels_[size_t(index)]; }
  const Background& background() const { return current_; }
  const Background& previousBackground() const { return previous_; }

 private:
  int TakeChannel() const;
  int Frequency(int pitchSpread);
  float Factor() const { return float(settings_.masterVolume) / 255.0f; }
  void StopChannel(int index);
  void SetChannelVolume(int index, int volume);
  void FadeBackgrounds();
  static bool IsSilence(uint16_t id) { return id == kNoBackground || id == 0xFFFF; }

  SoundRecords& records_;
  AudioRandom& random_;
  platform::MessageBoxes& boxes_;
  SoundSettings settings_;
  SoundNames names_;
  platform::AudioDevice* device_ = nullptr;
  std::array<Channel, platform::kVoiceCount> channels_;
  Background current_;
  Background previous_;
};

}  // namespace kv::audio
