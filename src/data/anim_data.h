#pragma once
// Animated scenery ("animdata.mul": frame offsets per static graphic) and per-body
// step timing ("animinfo.mul").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

constexpr int kAnimDataEntries = 16384;
constexpr int kAnimDataPerGroup = 8;
constexpr size_t kAnimDataEntryBytes = 68;
constexpr size_t kAnimDataFileGroupBytes =
    4 + kAnimDataPerGroup * kAnimDataEntryBytes;  // with its header
constexpr int kAnimDataMaxFrames = 64;

struct AnimDataEntry {
  std::array<int8_t, 64> frames{};  // graphic offsets
  uint8_t unused = 0;
  uint8_t count = 0;  // at most 64
  uint8_t interval = 8;
  uint8_t start = 0;
};

class AnimDataTable {
 public:
  AnimDataTable() : entries_(kAnimDataEntries) {}

  // Reads the entries the file image covers; the others keep their defaults.
  void Load(Bytes file);
  void LoadAnimData(const std::string& path);
  // A patch group without its header: entries 8 block .. 8 block + 7.
  void ApplyPatchGroup(uint32_t block, Bytes entries);

  // Null for a graphic without an entry (16384 and above).
  const AnimDataEntry* Entry(uint32_t graphic) const {
    return graphic < entries_.size() ? &entries_[graphic] : nullptr;
  }

 private:
  void ReadEntry(size_t index, Bytes bytes);
  std::vector<AnimDataEntry> entries_;
};

constexpr int kAnimInfoBodies = 1000;

struct AnimInfoEntry {
  int8_t walkValue = 4;
  int8_t runValue = 2;
};

class AnimInfoTable {
 public:
  AnimInfoTable() : entries_{} { entries_.fill(AnimInfoEntry{}); }

  void Load(Bytes file);
  void LoadAnimInfo(const std::string& path);
  AnimInfoEntry Entry(int body) const {
    return body >= 0 && body < kAnimInfoBodies ? entries_[size_t(body)] : AnimInfoEntry{};
  }
  // The step timing of a body: while an action plays, walk + (counter / 11) x 2;
  // else the run value while running, else the walk value.
  int TimingValue(int body, bool actionPlaying, int actionCounter, bool running) const;

 private:
  std::array<AnimInfoEntry, kAnimInfoBodies> entries_;
};

}  // namespace kv::data
