#pragma once
// The tunes by number: the base names of their MIDI files in the music folder.
#include <cstdint>
#include <string_view>

namespace kv::audio::tunes {

inline constexpr int kCount = 49;      // numbers 0..48
inline constexpr int kPeaceCount = 9;  // 0..8 are chosen at random in peace
inline constexpr int kFirstWar = 38;   // 38..40 in war
inline constexpr int kWarCount = 3;
inline constexpr int kStartUp = 8;
inline constexpr int kDeath = 42;

// The file name ("name.mid") of tune `number`; empty past the table.
std::string_view FileName(int number);

}  // namespace kv::audio::tunes
