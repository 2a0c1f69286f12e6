#pragma once
// The small table files: hues, palette, animation data and info, light shapes, radar
// colours and skill names.
#include <string>

#include "art_set.h"

namespace kv::artgen {

void WriteRadarColours(const ArtSet& set, const std::string& outDir);
void WriteHues(const std::string& outDir);
void WritePalette(const std::string& outDir);
// Frame offsets of animated scenery and the per-body step timing.
void WriteAnimData(const std::string& outDir);
void WriteAnimInfo(const std::string& outDir);
// Light shapes: entry n is light number n.
void WriteLights(const std::string& outDir);
void WriteSkills(const std::string& outDir);
void WriteSounds(const std::string& outDir, uint32_t seed);
// "fonts.mul" and the three Unicode font files.
void WriteFonts(ArtSet& set, const std::string& outDir);

}  // namespace kv::artgen
