#include "gumps/picture_store.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kv::gumps {

Bitmap PictureStore::Take(int width, int height) {
  const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  // Growing a vector sets its new pixels one by one; only a kept picture at least as large
  // is taken (shrunk, which sets nothing) and then cleared at once.
  auto best = kept_.end();
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->size() >= count && (best == kept_.end() || it->size() < best->size())) best = it;
  }
  if (count == 0 || best == kept_.end()) return Bitmap(width, height);
  Bitmap picture;
  picture.width = std::max(width, 0);
  picture.height = std::max(height, 0);
  picture.pixels = std::move(*best);
  kept_.erase(best);
  picture.pixels.resize(count);
  picture.Clear();
  return picture;
}

void PictureStore::Give(Bitmap picture) {
  if (picture.pixels.empty()) return;
  if (kept_.size() < kKept) {
    kept_.push_back(std::move(picture.pixels));
    return;
  }
  auto smallest = std::min_element(
      kept_.begin(), kept_.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  if (smallest->size() < picture.pixels.size()) *smallest = std::move(picture.pixels);
}

}  // namespace kv::gumps
