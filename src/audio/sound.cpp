/*
 * Plays sound records on the device's voices, one sound per channel, and keeps its own record of
 * each channel's id, volume and loop flag. Play and PlayAt take a free channel, or else the
 * quietest one that is not a background channel. Update, once per tick, frees channels whose
 * voices have ended and steps the cross-fade between the current and previous background sounds.
 * Volumes are in hundredths of a decibel, and each voice's gain is the master volume over 255.
 * With no device, Play returns -1 and the other calls leave the device alone.
 */
#include "audio/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/sound_ids.h"

namespace kv::audio {
namespace {

constexpr size_t kRecordHeader = 40;
constexpr int kBaseFrequency = 22050;
constexpr int kSpreadRange = 22048;
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;
constexpr int kBackgroundStart = -2500;
constexpr int kBackgroundFull = -2200;
constexpr int kFadeStep = 20;

// Skips the 40-byte header and reads little-endian 16-bit samples; 43 data bytes give 10 frames,
// or 20 samples, and the last 3 bytes are dropped.
std::vector<int16_t> Samples(Bytes record) {
  const Bytes pcm = record.subspan(kRecordHeader);
  // Whole stereo frames only.
  std::vector<int16_t> samples(pcm.size() / 4 * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(LoadLE16(&pcm[2 * i]));
  return samples;
}

}  // namespace

Sound::Sound(SoundRecords& records, AudioRandom& random, platform::MessageBoxes& boxes,
             SoundSettings settings)
    : records_(records), random_(random), boxes_(boxes), settings_(settings) {
  settings_.masterVolume = std::clamp(settings_.masterVolume, 0, 255);
}

void Sound::Init(platform::AudioDevice* device, std::string_view reason) {
  device_ = device;
  if (!device_) {
    // The reason goes to stderr only when one is given; the box is shown either way.
    if (!reason.empty()) {
      std::fprintf(stderr, "kelvane: no sound output (%.*s)\n", int(reason.size()), reason.data());
    }
    boxes_.Show("Failed to create primary sound buffer (DSERR_NODRIVER)", "DirectSound Error",
                platform::MessageIcon::Error);
    return;
  }
  // The device runs only while sound is enabled.
  device_->SetRunning(settings_.enabled);
}

int Sound::TakeChannel() const {
  for (int i = 0; i < platform::kVoiceCount; ++i) {
    if (channels_[size_t(i)].id == kFreeChannel) return i;
  }
  // The quietest, the later one on a tie; the background sounds are never taken.
  int chosen = -1;
  // Returns -1 only when every busy channel belongs to a background sound.
  for (int i = 0; i < platform::kVoiceCount; ++i) {
    if (i == current_.channel || i == previous_.channel) continue;
    if (chosen < 0 || channels_[size_t(i)].volume <= channels_[size_t(chosen)].volume) chosen = i;
  }
  return chosen;
}

int Sound::Frequency(int pitchSpread) {
  if (pitchSpread <= 0) return kBaseFrequency;
  // Spread 10 with a draw of 7 gives int(7 * 0.01 * 22048) = 1543, so the frequency is 23593 or
  // 20507, depending on a second draw; shifts wider than the base are clamped up to 100.
  const int shift = int(double(random_.Next() % pitchSpread) * 0.01 * kSpreadRange);
  const int frequency = (random_.Next() & 1) ? kBaseFrequency + shift : kBaseFrequency - shift;
  return std::clamp(frequency, kMinFrequency, kMaxFrequency);
}

int Sound::Play(uint16_t id, int pan, int volume, bool loop, int pitchSpread, bool allowDuplicate) {
  if (!settings_.enabled || id >= sounds::kCount || !device_) return -1;
  // A sound already on a channel is not restarted; the call returns that channel.
  if (!allowDuplicate) {
    for (int i = 0; i < platform::kVoiceCount; ++i) {
      if (channels_[size_t(i)].id == id) return i;
    }
  }
  // The record is looked at before a channel is taken, so a missing sound stops none.
  const Bytes record = records_.Record(id);
  if (record.size() <= kRecordHeader) return -1;
  const int index = TakeChannel();
  if (index < 0) return -1;
  platform::VoiceStart start;
  start.samples = Samples(record);
  start.loop = loop;
  start.volume = volume;
  start.pan = pan;
  start.frequency = Frequency(pitchSpread);
  // Factor is masterVolume / 255, so 255 gives full gain.
  start.gain = Factor();
  device_->StartVoice(index, std::move(start));
  // The record keeps the unscaled volume, so SetMasterVolume can apply it again.
  channels_[size_t(index)] = Channel{id, volume, loop};
  return index;
}

int Sound::PlayAt(uint16_t id, int x, int y, int /*z*/, ListenerPosition listener,
                  float volumeFactor, bool loop, int pitchSpread, bool allowDuplicate) {
  const SoundPlacement placement = PlaceSound(x, y, listener, settings_.reverseSpeakers);
  // The factor scales the linear gain: as a volume it can only make a sound quieter.
  int volume = placement.volume;
  // 2000 * log10 is the decibel change for an amplitude factor, in hundredths: a factor of 0.5
  // turns -1000 into -1602, and factors of 1 or more leave the volume as placed.
  if (volumeFactor <= 0.0f) {
    volume = platform::kSilentVolume;
  } else if (volumeFactor < 1.0f) {
    volume =
        std::max(platform::kSilentVolume, volume + int(2000.0 * std::log10(double(volumeFactor))));
  }
  return Play(id, placement.pan, volume, loop, pitchSpread, allowDuplicate);
}

void Sound::StopChannel(int index) {
  if (index < 0 || index >= platform::kVoiceCount) return;
  if (device_) device_->StopVoice(index);
  channels_[size_t(index)] = Channel{};
}

void Sound::SetChannelVolume(int index, int volume) {
  if (index < 0 || index >= platform::kVoiceCount) return;
  channels_[size_t(index)].volume = volume;
  if (device_) device_->SetVoiceVolume(index, volume, Factor());
}

void Sound::SetBackground(uint16_t id) {
  if (id == current_.id) return;
  // The sound that is fading out becomes current again and fades back up, while the old current
  // fades out from its present volume.
  if (id == previous_.id && !IsSilence(id)) {
    std::swap(current_, previous_);
    return;
  }
  // A sound still fading out is dropped now, or its looping channel would play on.
  if (previous_.channel >= 0) StopChannel(previous_.channel);
  previous_ = current_;
  // The new background starts at -2500, and FadeBackgrounds raises it to -2200.
  current_ = Background{id, -1, kBackgroundStart};
  // A silence id plays nothing, so only the old sound fading out is heard.
  if (IsSilence(id)) return;
  current_.channel = Play(id, 0, kBackgroundStart, true, 0, true);
  // If the new sound got the outgoing sound's channel, that record is cleared so the fade neither
  // lowers nor stops the new sound.
  if (current_.channel >= 0 && current_.channel == previous_.channel) {
    previous_ = Background{kNoBackground, -1, platform::kSilentVolume};
  }
}

void Sound::SetMasterVolume(int volume) {
  settings_.masterVolume = std::clamp(volume, 0, 255);
  // Each busy channel gets its stored volume again under the new gain factor.
  for (int i = 0; i < platform::kVoiceCount; ++i) {
    if (channels_[size_t(i)].id != kFreeChannel) SetChannelVolume(i, channels_[size_t(i)].volume);
  }
}

void Sound::SetEnabled(bool enabled) {
  settings_.enabled = enabled;
  if (!enabled) {
    previous_ = Background{kNoBackground, -1, platform::kSilentVolume};
    // The current id is kept, but its channel and volume are reset, so enabling again restarts it
    // from -2500 and fades it up.
    current_.volume = kBackgroundStart;
    current_.channel = -1;
    for (int i = 0; i < platform::kVoiceCount; ++i) StopChannel(i);
    if (device_) device_->SetRunning(false);
    return;
  }
  if (!device_) return;
  device_->SetRunning(true);
  // Only a non-silent background without a channel is restarted, at its stored volume.
  if (!IsSilence(current_.id) && current_.channel < 0) {
    current_.channel = Play(current_.id, 0, current_.volume, true, 0, true);
  }
}

void Sound::Refill() {
  if (!device_) return;
  device_->Pump();
  for (int i = 0; i < platform::kVoiceCount; ++i) {
    // A free channel, or one whose voice still plays, is skipped; an ended voice frees its record
    // and is taken from any background that used it.
    if (channels_[size_t(i)].id == kFreeChannel || device_->VoicePlaying(i)) continue;
    channels_[size_t(i)] = Channel{};
    if (current_.channel == i) current_.channel = -1;
    if (previous_.channel == i) previous_.channel = -1;
  }
}

void Sound::FadeBackgrounds() {
  // From -2200 the previous sound drops 20 per call and is stopped on the 15th call, when it
  // reaches -2500; StopChannel ignores a channel of -1.
  if (previous_.id != kNoBackground || previous_.channel >= 0) {
    previous_.volume -= kFadeStep;
    if (previous_.volume < kBackgroundStart + 1) {
      StopChannel(previous_.channel);
      previous_ = Background{kNoBackground, -1, platform::kSilentVolume};
    } else {
      SetChannelVolume(previous_.channel, previous_.volume);
    }
  }
  // The current sound climbs 20 per call, at most to -2200, and only while it has a channel.
  if (current_.channel >= 0 && current_.volume < kBackgroundFull) {
    current_.volume = std::min(current_.volume + kFadeStep, kBackgroundFull);
    SetChannelVolume(current_.channel, current_.volume);
  }
}

void Sound::Update() {
  // A disabled manager neither frees channels nor fades.
  if (!settings_.enabled) return;
  Refill();
  FadeBackgrounds();
}

void Sound::Shutdown() {
  for (int i = 0; i < platform::kVoiceCount; ++i) {
    if (channels_[size_t(i)].id != kFreeChannel) StopChannel(i);
  }
  // Background ids stay, but with no device every later Play returns -1 and silent() is true.
  current_.channel = -1;
  previous_.channel = -1;
  device_ = nullptr;
}

}  // namespace kv::audio
