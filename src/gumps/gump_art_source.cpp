#include "gumps/gump_art_source.h"

#include "data/file_manager.h"
#include "data/gump_art.h"

namespace kv::gumps {

const Bitmap* FileGumpArtSource::Art(int id) {
  if (id < 0 || id > 0xFFFF) return nullptr;
  auto it = cache_.find(id);
  if (it == cache_.end()) {
    std::optional<Bitmap> decoded = Decode(id);
    const size_t size = decoded ? decoded->pixels.size() : 0;
    if (pixels_ + size > kBudgetPixels) {
      cache_.clear();
      pixels_ = 0;
    }
    pixels_ += size;
    it = cache_.emplace(id, std::move(decoded)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::optional<Bitmap> FileGumpArtSource::Decode(int id) {
  const data::Entry entry =
      files_.GetEntry(data::FileId::GumpIdx, data::FileId::GumpArt, uint32_t(id));
  if (entry.bytes.empty()) return std::nullopt;
  const std::optional<data::GumpArt> art = data::GumpArt::Parse(entry.bytes, entry.extra);
  if (!art) return std::nullopt;
  Bitmap bitmap(art->width(), art->height());
  for (int y = 0; y < bitmap.height; ++y) {
    art->ExpandRow(y, bitmap.pixels.data() + size_t(y) * size_t(bitmap.width));
  }
  return bitmap;
}

}  // namespace kv::gumps
