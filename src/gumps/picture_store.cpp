#include "gumps/picture_store.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kv::gumps {

Bitmap PictureStore::Take(int width, int height) {
  const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  // Growing a vector sets its new pixels one by one; only a kept picture at least as large
  // is taken (shrunk, which sets nothing) and then cleared at once.
  if (kept_.empty() || kept_.size() < count) return Bitmap(width, height);
  Bitmap picture;
  picture.width = std::max(width, 0);
  picture.height = std::max(height, 0);
  picture.pixels = std::move(kept_);
  kept_ = {};
  picture.pixels.resize(count);
  picture.Clear();
  return picture;
}

void PictureStore::Give(Bitmap picture) {
  if (picture.pixels.size() >= kept_.size()) kept_ = std::move(picture.pixels);
}

}  // namespace kv::gumps
