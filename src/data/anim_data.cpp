/*
 * Loads two fixed-size tables from whole-file images: per-graphic animated scenery entries and
 * per-body step timing. Entries in the scenery table come in groups of 8, each group led by a
 * 4-byte header. Patch groups arrive without that header and overwrite whole blocks of 8. Entries
 * a file or patch does not reach keep their defaults. The timing table holds a signed walk and run
 * byte per body, which TimingValue combines with the action state.
 */
#include "data/anim_data.h"

#include <algorithm>

#include "platform/files.h"

namespace kv::data {

void AnimDataTable::ReadEntry(size_t index, Bytes bytes) {
  AnimDataEntry& e = entries_[index];
  for (size_t i = 0; i < e.frames.size(); ++i) e.frames[i] = int8_t(bytes[i]);
  e.unused = bytes[64];
  // The count is clamped to 64 so it never exceeds the frames array.
  e.count = std::min<uint8_t>(bytes[65], kAnimDataMaxFrames);
  e.interval = bytes[66];
  e.start = bytes[67];
}

void AnimDataTable::Load(Bytes file) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // For example, entry 10 lies in group 1: 548 + 4 + 2 × 68 = 688.
    size_t pos = (i / kAnimDataPerGroup) * kAnimDataFileGroupBytes + 4 +
                 (i % kAnimDataPerGroup) * kAnimDataEntryBytes;
    // Positions grow with i, so the first entry that does not fit ends the load, and later entries
    // keep their defaults.
    if (pos + kAnimDataEntryBytes > file.size()) return;
    ReadEntry(i, file.subspan(pos, kAnimDataEntryBytes));
  }
}

void AnimDataTable::LoadAnimData(const std::string& path) {
  if (auto bytes = platform::ReadWholeFile(path)) Load(*bytes);
}

void AnimDataTable::ApplyPatchGroup(uint32_t block, Bytes entries) {
  for (uint32_t i = 0; i < uint32_t(kAnimDataPerGroup); ++i) {
    // Computed in 64 bits so a large block number cannot wrap onto a low index.
    uint64_t index = uint64_t(block) * kAnimDataPerGroup + i;
    size_t pos = size_t(i) * kAnimDataEntryBytes;
    if (index >= entries_.size() || pos + kAnimDataEntryBytes > entries.size()) return;
    ReadEntry(size_t(index), entries.subspan(pos, kAnimDataEntryBytes));
  }
}

void AnimInfoTable::Load(Bytes file) {
  // Two bytes per body, walk then run. A short file leaves the remaining bodies at 4 and 2.
  for (size_t i = 0; i < entries_.size() && 2 * i + 1 < file.size(); ++i)
    entries_[i] = {int8_t(file[2 * i]), int8_t(file[2 * i + 1])};
}

void AnimInfoTable::LoadAnimInfo(const std::string& path) {
  if (auto bytes = platform::ReadWholeFile(path)) Load(*bytes);
}

int AnimInfoTable::TimingValue(int body, bool actionPlaying, int actionCounter,
                               bool running) const {
  AnimInfoEntry e = Entry(body);
  // Integer division gives an example: counter 25 yields 25 / 11 = 2, so walk + 4.
  if (actionPlaying) return e.walkValue + (actionCounter / 11) * 2;
  return running ? e.runValue : e.walkValue;
}

}  // namespace kv::data
