#pragma once
// The cursor graphics (static art 0x2053..0x2079). Each picture carries its hot spot
// as green (0x03E0) marker pixels: the top row holds a dark pixel and then a green one
// at the hot spot's column, and the left column holds one green pixel on the hot
// spot's row; the shape itself starts one pixel right of and below the markers.
//
// Layout: 0x2053..0x2069 the war set in shape order (0..7 walking arrows by
// direction, far; 8..15 near; 16 move, 17 pointer, 18 target, 19 busy, 20 write,
// 21 look, 22 forbidden); 0x206A..0x2071 the peace arrows by direction (far and near
// alike); 0x2072..0x2078 the peace shapes 16..22; 0x2079 the second busy frame.
#include <cstdint>

namespace kv::artgen {

constexpr uint16_t kCursorFirst = 0x2053;
constexpr uint16_t kCursorPeaceArrows = 0x206A;
constexpr uint16_t kCursorPeaceShapes = 0x2072;
constexpr uint16_t kCursorBusySecondFrame = 0x2079;
constexpr uint16_t kCursorLast = 0x2079;
constexpr uint16_t kCursorMarker = 0x03E0;

}  // namespace kv::artgen
