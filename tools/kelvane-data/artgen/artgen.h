#pragma once
// The pictures, animations, fonts, hues, light shapes, radar colours, skill names, the
// tutorial pages and sound effects of the demo data install.
#include <cstdint>
#include <string>

namespace kv::artgen {

// Writes every art-side data file into `outDir` (which must exist). The same seed
// gives the same bytes. Throws std::runtime_error when a file cannot be written or
// the DejaVu fonts cannot be loaded.
void WriteArtFiles(const std::string& outDir, uint32_t seed);

}  // namespace kv::artgen
