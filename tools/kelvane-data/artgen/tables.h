#pragma once
// The small table files: hues, palette, animation data and info, light shapes, radar
// colours and skill names.
#include <string>

#include "art_set.h"

namespace kv::artgen {

void WriteRadarColours(const ArtSet& set, const std::string& outDir);

}  // namespace kv::artgen
