/*
 * Writes the set's radar colours as 16-bit values, in order, to radarcol.mul in outDir.
 */
#include "byte_sink.h"
#include "tables.h"

namespace kv::artgen {

void WriteRadarColours(const ArtSet& set, const std::string& outDir) {
  ByteSink out;
  for (uint16_t c : set.radarColours) out.U16(c);
  WriteOutputFile(outDir, "radarcol.mul", out.Bytes());
}

}  // namespace kv::artgen
