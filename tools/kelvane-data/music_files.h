#pragma once
// The demo's tunes: one short General MIDI file for every tune number, in the music
// folder under the names the client looks for.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::demo {

// Tune `number` as a standard MIDI file (format 0); its mood follows the number's use.
std::vector<uint8_t> MakeTune(int number);
bool WriteMusic(const std::string& dir);

}  // namespace kv::demo
