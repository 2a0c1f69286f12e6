#pragma once
// The 46 cursor shapes and the static art that makes up each: 0..22 the war set,
// 23..45 the same shapes in peace. Busy cursors have two frames.
#include <array>
#include <cstddef>
#include <cstdint>

namespace kv::render {

inline constexpr int kCursorShapeCount = 46;
inline constexpr int kPeaceShapeOffset = 23;
inline constexpr int kCursorBitmapCount = 39;
inline constexpr uint16_t kFirstCursorArt = 0x2053;  // bitmap i is static art 0x2053 + i
inline constexpr int kWarBitmapCount = 23;           // bitmaps 0..22 take the war tint

// War shapes; a peace shape is the war one + kPeaceShapeOffset.
inline constexpr int kShapeFarArrow = 0;   // + walking direction
inline constexpr int kShapeNearArrow = 8;  // + walking direction
inline constexpr int kShapeMove = 16;
inline constexpr int kShapePointer = 17;
inline constexpr int kShapeTarget = 18;
inline constexpr int kShapeBusy = 19;
inline constexpr int kShapeWrite = 20;
inline constexpr int kShapeLook = 21;
inline constexpr int kShapeForbidden = 22;

inline constexpr int kMaxCursorFrames = 2;

struct CursorShapeArt {
  std::array<uint16_t, kMaxCursorFrames> art{};
  int frames = 0;
};

const std::array<CursorShapeArt, kCursorShapeCount>& CursorShapeArtTable();

}  // namespace kv::render
