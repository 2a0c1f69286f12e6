#pragma once
// Gump art by id, decoded once into bitmaps. The pointers stay valid until the next
// call that may decode (the cache is cleared when it grows past its budget).
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

#include "gumps/bitmap.h"

namespace kv::data {
class FileManager;
}

namespace kv::gumps {

class GumpArtSource {
 public:
  virtual ~GumpArtSource() = default;
  // Null when the art is missing or cannot be decoded.
  virtual const Bitmap* Art(int id) = 0;
  // Item art by item number (the art file's record id + 0x4000); null when missing.
  virtual const Bitmap* ItemArt(int /*id*/) { return nullptr; }
};

class FileGumpArtSource final : public GumpArtSource {
 public:
  static constexpr size_t kBudgetPixels = 8u << 20;  // 16 MB of 16-bit pixels

  explicit FileGumpArtSource(data::FileManager& files) : files_(files) {}
  const Bitmap* Art(int id) override;
  const Bitmap* ItemArt(int id) override;

 private:
  std::optional<Bitmap> Decode(int id);
  std::optional<Bitmap> DecodeItem(int id);
  const Bitmap* Cached(int key, std::optional<Bitmap> (FileGumpArtSource::*decode)(int), int id);

  data::FileManager& files_;
  std::unordered_map<int, std::optional<Bitmap>> cache_;
  size_t pixels_ = 0;
};

// Art handed in by tests and tools.
class MemoryGumpArtSource final : public GumpArtSource {
 public:
  void Put(int id, Bitmap bitmap) { art_[id] = std::move(bitmap); }
  const Bitmap* Art(int id) override {
    auto it = art_.find(id);
    return it == art_.end() ? nullptr : &it->second;
  }
  void PutItem(int id, Bitmap bitmap) { items_[id] = std::move(bitmap); }
  const Bitmap* ItemArt(int id) override {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<int, Bitmap> art_;
  std::unordered_map<int, Bitmap> items_;
};

}  // namespace kv::gumps
