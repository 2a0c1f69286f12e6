/*
 * Builds the record list of the house multi and packs it into 12-byte little-endian records.
 * HouseMultiRecords lays out a 7 x 7 ring of walls with a floor at z 0 around the multi's origin,
 * then adds furniture, a slate roof at z 20, and a sign outside. Every added record has visible
 * set to 1, except the first one and the marker at the end.
 */
#include "demo_multi.h"

#include <cstdlib>

#include "common/bytes.h"
#include "demo_ids.h"

namespace kv::demo {

std::vector<MultiRecord> HouseMultiRecords() {
  // The first record names the multi's own graphic; it shows at the centre, so the
  // floor leaves that cell to it.
  std::vector<MultiRecord> records{{kStaticHouseMulti, 0, 0, 0, 0}};
  auto add = [&records](uint16_t graphic, int x, int y, int z) {
    records.push_back({graphic, int16_t(x), int16_t(y), int16_t(z), 1});
  };
  for (int y = -3; y <= 3; ++y) {
    for (int x = -3; x <= 3; ++x) {
      // The walls are the cells where |x| or |y| is 3, and the corners are where both are.
      bool edgeX = std::abs(x) == 3, edgeY = std::abs(y) == 3;
      if (edgeX && edgeY) {
        add(kStaticStoneWallCorner, x, y, 0);
      } else if (edgeY) {
        // The south wall (y 3) gets the open door at x 0 and a window at x 1. The north wall uses
        // plain wall and a window at x 1.
        add(x == 0 && y == 3 ? kStaticDoorOpenSouth
            : x == 1         ? kStaticStoneWindowX
                             : kStaticStoneWallX,
            x, y, 0);
      } else if (edgeX) {
        add(y == 0 ? kStaticStoneWindowY : kStaticStoneWallY, x, y, 0);
      } else if (x != 0 || y != 0) {
        add(kStaticWoodFloor, x, y, 0);
      }
    }
  }
  // The door cell got only the door in the loop, so a floor is added under it here.
  add(kStaticWoodFloor, 0, 3, 0);
  add(kStaticBed, -2, -2, 0);
  add(kStaticWoodenChest, 2, -2, 0);
  add(kStaticWallTorch, -2, 2, 8);
  for (int y = -3; y <= 3; ++y) {
    for (int x = -3; x <= 3; ++x) {
      bool edgeX = std::abs(x) == 3, edgeY = std::abs(y) == 3;
      // The roof covers all 49 cells, centre included, with the same variant scheme as BuildRoof:
      // 3 on corners, 1 on the north and south eaves, 2 on the west and east eaves, and 0 inside.
      int variant = edgeX && edgeY ? 3 : edgeY ? 1 : edgeX ? 2 : 0;
      add(uint16_t(kStaticRoofSlateFirst + variant), x, y, 20);
    }
  }
  // The sign stands at y 4, one cell south of the wall line, beside the door.
  add(kStaticSignFirst + 2, 1, 4, 0);
  // A builder's marker that is not part of the finished house.
  records.push_back({kStaticNoDrawFirst, 0, 4, 0, 0});
  return records;
}

std::vector<uint8_t> SerializeMulti(const std::vector<MultiRecord>& records) {
  // Each record holds the graphic, x, y and z as 16-bit values, then visible as 32 bits. Negative
  // offsets are stored through the uint16 cast as two's complement, for example -3 becomes 0xFFFD.
  std::vector<uint8_t> bytes(records.size() * 12);
  for (size_t i = 0; i < records.size(); ++i) {
    uint8_t* p = bytes.data() + i * 12;
    StoreLE16(p, records[i].graphic);
    StoreLE16(p + 2, uint16_t(records[i].x));
    StoreLE16(p + 4, uint16_t(records[i].y));
    StoreLE16(p + 6, uint16_t(records[i].z));
    StoreLE32(p + 8, records[i].visible);
  }
  return bytes;
}

}  // namespace kv::demo
