/*
 * Builds at compile time the static art numbers behind each cursor shape. The walking arrows take
 * eight consecutive numbers per set, with both peace arrow sets reading the same block. Shapes 16
 * to 22 take consecutive numbers from the war or peace block, and the busy shape adds
 * kBusySecondFrame as a second frame.
 */
#include "render/cursor/cursor_shape_table.h"

namespace kv::render {

namespace {

constexpr uint16_t kWarArrowsFar = 0x2053;
constexpr uint16_t kWarArrowsNear = 0x205B;
constexpr uint16_t kWarShapes = 0x2063;    // shapes 16..22
constexpr uint16_t kPeaceArrows = 0x206A;  // far and near share them
constexpr uint16_t kPeaceShapes = 0x2072;  // shapes 16..22
constexpr uint16_t kBusySecondFrame = 0x2079;

// The unused second slot holds 0, and the frame count of 1 keeps it from being read.
constexpr CursorShapeArt One(uint16_t art) { return {{art, 0}, 1}; }
constexpr CursorShapeArt Busy(uint16_t art) { return {{art, kBusySecondFrame}, 2}; }

constexpr std::array<CursorShapeArt, kCursorShapeCount> MakeTable() {
  std::array<CursorShapeArt, kCursorShapeCount> table{};
  for (int d = 0; d < 8; ++d) {
    table[size_t(kShapeFarArrow + d)] = One(uint16_t(kWarArrowsFar + d));
    table[size_t(kShapeNearArrow + d)] = One(uint16_t(kWarArrowsNear + d));
    table[size_t(kPeaceShapeOffset + kShapeFarArrow + d)] = One(uint16_t(kPeaceArrows + d));
    table[size_t(kPeaceShapeOffset + kShapeNearArrow + d)] = One(uint16_t(kPeaceArrows + d));
  }
  for (int s = kShapeMove; s <= kShapeForbidden; ++s) {
    uint16_t war = uint16_t(kWarShapes + s - kShapeMove);
    uint16_t peace = uint16_t(kPeaceShapes + s - kShapeMove);
    // For example, busy (19) in war gets art 0x2063 + 3 = 0x2066, then 0x2079.
    table[size_t(s)] = s == kShapeBusy ? Busy(war) : One(war);
    table[size_t(kPeaceShapeOffset + s)] = s == kShapeBusy ? Busy(peace) : One(peace);
  }
  return table;
}

constexpr std::array<CursorShapeArt, kCursorShapeCount> kTable = MakeTable();

}  // namespace

const std::array<CursorShapeArt, kCursorShapeCount>& CursorShapeArtTable() { return kTable; }

}  // namespace kv::render
