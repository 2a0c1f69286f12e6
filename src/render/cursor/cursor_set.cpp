/*
 * Loads each cursor art number into a prepared bitmap with its hot spot, tinting the first
 * kWarBitmapCount bitmaps when the war tint is non-zero. It then resolves every shape of the shape
 * table against those loaded arts and grows the save-under size over all of them.
 */
#include "render/cursor/cursor_set.h"

#include <algorithm>

#include "render/art_cache.h"

namespace kv::render {

namespace {

struct ArtInfo {
  const data::StaticArt* art = nullptr;
  HotSpot hotSpot;
};

CursorShape MakeShape(const CursorShapeArt& frames, const std::vector<ArtInfo>& arts) {
  CursorShape shape;
  shape.exists = frames.frames > 0;
  bool hotSpotTaken = false;
  for (int f = 0; f < frames.frames; ++f) {
    // Art numbers count from kFirstCursorArt, so art 0x205B is bitmap 8.
    int index = int(frames.art[size_t(f)]) - int(kFirstCursorArt);
    const ArtInfo& info = arts[size_t(index)];
    // A missing frame marks the whole shape absent, yet later frames that exist are still recorded
    // and counted.
    if (!info.art) {
      shape.exists = false;
      continue;
    }
    shape.bitmaps[size_t(shape.frames++)] = index;
    shape.width = std::max(shape.width, info.art->width());
    shape.height = std::max(shape.height, info.art->height());
    // The hot spot comes from the first frame whose art exists; an absent marker gives 0.
    if (!hotSpotTaken) {
      shape.hotX = info.hotSpot.x.value_or(0);
      shape.hotY = info.hotSpot.y.value_or(0);
      hotSpotTaken = true;
    }
  }
  return shape;
}

}  // namespace

CursorSet::CursorSet() : bitmaps_(static_cast<size_t>(kCursorBitmapCount)) {}

CursorSet CursorSet::Build(ArtCache& art, uint16_t warTint) {
  CursorSet set;
  std::vector<ArtInfo> arts(static_cast<size_t>(kCursorBitmapCount));
  for (int i = 0; i < kCursorBitmapCount; ++i) {
    ArtInfo& info = arts[size_t(i)];
    info.art = art.Static(uint32_t(kFirstCursorArt + i));
    if (!info.art) continue;
    info.hotSpot = FindHotSpot(*info.art);
    set.bitmaps_[size_t(i)] = PrepareCursorBitmap(*info.art, info.hotSpot);
    if (i < kWarBitmapCount && warTint != 0) ApplyWarTint(set.bitmaps_[size_t(i)], warTint);
  }
  int width = 4, height = 4;
  const auto& table = CursorShapeArtTable();
  for (int s = 0; s < kCursorShapeCount; ++s) {
    CursorShape& shape = set.shapes_[size_t(s)];
    shape = MakeShape(table[size_t(s)], arts);
    width = std::max(width, shape.width);
    height = std::max(height, shape.height);
  }
  // Rounds up to a multiple of 4: a widest shape of 13 gives 16, while 16 stays 16.
  set.saveWidth_ = (width + 3) & ~3;
  set.saveHeight_ = height;
  return set;
}

}  // namespace kv::render
