// Effects and music through SDL_mixer: our mixer adds the effect voices onto the
// mixed output after the music, on SDL's audio thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio_device.h"
#include "platform/files.h"
#include "platform/voice_mixer.h"

namespace kv::platform {
namespace {

// In frames: the buffer size handed to Mix_OpenAudioDevice, which sets how many frames each
// PostMix call usually gets.
constexpr int kChunkFrames = 1024;
// SetVolume maps the 0..255 level onto SDL_mixer's 0..128 music range, so 255 gives 128 and 128
// gives 64.
constexpr int kMixerMaxVolume = 128;

// Where the distribution's General MIDI soundfonts lie, most general first.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// A non-empty SDL_SOUNDFONTS set by the user wins; otherwise the first listed file that exists is
// used, and when none exists no soundfont is set.
void ChooseSoundFont() {
  if (const char* chosen = std::getenv("SDL_SOUNDFONTS"); chosen && *chosen) return;
  for (const char* path : kSoundFonts) {
    if (FileExists(path)) {
      Mix_SetSoundFonts(path);
      return;
    }
  }
}

// The opened output; both halves hold it, so it closes after the last of them.
class SdlMixerOutput {
 public:
  // Steps run in order (audio subsystem, MIDI decoding, soundfont, device), and a failed open
  // undoes what came before it; `error` must not be null.
  static std::shared_ptr<SdlMixerOutput> Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *error = SDL_GetError();
      return nullptr;
    }
    Mix_Init(MIX_INIT_MID);
    ChooseSoundFont();
    if (Mix_OpenAudioDevice(kAudioRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
      *error = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    auto output = std::shared_ptr<SdlMixerOutput>(new SdlMixerOutput);
    // The hook gets the address of this object's mixer, so the destructor must remove it before
    // anything else.
    Mix_SetPostMix(&SdlMixerOutput::PostMix, &output->mixer_);
    return output;
  }

  // The post-mix hook goes first so the audio thread stops touching the mixer, then the music
  // halts before the device closes.
  ~SdlMixerOutput() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceMixer& mixer() { return mixer_; }

 private:
  SdlMixerOutput() = default;
  // The stream is interleaved 16-bit stereo, 4 bytes a frame (4096 bytes give 1024 frames), and
  // already holds the mixed music that the voices are added onto.
  static void SDLCALL PostMix(void* mixer, Uint8* stream, int bytes) {
    static_cast<VoiceMixer*>(mixer)->MixInto(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 4);
  }
  VoiceMixer mixer_;
};

class SdlSound final : public AudioDevice {
 public:
  explicit SdlSound(std::shared_ptr<SdlMixerOutput> output) : output_(std::move(output)) {}
  void StartVoice(int voice, VoiceStart start) override {
    output_->mixer().Start(voice, std::move(start));
  }
  void StopVoice(int voice) override { output_->mixer().Stop(voice); }
  void SetVoiceVolume(int voice, int volume, float gain) override {
    output_->mixer().SetVolume(voice, volume, gain);
  }
  bool VoicePlaying(int voice) override { return output_->mixer().Playing(voice); }
  void SetRunning(bool running) override { output_->mixer().SetRunning(running); }

 private:
  std::shared_ptr<SdlMixerOutput> output_;
};

class SdlMusic final : public MusicDevice {
 public:
  explicit SdlMusic(std::shared_ptr<SdlMixerOutput> output) : output_(std::move(output)) {}
  ~SdlMusic() override { Close(); }

  // An earlier file is closed first; the 1 passed to Mix_PlayMusic plays it once, and a failed
  // start frees the loaded file.
  bool Open(const std::string& path) override {
    Close();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      std::fprintf(stderr, "kelvane: music '%s' cannot play (%s)\n", path.c_str(), Mix_GetError());
      return false;
    }
    if (Mix_PlayMusic(music_, 1) != 0) {
      Close();
      return false;
    }
    return true;
  }
  void Close() override {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  bool IsOpen() const override { return music_ != nullptr; }
  bool Playing() const override { return music_ && Mix_PlayingMusic() != 0; }
  bool SupportsVolume() const override { return true; }
  void SetVolume(int level) override { Mix_VolumeMusic(level * kMixerMaxVolume / 255); }

 private:
  std::shared_ptr<SdlMixerOutput> output_;
  Mix_Music* music_ = nullptr;
};

}  // namespace

// Both halves share one output, so the device stays open until the last of them is destroyed; on
// failure both stay null and `error` holds the reason.
AudioOutput OpenSdlAudio() {
  AudioOutput result;
  auto output = SdlMixerOutput::Open(&result.error);
  if (!output) return result;
  result.sound = std::make_unique<SdlSound>(output);
  result.music = std::make_unique<SdlMusic>(output);
  return result;
}

}  // namespace kv::platform
