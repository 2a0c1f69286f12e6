#pragma once
// Multis ("multi.idx"/"multi.mul"): houses and ships built from static tiles. An entry
// is a run of 12-byte records (u16 graphic, i16 x, i16 y, i16 z offsets, u32 visible).
// The first record names the graphic the multi's own item shows; of the rest, only
// records whose visible field is 1 are built as components.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

class FileManager;

inline constexpr uint32_t kMultiRecordBytes = 12;

struct MultiComponent {
  uint16_t graphic = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
};

struct MultiDescription {
  uint16_t graphic = 0;
  std::vector<MultiComponent> components;
};

// Nothing when the entry holds no whole record.
std::optional<MultiDescription> ParseMulti(Bytes entry);
// The description of multi `multiNumber`; nothing when the entry is absent or empty.
std::optional<MultiDescription> MultiComponents(FileManager& files, uint32_t multiNumber);

}  // namespace kv::data
