/*
 * Decodes art records from an ArtSource on first request and keeps the result. Land, static and
 * texture IDs index fixed-size vectors of slots. A slot's tried flag makes a failed decode stay
 * null, without reading the record again. Animations live in a map keyed by entry, which also
 * stores null for absent or broken records. Forget resets one land or static slot, so the next
 * request reads it from the source again.
 */
#include "render/art_cache.h"

#include "data/art_access.h"
#include "data/file_manager.h"
#include "data/texture_map.h"

namespace kv::render {

namespace {

// Art entries below kFirstStaticArtEntry are land. The rest, up to kArtEntryCount, are statics,
// indexed from zero once kLandIds is subtracted.
constexpr uint32_t kLandIds = data::kFirstStaticArtEntry;
constexpr uint32_t kStaticIds = data::kArtEntryCount - data::kFirstStaticArtEntry;
// Texture IDs of 4096 and above fall outside the vector and give null.
constexpr uint32_t kTextureIds = 4096;

}  // namespace

data::Entry FileArtSource::LandArt(uint32_t landId) { return data::GetLandArt(files_, landId); }
data::Entry FileArtSource::StaticArt(uint32_t staticId) {
  return data::GetStaticArt(files_, staticId);
}
data::Entry FileArtSource::Texture(uint32_t textureId) {
  return data::GetTexture(files_, textureId);
}
data::Entry FileArtSource::Animation(uint32_t entry) {
  return files_.GetEntry(data::FileId::AnimIdx, data::FileId::Anim, entry);
}

std::unique_ptr<AnimImage> AnimImage::Make(Bytes record) {
  auto image = std::make_unique<AnimImage>();
  // The record is copied because the source's bytes are only valid until its next call.
  image->bytes_.assign(record.begin(), record.end());
  image->entry_ = data::AnimEntry::Parse(image->bytes_);
  if (!image->entry_) return nullptr;
  // Frames are checked once here; the count is bounded by the record's own length.
  const uint32_t count = image->entry_->frameCount();
  image->frames_.reserve(count);
  // A broken frame stays an empty optional, so Frame answers null for it without parsing again.
  for (uint32_t f = 0; f < count; ++f) image->frames_.push_back(image->entry_->Frame(f));
  return image;
}

const data::AnimFrame* AnimImage::Frame(uint32_t f) const {
  if (f >= frames_.size() || !frames_[f]) return nullptr;
  // The pointer stays valid because frames_ is never resized after Make.
  return &*frames_[f];
}

ArtCache::ArtCache(ArtSource& source)
    : source_(source), land_(kLandIds), statics_(kStaticIds), textures_(kTextureIds) {}

const LandImage* ArtCache::Land(uint32_t landId) {
  if (landId >= land_.size()) return nullptr;
  Slot<LandImage>& slot = land_[landId];
  if (!slot.tried) {
    slot.tried = true;
    if (auto art = data::LandArt::Parse(source_.LandArt(landId).bytes)) {
      slot.value = std::make_unique<LandImage>();
      std::vector<uint16_t> square = art->Expand();
      std::copy(square.begin(), square.end(), slot.value->pixels.begin());
    }
  }
  return slot.value.get();
}

const data::StaticArt* ArtCache::Static(uint32_t staticId) {
  if (staticId >= statics_.size()) return nullptr;
  Slot<data::StaticArt>& slot = statics_[staticId];
  if (!slot.tried) {
    slot.tried = true;
    if (auto art = data::StaticArt::Decode(source_.StaticArt(staticId).bytes)) {
      slot.value = std::make_unique<data::StaticArt>(std::move(*art));
    }
  }
  return slot.value.get();
}

const TextureImage* ArtCache::Texture(uint32_t textureId) {
  if (textureId >= textures_.size()) return nullptr;
  Slot<TextureImage>& slot = textures_[textureId];
  if (!slot.tried) {
    slot.tried = true;
    data::Entry entry = source_.Texture(textureId);
    if (auto map = data::TextureMap::Parse(entry.bytes, entry.extra)) {
      auto image = std::make_unique<TextureImage>();
      image->size = map->size();
      // There are size × size texels, filled one row per ReadRow call. For example, with size 64
      // there are 4096 texels, and row 3 starts at offset 192.
      image->texels.resize(size_t(image->size) * size_t(image->size));
      for (int y = 0; y < image->size; ++y)
        map->ReadRow(y, image->texels.data() + size_t(y) * size_t(image->size));
      slot.value = std::move(image);
    }
  }
  return slot.value.get();
}

const AnimImage* ArtCache::Animation(uint32_t entry) {
  auto found = animations_.find(entry);
  if (found != animations_.end()) return found->second.get();
  // An empty record stores null without parsing, so an absent entry is also asked for only once.
  Bytes record = source_.Animation(entry).bytes;
  auto [it, inserted] =
      animations_.emplace(entry, record.empty() ? nullptr : AnimImage::Make(record));
  return it->second.get();
}

const data::AnimFrame* ArtCache::Frame(uint32_t entry, uint32_t frame) {
  const AnimImage* image = Animation(entry);
  return image ? image->Frame(frame) : nullptr;
}

void ArtCache::Forget(uint32_t artId) {
  // IDs at or beyond kArtEntryCount match neither branch and change nothing. Textures and
  // animations are never dropped here.
  if (artId < kLandIds) {
    land_[artId] = {};
  } else if (artId - kLandIds < kStaticIds) {
    statics_[artId - kLandIds] = {};
  }
}

}  // namespace kv::render
