#pragma once
// Pictures decoded once into the form the drawing wants and kept: land diamonds as
// 44 x 44 squares, static art as runs, texture maps and animation entries with their
// frames. The records come from an art source (the data files, or a test's own).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/animation.h"
#include "data/art.h"
#include "data/index_record.h"

namespace kv::data {
class FileManager;
}

namespace kv::render {

class ArtSource {
 public:
  virtual ~ArtSource() = default;
  // Each returns the record's bytes (empty when absent), valid until the next call.
  virtual data::Entry LandArt(uint32_t landId) = 0;
  virtual data::Entry StaticArt(uint32_t staticId) = 0;
  virtual data::Entry Texture(uint32_t textureId) = 0;
  virtual data::Entry Animation(uint32_t entry) = 0;
};

// The installed data files.
class FileArtSource final : public ArtSource {
 public:
  explicit FileArtSource(data::FileManager& files) : files_(files) {}
  data::Entry LandArt(uint32_t landId) override;
  data::Entry StaticArt(uint32_t staticId) override;
  data::Entry Texture(uint32_t textureId) override;
  data::Entry Animation(uint32_t entry) override;

 private:
  data::FileManager& files_;
};

struct LandImage {
  // Row by row; pixels outside the diamond are 0.
  std::array<uint16_t, data::kLandArtSize * data::kLandArtSize> pixels{};
  const uint16_t* Row(int r) const { return pixels.data() + r * data::kLandArtSize; }
};

struct TextureImage {
  int size = 0;
  std::vector<uint16_t> texels;
  uint16_t Texel(int x, int y) const { return texels[size_t(y) * size_t(size) + size_t(x)]; }
};

// An animation entry over its own copy of the record, with every frame checked once.
class AnimImage {
 public:
  static std::unique_ptr<AnimImage> Make(Bytes record);
  const data::AnimEntry& entry() const { return *entry_; }
  // Null for a missing or broken frame, or one beyond the count.
  const data::AnimFrame* Frame(uint32_t f) const;

 private:
  std::vector<uint8_t> bytes_;
  std::optional<data::AnimEntry> entry_;
  std::vector<std::optional<data::AnimFrame>> frames_;
};

class ArtCache {
 public:
  explicit ArtCache(ArtSource& source);

  // Null when the record is absent or cannot be decoded.
  const LandImage* Land(uint32_t landId);
  const data::StaticArt* Static(uint32_t staticId);
  const TextureImage* Texture(uint32_t textureId);
  const AnimImage* Animation(uint32_t entry);
  // A frame of an animation entry; null when either is missing.
  const data::AnimFrame* Frame(uint32_t entry, uint32_t frame);

  // Drops what was decoded of art entry `artId` (land below 16384, statics above), so
  // that a replaced record is read again.
  void Forget(uint32_t artId);

 private:
  template <class T>
  struct Slot {
    bool tried = false;
    std::unique_ptr<T> value;
  };

  ArtSource& source_;
  std::vector<Slot<LandImage>> land_;
  std::vector<Slot<data::StaticArt>> statics_;
  std::vector<Slot<TextureImage>> textures_;
  std::unordered_map<uint32_t, std::unique_ptr<AnimImage>> animations_;
};

}  // namespace kv::render
