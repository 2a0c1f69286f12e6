/*
 * Encodes canvases into the set's indexed files, rejects out-of-range ids, and records the average
 * colour of each land and static picture as its radar colour.
 */
#include "art_set.h"

#include <stdexcept>

#include "encode.h"

namespace kv::artgen {
namespace {

// Averages only opaque pixels, in 64-bit sums so large pictures cannot overflow.
uint16_t AverageColour(const Canvas& c) {
  uint64_t r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (!c.Opaque(x, y)) continue;
      Rgb p = c.At(x, y);
      r += p.r;
      g += p.g;
      b += p.b;
      ++n;
    }
  // A fully transparent picture avoids the division and gets radar colour 0.
  if (n == 0) return 0;
  return To555(MakeRgb(int(r / n), int(g / n), int(b / n)));
}

}  // namespace

ArtSet::ArtSet(uint32_t seed) : seed_(seed) {}

void ArtSet::PutLand(uint16_t id, const Canvas& tile) {
  // Land ids must lie below the static base, and tiles must be exactly kLandSize on each side;
  // otherwise std::invalid_argument is thrown.
  if (id >= kStaticArtBase || tile.Width() != kLandSize || tile.Height() != kLandSize)
    throw std::invalid_argument("bad land tile");
  art.Put(id, EncodeLand(tile));
  radarColours[id] = AverageColour(tile);
}

void ArtSet::PutStatic(uint16_t id, const Canvas& picture) {
  // Static ids are shifted up by kStaticArtBase, so they must stay below kArtEntries -
  // kStaticArtBase.
  if (id >= kArtEntries - kStaticArtBase) throw std::invalid_argument("bad static id");
  art.Put(kStaticArtBase + id, EncodeStatic(picture));
  radarColours[kStaticArtBase + id] = AverageColour(picture);
}

void ArtSet::PutGump(uint16_t id, const Canvas& picture) {
  // Gumps and textures keep the encoder's extra value beside their bytes and get no radar colour.
  GumpEntry e = EncodeGump(picture);
  gumps.Put(id, std::move(e.bytes), e.extra);
}

void ArtSet::PutTexture(uint16_t id, const Canvas& texture) {
  GumpEntry e = EncodeTexture(texture);
  textures.Put(id, std::move(e.bytes), e.extra);
}

}  // namespace kv::artgen
