// The effect mixer's cost: one second of output per iteration, as the audio thread asks
// for it (1024 frames at a time). cpu_per_sound_second is the processor time that one
// second of sound costs; the goal for eight voices is under 10 ms (1% of a core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/voice_mixer.h"

namespace {

using kv::platform::kAudioRate;

kv::platform::VoiceStart Voice(int seed, int frequency) {
  kv::platform::VoiceStart start;
  start.samples.resize(2 * kAudioRate / 2);  // half a second, looped
  uint32_t state = uint32_t(seed) * 2654435761u;
  for (int16_t& sample : start.samples) {
    state = state * 1664525u + 1013904223u;
    sample = int16_t(state >> 18);
  }
  start.loop = true;
  start.volume = -300 * seed;
  start.pan = 600 * seed - 2100;
  start.frequency = frequency;
  return start;
}

void MixSeconds(benchmark::State& state, kv::platform::VoiceMixer& mixer) {
  constexpr size_t kChunk = 1024;
  std::vector<int16_t> out(2 * kChunk);
  for (auto _ : state) {
    for (size_t done = 0; done < size_t(kAudioRate); done += kChunk) {
      std::fill(out.begin(), out.end(), int16_t(0));
      mixer.MixInto(out.data(), kChunk);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["cpu_per_sound_second"] = benchmark::Counter(
      double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The peer: an empty mixer, what the audio thread pays with nothing playing.
void BM_MixNoVoices(benchmark::State& state) {
  kv::platform::VoiceMixer mixer;
  MixSeconds(state, mixer);
}
BENCHMARK(BM_MixNoVoices)->Unit(benchmark::kMicrosecond);

void BM_MixEightVoices(benchmark::State& state) {
  kv::platform::VoiceMixer mixer;
  for (int v = 0; v < kv::platform::kVoiceCount; ++v) {
    // Spread pitches, as footsteps and combat sounds have.
    mixer.Start(v, Voice(v, kAudioRate - 1500 + 400 * v));
  }
  MixSeconds(state, mixer);
}
BENCHMARK(BM_MixEightVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
