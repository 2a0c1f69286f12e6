#pragma once
// Sound effects and music as the client uses them: the output device, the sound
// records from the data files, and the world's sound events answered by them.
#include <cstdint>
#include <memory>
#include <string>

#include "app/tick_system.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "config/settings.h"
#include "data/file_manager.h"
#include "platform/audio_device.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "world/events/sound_events.h"
#include "world/world_manager.h"

namespace kv::app {

// Sound records from "soundidx.mul" and "sound.mul".
class FileSoundRecords final : public audio::SoundRecords {
 public:
  explicit FileSoundRecords(data::FileManager& files) : files_(files) {}
  Bytes Record(uint16_t id) override;

 private:
  data::FileManager& files_;
};

class AudioSession final : public world::SoundEvents {
 public:
  struct Services {
    data::FileManager& files;
    const platform::Clock& clock;
    platform::MessageBoxes& boxes;
    config::Settings& settings;
    const world::WorldManager& world;
    std::string installDir;
  };
  // `output.sound` null: the failure box is shown and the client goes on silent.
  AudioSession(Services services, platform::AudioOutput output);
  ~AudioSession() override;
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  // The tune of start-up, played once.
  void PlayStartTune();
  void ToggleSound();
  void ToggleMusic();
  // Sound and music, on or off and their volumes, as the settings now say.
  void ApplySettings();
  // Every loop pass: voices that ended free their channels.
  void Refill() { sound_.Refill(); }
  // The tick's entries, in their places.
  void UpdateMusic(TickContext& tick);
  void UpdateSound(TickContext& tick);

  audio::Sound& sound() { return sound_; }
  audio::Music& music() { return music_; }

  // world::SoundEvents
  void PlaySound(uint16_t id, int x, int y, int z, float volume) override;
  void PlayNonPositional(uint16_t id) override;
  void SetBackgroundSound(uint16_t id) override;
  void Footstep(int x, int y, int z) override;
  void PlayMusic(uint16_t number, bool force) override;

 private:
  audio::ListenerPosition Listener() const;

  Services services_;
  platform::AudioOutput output_;
  FileSoundRecords records_;
  audio::SeededAudioRandom random_;
  audio::Sound sound_;
  audio::Music music_;
  bool leftFoot_ = true;
};

}  // namespace kv::app
