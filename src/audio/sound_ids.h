/*
 * Names the sound ids that the client plays by constant and that sound_names.cpp gives text names.
 */
#pragma once
// Sound numbers the client plays on its own and the demo data provides.
#include <cstdint>

namespace kv::audio::sounds {

// Play rejects ids at or above this count, and the name table holds exactly this many names.
inline constexpr uint16_t kCount = 654;  // ids 0..653

inline constexpr uint16_t kRain = 0x010;
inline constexpr uint16_t kFountain = 0x011;
inline constexpr uint16_t kFootstepLeft = 0x012;
inline constexpr uint16_t kFootstepRight = 0x013;
inline constexpr uint16_t kSplash = 0x026;
inline constexpr uint16_t kBoxClose = 0x02C;
inline constexpr uint16_t kBoxOpen = 0x02D;
inline constexpr uint16_t kDrawerClose = 0x02E;
inline constexpr uint16_t kDrawerOpen = 0x02F;
inline constexpr uint16_t kCoins = 0x032;
inline constexpr uint16_t kPackOpen = 0x048;
inline constexpr uint16_t kChestOpen = 0x04F;
inline constexpr uint16_t kRefused = 0x051;
inline constexpr uint16_t kPageTurn = 0x055;
inline constexpr uint16_t kPackClose = 0x058;
inline constexpr uint16_t kBell = 0x064;
inline constexpr uint16_t kDoorOpen = 0x0EA;
inline constexpr uint16_t kDoorClose = 0x0EB;
inline constexpr uint16_t kSwing = 0x13E;
// Five consecutive ids start here, named fall_low_1 to fall_low_5.
inline constexpr uint16_t kFallOddFirst = 0x14B;   // .. 0x14F
// Five consecutive ids start here, named fall_high_1 to fall_high_5.
inline constexpr uint16_t kFallEvenFirst = 0x154;  // .. 0x158
inline constexpr uint16_t kSpellCast = 0x1E9;
inline constexpr uint16_t kFire = 0x1F5;
inline constexpr uint16_t kHit = 0x23A;

}  // namespace kv::audio::sounds
