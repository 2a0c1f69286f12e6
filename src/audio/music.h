#pragma once
// The music player: one MIDI tune at a time, chosen by the server, by death, or at
// random between peace and war tunes; a change fades the playing tune out first.
#include <cstdint>
#include <string>

#include "audio/sound_source.h"
#include "platform/audio_device.h"
#include "platform/clock.h"

namespace kv::audio {

struct MusicSettings {
  bool enabled = true;
  int volume = 255;
  // Tunes are looked for in the music folder of the install, then of the CD directory.
  std::string installDir;
  std::string cdRomDataPath;
};

class Music {
 public:
  static constexpr uint16_t kNoTune = 0xFFFF;

  // `device` may be null: the player then never plays.
  Music(platform::MusicDevice* device, const platform::Clock& clock, AudioRandom& random,
        MusicSettings settings);
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  bool PlayTune(int number, bool replace, bool force);
  bool PlayFile(const std::string& name, bool replace);
  // Once per tick body: the periodic peace or war choice and the fade.
  void Update(bool warMode);
  void SetVolume(int volume);
  void SetEnabled(bool enabled);
  void Stop();

  bool enabled() const { return settings_.enabled; }
  uint16_t tune() const { return tune_; }
  bool fading() const { return fading_; }
  int fade() const { return fade_; }
  const std::string& pending() const { return pending_; }
  // The path a tune's file is played from; empty when neither folder has it.
  std::string TunePath(int number) const;

 private:
  bool Playing() const { return device_ && device_->Playing(); }
  bool Open(const std::string& name);
  void ChooseByMode(bool warMode);
  void StepFade();
  void ApplyVolume();

  platform::MusicDevice* device_;
  const platform::Clock& clock_;
  AudioRandom& random_;
  MusicSettings settings_;
  int countdown_;
  uint16_t tune_ = kNoTune;
  uint32_t started_ = 0;
  bool volumeSet_ = false;
  bool fading_ = false;
  int fade_ = 0;
  std::string pending_;
};

}  // namespace kv::audio
