/*
 * Connects the client's settings, data files and world state to the audio sound and music players.
 * The constructor reads volumes and switches from the settings, seeds one random source from the
 * clock's tick count for both players, and gives the sound player its output device. The world's
 * sound events then play at positions heard from the player's x and y. Each tick the music follows
 * the player's war mode, and the sound player is updated. The toggles write the shared settings
 * first, so later reads of the settings match what is playing.
 */
#include "app/audio_session.h"

#include "audio/sound_ids.h"
#include "audio/tune_table.h"

namespace kv::app {
namespace {

constexpr int kFootstepSpread = 4;  // percent of pitch either way, so steps differ

audio::SoundSettings SoundSettingsFrom(const config::Settings& settings) {
  return {settings.sound, settings.soundVol, settings.reverseSpeakers};
}

audio::MusicSettings MusicSettingsFrom(const config::Settings& settings, std::string installDir) {
  return {settings.music, settings.musicVol, std::move(installDir), settings.cdRomDataPath};
}

}  // namespace

// Looks up entry `id` through the sound index file into the sound data file and returns that
// entry's bytes.
Bytes FileSoundRecords::Record(uint16_t id) {
  return files_.GetEntry(data::FileId::SoundIdx, data::FileId::Sound, id).bytes;
}

// The initializers depend on declaration order: `records_` reads `services_.files`, and `sound_`
// and `music_` take `records_` and `random_`, which are declared before them. Reordering those
// members would hand them unbuilt objects.
AudioSession::AudioSession(Services services, platform::AudioOutput output)
    : services_(std::move(services)),
      output_(std::move(output)),
      records_(services_.files),
      random_(services_.clock.TickCount()),
      sound_(records_, random_, services_.boxes, SoundSettingsFrom(services_.settings)),
      music_(output_.music.get(), services_.clock, random_,
             MusicSettingsFrom(services_.settings, services_.installDir)) {
  // Runs once every member is built, so it gets the device pointer that `output_` still owns.
  sound_.Init(output_.sound.get(), output_.error);
}

// Music stops before the sound player shuts down. `output_` is declared before both players, so it
// is destroyed after them and outlives their use of the device.
AudioSession::~AudioSession() {
  music_.Stop();
  sound_.Shutdown();
}

void AudioSession::PlayStartTune() { music_.PlayTune(audio::tunes::kStartUp, true, false); }

void AudioSession::ToggleSound() {
  services_.settings.sound = !services_.settings.sound;
  sound_.SetEnabled(services_.settings.sound);
}

void AudioSession::ToggleMusic() {
  services_.settings.music = !services_.settings.music;
  music_.SetEnabled(services_.settings.music);
}

void AudioSession::ApplySettings() {
  const config::Settings& settings = services_.settings;
  sound_.SetEnabled(settings.sound);
  sound_.SetMasterVolume(settings.soundVol);
  music_.SetEnabled(settings.music);
  music_.SetVolume(settings.musicVol);
}

void AudioSession::UpdateMusic(TickContext&) {
  const world::WorldManager& world = services_.world;
  // Passes true only while a player exists and its war mode is nonzero, so with no player the
  // music is always treated as peaceful.
  music_.Update(world.hasPlayer() && world.player().warMode != 0);
}

void AudioSession::UpdateSound(TickContext&) { sound_.Update(); }

audio::ListenerPosition AudioSession::Listener() const {
  const world::WorldManager& world = services_.world;
  if (!world.hasPlayer()) return {};
  return {world.player().x, world.player().y};
}

void AudioSession::PlaySound(uint16_t id, int x, int y, int z, float volume) {
  sound_.PlayAt(id, x, y, z, Listener(), volume, false, 0, false);
}

void AudioSession::PlayNonPositional(uint16_t id) { sound_.Play(id, 0, 0, false, 0, false); }

void AudioSession::SetBackgroundSound(uint16_t id) { sound_.SetBackground(id); }

// Steps alternate left and right, beginning with left: three steps play left, right, left. With
// footsteps off, nothing plays and the alternation does not advance.
void AudioSession::Footstep(int x, int y, int z) {
  if (!services_.settings.footsteps) return;
  const uint16_t id = leftFoot_ ? audio::sounds::kFootstepLeft : audio::sounds::kFootstepRight;
  leftFoot_ = !leftFoot_;
  sound_.PlayAt(id, x, y, z, Listener(), 1.0f, false, kFootstepSpread, false);
}

void AudioSession::PlayMusic(uint16_t number, bool force) { music_.PlayTune(number, true, force); }

}  // namespace kv::app
