// The sound files: an index and a data file taken from the input, every entry played
// (one-shot, looping, spread, as the background) and mixed for a second of time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/sound.h"
#include "data/index_record.h"
#include "platform/audio_device.h"
#include "platform/clock.h"

namespace {

class QuietBoxes final : public kv::platform::MessageBoxes {
 public:
  void Show(std::string_view, std::string_view, kv::platform::MessageIcon) override {}
};

// Input: a count n, then n index records of 12 bytes, then the data file.
class InputRecords final : public kv::audio::SoundRecords {
 public:
  InputRecords(const uint8_t* data, size_t size) : input_(data, size) {
    count_ = size ? data[0] % 16 : 0;
    if (1 + size_t(count_) * 12 > size) count_ = 0;
    dataFile_ = input_.subspan(1 + size_t(count_) * 12);
  }
  kv::Bytes Record(uint16_t id) override {
    if (id >= count_) return {};
    auto record = kv::data::ParseIndexRecord(input_.subspan(1 + size_t(id) * 12, 12));
    return record ? kv::data::EntryBytes(dataFile_, *record) : kv::Bytes();
  }
  int count() const { return count_; }

 private:
  kv::Bytes input_;
  kv::Bytes dataFile_;
  int count_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputRecords records(data, size);
  kv::audio::SeededAudioRandom random(size);
  QuietBoxes boxes;
  kv::platform::ManualClock clock;
  auto device = kv::platform::MakeHeadlessAudio(clock, "");
  kv::audio::Sound sound(records, random, boxes, {});
  sound.Init(device.get());
  for (int id = 0; id < records.count(); ++id) {
    sound.Play(uint16_t(id), (id * 997) % 5001 - 2500, -(id * 331) % 3000, id % 3 == 0, id % 4 * 30,
               id % 2 == 0);
    if (id % 5 == 4) sound.SetBackground(uint16_t(id));
  }
  for (int tick = 0; tick < 20; ++tick) {
    clock.Advance(50);
    sound.Update();
  }
  sound.Shutdown();
  return 0;
}
