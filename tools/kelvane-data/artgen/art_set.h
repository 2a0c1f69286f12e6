#pragma once
// Everything one generation run collects before it writes the files: the indexed
// pairs being filled, the radar colour of every art entry, and the seed.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas.h"
#include "indexed_file.h"
#include "rng.h"
#include "text_render.h"

namespace kv::artgen {

// Streams of the generator, so that each family draws from its own random sequence.
enum class Family : uint32_t {
  Land = 1,
  Texture,
  Static,
  Gump,
  Anim,
  Font,
  Hue,
  Sound,
  Light,
  Misc,
};

constexpr size_t kArtEntries = 0x10000;
constexpr size_t kStaticArtBase = 0x4000;
constexpr size_t kGumpEntries = 0x10000;
constexpr size_t kTextureEntries = 0x1000;
// Room for the bodies of the group from 400 up to 0x3DB.
constexpr size_t kAnimEntries = 35000 + (0x3DB - 400 + 1) * 175;

class ArtSet {
 public:
  explicit ArtSet(uint32_t seed);

  uint32_t seed() const { return seed_; }
  Rng RngFor(Family family, uint32_t id) const { return Rng(seed_, (uint64_t(family) << 32) | id); }
  uint32_t SeedFor(Family family, uint32_t id) { return RngFor(family, id).Next(); }

  void PutLand(uint16_t id, const Canvas& tile);
  void PutStatic(uint16_t id, const Canvas& art);
  void PutGump(uint16_t id, const Canvas& art);
  void PutTexture(uint16_t id, const Canvas& texture);
  bool HasStatic(uint16_t id) const { return art.Has(kStaticArtBase + id); }
  bool HasGump(uint16_t id) const { return gumps.Has(id); }
  TextRenderer& text() { return text_; }

  IndexedFile art{kArtEntries};
  IndexedFile textures{kTextureEntries};
  IndexedFile gumps{kGumpEntries};
  IndexedFile anims{kAnimEntries};
  // One 5-5-5 colour per art entry: the average of its pixels, for the radar.
  std::vector<uint16_t> radarColours = std::vector<uint16_t>(kArtEntries, 0);

 private:
  uint32_t seed_;
  TextRenderer text_;
};

}  // namespace kv::artgen
