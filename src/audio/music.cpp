/*
 * Plays one tune at a time through the music device, looking for its file in the install folder
 * and then the CD folder. PlayTune and PlayFile only record a change while a tune plays; Update,
 * called once per tick, steps the fade that closes the old tune and opens the recorded one. Every
 * kChoiceInterval calls, Update also lets ChooseByMode switch between random peace and war tunes.
 * The device volume is the setting minus the current fade, clamped to 0..255.
 */
#include "audio/music.h"

#include <algorithm>

#include "audio/tune_table.h"
#include "platform/files.h"

namespace kv::audio {
namespace {

// The first choice comes on the 36th Update call, because the count starts full and is decremented
// before the test.
constexpr int kChoiceInterval = 36;  // update calls between the peace or war choices
// A tune that started fewer clock ticks ago than this is not replaced unless the call forces it.
constexpr uint32_t kGuardMs = 10000;
constexpr int kFadeStep = 10;

}  // namespace

Music::Music(platform::MusicDevice* device, const platform::Clock& clock, AudioRandom& random,
             MusicSettings settings)
    : device_(device),
      clock_(clock),
      random_(random),
      settings_(std::move(settings)),
      countdown_(kChoiceInterval) {
  settings_.volume = std::clamp(settings_.volume, 0, 255);
}

Music::~Music() { Stop(); }

std::string Music::TunePath(int number) const {
  const std::string relative = platform::JoinPath("music", tunes::FileName(number));
  for (const std::string* dir : {&settings_.installDir, &settings_.cdRomDataPath}) {
    if (dir->empty()) continue;
    std::string path = platform::JoinPath(*dir, relative);
    if (platform::FileExists(path)) return path;
  }
  return {};
}

bool Music::PlayTune(int number, bool replace, bool force) {
  if (number < 0 || number >= tunes::kCount) return false;
  // The guard, a disabled player and the tune already set all return true, so callers see them as
  // success.
  if (Playing() && !force && clock_.TickCount() - started_ < kGuardMs) return true;
  if (!settings_.enabled || number == tune_) return true;
  if (!PlayFile(TunePath(number), replace)) return false;
  // The device volume is set only once, after the first tune opens.
  if (!volumeSet_) {
    volumeSet_ = true;
    ApplyVolume();
  }
  tune_ = uint16_t(number);
  started_ = clock_.TickCount();
  return true;
}

bool Music::PlayFile(const std::string& name, bool replace) {
  if (!settings_.enabled) return true;
  // While something plays, the file is only recorded and the fade starts; a later request
  // overwrites an earlier pending one, and StepFade opens it.
  if (Playing() || fading_) {
    fading_ = true;
    pending_ = name;
    return true;
  }
  if (!device_) return false;
  if (device_->IsOpen()) {
    // An open device whose tune has ended still refuses a request that does not replace.
    if (!replace) return false;
    device_->Close();
  }
  return Open(name);
}

bool Music::Open(const std::string& name) {
  // On failure the device is closed, so it is never left half open.
  if (name.empty() || !device_->Open(name)) {
    device_->Close();
    return false;
  }
  return true;
}

void Music::ChooseByMode(bool warMode) {
  const bool playing = Playing();
  const bool warPlaying =
      playing && tune_ >= tunes::kFirstWar && tune_ < tunes::kFirstWar + tunes::kWarCount;
  if (warMode) {
    // The play is forced so the guard cannot delay the switch; in peace, a tune that is not a war
    // tune, such as one the server chose, is left playing.
    if (!warPlaying) PlayTune(tunes::kFirstWar + random_.Next() % tunes::kWarCount, true, true);
  } else if (warPlaying || !playing) {
    PlayTune(random_.Next() % tunes::kPeaceCount, true, true);
  }
}

// At volume 255 the fade lowers the volume for 25 calls (fade 10..250); on the 26th call, at fade
// 260, it closes the device and opens the pending file.
void Music::StepFade() {
  fade_ += kFadeStep;
  if (settings_.volume - fade_ >= 0 && Playing()) {
    ApplyVolume();
    return;
  }
  fade_ = 0;
  fading_ = false;
  ApplyVolume();
  if (device_) device_->Close();
  // The moved-from string is cleared so that pending_ is empty for certain.
  const std::string next = std::move(pending_);
  pending_.clear();
  PlayFile(next, true);
}

void Music::Update(bool warMode) {
  if (--countdown_ <= 0) {
    countdown_ = kChoiceInterval;
    if (settings_.enabled) ChooseByMode(warMode);
  }
  if (fading_) StepFade();
}

void Music::ApplyVolume() {
  if (device_ && device_->SupportsVolume()) {
    device_->SetVolume(std::clamp(settings_.volume - fade_, 0, 255));
  }
}

void Music::SetVolume(int volume) {
  settings_.volume = std::clamp(volume, 0, 255);
  ApplyVolume();
}

void Music::SetEnabled(bool enabled) {
  settings_.enabled = enabled;
  if (!enabled) Stop();
}

void Music::Stop() {
  if (device_) device_->Close();
  fading_ = false;
  fade_ = 0;
  pending_.clear();
  tune_ = kNoTune;
}

}  // namespace kv::audio
