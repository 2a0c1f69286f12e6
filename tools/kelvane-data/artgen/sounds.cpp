// "soundidx.mul"/"sound.mul": short effects as 16-bit stereo PCM at 22050 Hz behind a
// 40-byte header (the effect's name in 32 bytes, then 8 zero bytes). Only the numbers
// below exist; the client treats the others as missing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "byte_sink.h"
#include "rng.h"
#include "tables.h"

namespace kv::artgen {
namespace {

constexpr int kRate = 22050;
// Number of slots in the sound index; every id in kEffects must be below it, and the largest is
// 0x23A = 570.
constexpr size_t kSoundIds = 654;
constexpr float kTwoPi = 6.2831853f;

enum class Voice {
  Knock,
  Creak,
  Rustle,
  Thump,
  Buzz,
  Swish,
  Step,
  Jingle,
  Crackle,
  Whoosh,
  Clang,
  Splash,
  Water,
  Rain,
  Bell
};

// One effect as mono samples in [-1, 1].
std::vector<float> Synthesize(Voice voice, float seconds, float pitch, Rng& rng) {
  // Truncates, so 0.3 s gives 6615 samples.
  size_t n = size_t(seconds * float(kRate));
  std::vector<float> s(n, 0.0f);
  // State of a one-pole low-pass over the noise; a larger coefficient below lets more of the
  // noise's high end through.
  float lowpass = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    // t is seconds from the start, and u is the fraction of the effect, from 0 to just under 1.
    float t = float(i) / float(kRate), u = t / seconds;
    // Drawn every sample, whether or not the voice uses it.
    float noise = rng.Between(-1.0f, 1.0f);
    float v = 0.0f;
    switch (voice) {
      case Voice::Knock:  // two wooden knocks
        // The second knock starts at 0.12 s, so in the 0.1 s stone steps only the first one
        // sounds.
        for (float at : {0.0f, 0.12f}) {
          float dt = t - at;
          if (dt >= 0)
            v += std::exp(-dt * 60.0f) * (std::sin(kTwoPi * 180.0f * pitch * dt) + 0.4f * noise);
        }
        break;
      case Voice::Creak:
        // sin(pi * u) fades in from silence and back out by the end.
        v = std::sin(kTwoPi * (220.0f + 90.0f * std::sin(t * 9.0f)) * pitch * t) * 0.5f *
            std::sin(3.14159f * u) * (0.6f + 0.4f * std::sin(kTwoPi * 31.0f * t));
        break;
      case Voice::Rustle:
        lowpass += 0.35f * (noise - lowpass);
        v = lowpass * std::sin(3.14159f * u) * (0.5f + 0.5f * std::sin(kTwoPi * 13.0f * t));
        break;
      case Voice::Thump:
        v = std::exp(-t * 25.0f) * (std::sin(kTwoPi * 90.0f * pitch * t) + 0.3f * noise);
        break;
      case Voice::Buzz:
        // fmod makes a 0..1 ramp at 110 * pitch Hz; subtracting 0.5 centres it into a sawtooth.
        v = 0.5f * (std::fmod(t * 110.0f * pitch, 1.0f) - 0.5f) * std::exp(-t * 4.0f);
        break;
      case Voice::Swish:
        lowpass += 0.15f * (noise - lowpass);
        v = lowpass * 2.0f * std::sin(3.14159f * u);
        break;
      case Voice::Step:
        lowpass += 0.3f * (noise - lowpass);
        // Here pitch scales loudness, not frequency.
        v = lowpass * 2.0f * std::exp(-t * 30.0f) * pitch;
        break;
      case Voice::Jingle:
        // Five rings 50 ms apart, rising from 2100 to 3300 Hz.
        for (int k = 0; k < 5; ++k) {
          float at = float(k) * 0.05f, dt = t - at;
          if (dt >= 0)
            v += 0.3f * std::exp(-dt * 18.0f) *
                 std::sin(kTwoPi * (2100.0f + 300.0f * float(k)) * dt);
        }
        break;
      case Voice::Crackle:
        lowpass += 0.5f * (noise - lowpass);
        // A pop on about 0.4% of samples, some 88 a second at 22050 Hz.
        v = (rng.Chance(0.004f) ? 0.8f : 0.0f) + 0.15f * lowpass;
        break;
      case Voice::Whoosh:
        // The coefficient climbs from 0.05 to 0.35, so the noise brightens as the effect goes on.
        lowpass += (0.05f + 0.3f * u) * (noise - lowpass);
        v = lowpass * 2.5f * std::sin(3.14159f * u);
        break;
      case Voice::Clang:
        v = std::exp(-t * 8.0f) *
            (std::sin(kTwoPi * 820.0f * pitch * t) + 0.5f * std::sin(kTwoPi * 1370.0f * pitch * t));
        break;
      case Voice::Splash:
        lowpass += 0.4f * (noise - lowpass);
        // The second factor is a fast rise over about 1/80 s, and the first is a slow decay.
        v = lowpass * std::exp(-t * 6.0f) * (1.0f - std::exp(-t * 80.0f));
        break;
      case Voice::Water:  // a steady burble, loud enough on its own to loop
        lowpass += 0.25f * (noise - lowpass);
        // Exactly three swells over the effect, so the level at the end matches the start and a
        // loop joins smoothly.
        v = lowpass * 2.0f * (0.7f + 0.3f * std::sin(kTwoPi * 3.0f * t / seconds));
        break;
      case Voice::Rain:  // hiss with scattered drops
        lowpass += 0.6f * (noise - lowpass);
        // Drops on about 0.2% of samples, some 44 a second.
        v = 0.4f * lowpass + (rng.Chance(0.002f) ? 0.7f : 0.0f);
        break;
      case Voice::Bell:
        v = std::exp(-t * 2.5f) *
            (std::sin(kTwoPi * 440.0f * pitch * t) + 0.6f * std::sin(kTwoPi * 1093.0f * pitch * t) +
             0.3f * std::sin(kTwoPi * 1750.0f * pitch * t)) *
            0.5f;
        break;
    }
    // Sums such as Knock's tone plus noise can pass 1; clamping keeps every sample in [-1, 1] for
    // the 16-bit conversion.
    s[i] = std::clamp(v, -1.0f, 1.0f);
  }
  return s;
}

std::vector<uint8_t> Record(const std::string& name, const std::vector<float>& mono) {
  ByteSink out;
  out.FixedText(name, 32);
  out.U32(0);
  out.U32(0);
  for (float v : mono) {
    // The factor 0.8 leaves headroom: a full-scale 1.0 becomes lround(26213.6) = 26214, and the
    // same sample goes to both channels.
    int16_t sample = int16_t(std::lround(v * 0.8f * 32767.0f));
    out.I16(sample);  // left
    out.I16(sample);  // right
  }
  return out.Take();
}

}  // namespace

void WriteSounds(const std::string& outDir, uint32_t seed) {
  struct Effect {
    uint16_t id;
    const char* name;
    Voice voice;
    float seconds, pitch;
  };
  // Entries are not in id order; each is put under its own id, with a stream seeded from that id.
  static constexpr Effect kEffects[] = {
      {0x12, "step grass 1", Voice::Step, 0.12f, 0.8f},
      {0x13, "step grass 2", Voice::Step, 0.12f, 0.7f},
      {0x14, "step stone 1", Voice::Knock, 0.1f, 2.0f},
      {0x15, "step stone 2", Voice::Knock, 0.1f, 2.2f},
      {0x16, "step wood 1", Voice::Thump, 0.12f, 1.4f},
      {0x17, "step wood 2", Voice::Thump, 0.12f, 1.2f},
      {0x2C, "box close", Voice::Knock, 0.3f, 1.0f},
      {0x2D, "box open", Voice::Creak, 0.4f, 1.0f},
      {0x2E, "drawer close", Voice::Thump, 0.25f, 1.2f},
      {0x2F, "drawer open", Voice::Rustle, 0.3f, 1.0f},
      {0x32, "coins", Voice::Jingle, 0.4f, 1.0f},
      {0x48, "pack open", Voice::Rustle, 0.35f, 1.0f},
      {0x4F, "basket open", Voice::Rustle, 0.3f, 1.3f},
      {0x51, "refused", Voice::Buzz, 0.3f, 1.0f},
      {0x55, "page turn", Voice::Swish, 0.3f, 1.0f},
      {0x57, "drop", Voice::Thump, 0.2f, 1.0f},
      {0x58, "pack close", Voice::Thump, 0.25f, 0.8f},
      {0xEA, "door open", Voice::Creak, 0.6f, 0.8f},
      {0xEB, "door close", Voice::Knock, 0.35f, 0.8f},
      {0x13E, "swing", Voice::Whoosh, 0.3f, 1.0f},
      {0x23A, "hit", Voice::Clang, 0.4f, 1.0f},
      {0x1F5, "fire", Voice::Crackle, 1.5f, 1.0f},
      {0x1E9, "spell", Voice::Bell, 0.9f, 1.8f},
      {0x26, "splash", Voice::Splash, 0.6f, 1.0f},
      {0x10, "rain", Voice::Rain, 2.0f, 1.0f},
      {0x11, "fountain", Voice::Water, 2.0f, 1.0f},
      {0x64, "bell", Voice::Bell, 1.5f, 1.0f},
      {0x13F, "swing 2", Voice::Whoosh, 0.25f, 1.3f},
      {0x140, "swing 3", Voice::Whoosh, 0.35f, 0.8f},
      {0x14B, "fall 1", Voice::Thump, 0.3f, 0.9f},
      {0x14C, "fall 2", Voice::Thump, 0.3f, 0.8f},
      {0x14D, "fall 3", Voice::Thump, 0.3f, 1.0f},
      {0x14E, "fall 4", Voice::Thump, 0.3f, 0.7f},
      {0x14F, "fall 5", Voice::Thump, 0.3f, 1.1f},
      {0x154, "fall 6", Voice::Thump, 0.3f, 1.2f},
      {0x155, "fall 7", Voice::Thump, 0.3f, 1.3f},
      {0x156, "fall 8", Voice::Thump, 0.3f, 1.1f},
      {0x157, "fall 9", Voice::Thump, 0.3f, 1.4f},
      {0x158, "fall 10", Voice::Thump, 0.3f, 1.2f},
  };
  IndexedFile sounds(kSoundIds);
  for (const Effect& e : kEffects) {
    // Seeding from the id rather than the loop position means that adding or reordering effects
    // leaves every other effect's noise unchanged.
    Rng rng(seed, 0x50000u + e.id);
    sounds.Put(e.id, Record(e.name, Synthesize(e.voice, e.seconds, e.pitch, rng)));
  }
  // Writes the index and data files only after every effect has been synthesised.
  sounds.Write(outDir, "soundidx.mul", "sound.mul");
}

}  // namespace kv::artgen
