#pragma once
// Serials name world objects: bit 30 set is an item, clear a mobile.
#include <cstdint>

namespace kv::world {

inline constexpr uint32_t kItemSerialBit = 0x40000000;
// The system, or no object.
inline constexpr uint32_t kNoSerial = 0xFFFFFFFF;
// Set on a dead mobile's stored serial so that later messages no longer find it.
inline constexpr uint32_t kDeadSerialBit = 0x80000000;

constexpr bool IsItemSerial(uint32_t serial) { return (serial & kItemSerialBit) != 0; }
constexpr bool IsMobileSerial(uint32_t serial) { return !IsItemSerial(serial); }

}  // namespace kv::world
