#pragma once
// The house multi of "multi.mul": a small stone house of 7 x 7 cells around its
// position, with an open door in the south wall and a slate roof.
#include <cstdint>
#include <vector>

namespace kv::demo {

struct MultiRecord {
  uint16_t graphic;
  int16_t x;
  int16_t y;
  int16_t z;
  uint32_t visible;
};

std::vector<MultiRecord> HouseMultiRecords();
std::vector<uint8_t> SerializeMulti(const std::vector<MultiRecord>& records);

}  // namespace kv::demo
