#pragma once
// Where the sound manager finds its recordings and its random numbers.
#include <cstdint>
#include <random>

#include "common/bytes.h"

namespace kv::audio {

class SoundRecords {
 public:
  virtual ~SoundRecords() = default;
  // The whole record of sound `id` (header included); empty when absent. The bytes
  // need only stay valid until the next call.
  virtual Bytes Record(uint16_t id) = 0;
};

// rand()-like numbers, 0..32767.
class AudioRandom {
 public:
  virtual ~AudioRandom() = default;
  virtual int Next() = 0;
};

class SeededAudioRandom final : public AudioRandom {
 public:
  explicit SeededAudioRandom(uint32_t seed) : engine_(seed) {}
  int Next() override { return int(engine_() % 32768u); }

 private:
  std::minstd_rand engine_;
};

}  // namespace kv::audio
