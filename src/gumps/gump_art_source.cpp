/*
 * Looks up gump art and item art by id in the data files, decodes each picture once into a bitmap,
 * and keeps it in one shared cache. Art and ItemArt check the id range, then Cached either returns
 * the stored entry or calls the matching decoder.
 */
#include "gumps/gump_art_source.h"

#include "data/art.h"
#include "data/file_manager.h"
#include "data/gump_art.h"

namespace kv::gumps {
namespace {

constexpr int kItemArtBase = 0x4000;
// 0xFFFF - 0x4000 = 0xBFFF is the highest item number whose art record id still fits in 16 bits.
constexpr int kLastItem = 0xFFFF - kItemArtBase;
// Item art shares the cache with gump art under keys above every gump art id.
constexpr int kItemKeyBase = 0x10000;

}  // namespace

const Bitmap* FileGumpArtSource::Art(int id) {
  if (id < 0 || id > 0xFFFF) return nullptr;
  return Cached(id, &FileGumpArtSource::Decode, id);
}

const Bitmap* FileGumpArtSource::ItemArt(int id) {
  if (id < 0 || id > kLastItem) return nullptr;
  return Cached(kItemKeyBase + id, &FileGumpArtSource::DecodeItem, id);
}

// A failed decode is stored as an empty entry counted as 0 pixels, so a missing id is not read
// again. If the new picture would push the count past kBudgetPixels, every entry is dropped first,
// which ends every pointer handed out before. A single picture larger than the whole budget is
// still kept.
const Bitmap* FileGumpArtSource::Cached(int key,
                                        std::optional<Bitmap> (FileGumpArtSource::*decode)(int),
                                        int id) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    std::optional<Bitmap> decoded = (this->*decode)(id);
    const size_t size = decoded ? decoded->pixels.size() : 0;
    if (pixels_ + size > kBudgetPixels) {
      cache_.clear();
      pixels_ = 0;
    }
    pixels_ += size;
    it = cache_.emplace(key, std::move(decoded)).first;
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
  // Each row is expanded straight into the bitmap, starting width pixels after the previous one.
  for (int y = 0; y < bitmap.height; ++y) {
    art->ExpandRow(y, bitmap.pixels.data() + size_t(y) * size_t(bitmap.width));
  }
  return bitmap;
}

std::optional<Bitmap> FileGumpArtSource::DecodeItem(int id) {
  const data::Entry entry =
      files_.GetEntry(data::FileId::ArtIdx, data::FileId::Art, uint32_t(id + kItemArtBase));
  if (entry.bytes.empty()) return std::nullopt;
  const std::optional<data::StaticArt> art = data::StaticArt::Decode(entry.bytes);
  if (!art) return std::nullopt;
  Bitmap bitmap(art->width(), art->height());
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) bitmap.Set(x, y, art->Pixel(x, y));
  }
  return bitmap;
}

}  // namespace kv::gumps
