// Statics and items: the hue rules, the span choice, doubled piles and the circle of
// transparency.
#include <algorithm>
#include <array>

#include "data/tile_flags.h"
#include "render/item_span.h"
#include "render/static_art_draw.h"
#include "render/view_geometry.h"
#include "render/view_tables.h"
#include "render/world_view.h"
#include "world/world_manager.h"

namespace kv::render {

namespace flags = data::tile_flags;

namespace {

// A set bit in an item's statusFlags hides it unless the player's graphic is kSeeHiddenBody.
constexpr uint8_t kHiddenStatus = 0x80;
constexpr uint32_t kSpanFlagBits = flags::kPartialHue | flags::kFoliage | flags::kTranslucent;

// Objects that can be contained are treated as items; all others get null.
const world::ItemObject* AsItem(const world::GameObject& object) {
  return object.CanBeContained() ? static_cast<const world::ItemObject*>(&object) : nullptr;
}

}  // namespace

// Order matters: hidden items come first, then a ghost player forces the ghost hue on everything,
// then hues above kHighestDrawnHue hide the object. A forced hue tells Draw to drop the tile flags
// from the span key.
std::optional<uint16_t> WorldView::ItemHue(const world::GameObject& object, bool* forced) const {
  *forced = false;
  const world::ItemObject* item = AsItem(object);
  if (item && (item->statusFlags & kHiddenStatus)) {
    if (world_.player().graphic != kSeeHiddenBody) return std::nullopt;
    *forced = true;
    return kGhostHue;
  }
  if (PlayerIsGhost()) {
    *forced = true;
    return kGhostHue;
  }
  if (object.hue > kHighestDrawnHue) return std::nullopt;
  // Serial 0 is never highlighted.
  if (item && item->serial != 0 && item->serial == options_.highlightedSerial) return kHighlightHue;
  return object.hue;
}

bool WorldView::InsideCircle(const world::GameObject& object, const Rect& bounds) const {
  if (AsItem(object) || kWaterGraphics.Contains(object.graphic)) return false;
  // Only objects whose top is more than 5 above the player fade: with the player at z 10, an
  // object at z 0 with height 15 reaches 15 and is not faded.
  if (object.z + object.GetHeight() <= world_.player().z + 5) return false;
  // Bounds are in world pixels; subtracting the scroll puts them in the circle's screen space.
  return bounds.Offset(-scrollX_, -scrollY_).Intersects(circle_.bounds);
}

void WorldView::Draw(const world::GameObject& object) {
  if (IsNoDrawGraphic(object.graphic) && !options_.noDrawGraphics) return;
  bool forced = false;
  const std::optional<uint16_t> hue = ItemHue(object, &forced);
  if (!hue) return;
  const uint32_t artId = object.GetArtId();
  // Art ids below kFirstStaticArtEntry have no static art.
  const data::StaticArt* art = artId >= data::kFirstStaticArtEntry
                                   ? art_.Static(artId - data::kFirstStaticArtEntry)
                                   : nullptr;
  if (!art) return;
  const uint32_t tileFlags = object.GetTileFlags() | (forceTranslucent_ ? flags::kTranslucent : 0);
  // Only the partial-hue, foliage and translucent flags reach the key, and none of them when the
  // hue was forced; a nonzero hue adds the hued bit.
  uint32_t key = forced ? 0 : tileFlags & kSpanFlagBits;
  if (*hue != 0) key |= kSpanKeyHued;
  const SpanKind kind = ItemSpanKind(key);
  const Span span = SpanOf(kind, *hue != 0 ? hues_.Ramp(*hue) : nullptr);
  const bool circle = options_.useCircleTrans && kind != SpanKind::TranslucentDestination &&
                      InsideCircle(object, object.bounds);
  DrawItemArt(object, *art, span, circle, object.DrawsDoubled());
}

void WorldView::DrawItemArt(const world::GameObject& object, const data::StaticArt& art,
                            const Span& span, bool circle, bool doubled) {
  DrawArtAt(art, span, object.bounds.left, object.bounds.top, circle);
  if (doubled)
    DrawArtAt(art, span, object.bounds.left + kPileOffset, object.bounds.top + kPileOffset, circle);
}

void WorldView::DrawArtAt(const data::StaticArt& art, const Span& span, int worldX, int worldY,
                          bool circle) {
  const int x = worldX - canvas_.originX;
  const int y = worldY - canvas_.originY;
  if (!circle) {
    DrawStaticArt(span, art, canvas_.target, x, y);
    return;
  }
  // Each run is drawn as usual, then the pixels inside the circle fade back toward
  // what was behind them.
  const Rect& clip = canvas_.clip;
  // Up to 4096 pixels of a run are saved before drawing; a longer run is drawn only that far.
  std::array<uint16_t, 4096> behind;
  const int firstRow = std::max(0, clip.top - y);
  const int endRow = std::min(art.height(), clip.bottom - y);
  for (int row = firstRow; row < endRow; ++row) {
    // line points at column 0, so run columns index it directly.
    uint16_t* line = canvas_.target.At(0, y + row);
    // The circle is in screen pixels, so rows and columns are offset by the canvas's screen
    // position.
    const int dy = canvas_.screenY + y + row - circle_.centreY;
    for (const data::StaticArtRun& run : art.Row(row)) {
      const int from = std::max(x + int(run.x), clip.left);
      const int to =
          std::min({x + int(run.x) + int(run.count), clip.right, from + int(behind.size())});
      if (from >= to) continue;
      std::copy(line + from, line + to, behind.begin());
      // The source skips the run's pixels that lie left of the clip, which is from - x - run.x of
      // them.
      span(line + from, art.RunPixels(run) + (from - x - run.x), to - from);
      for (int column = from; column < to; ++column) {
        const int dx = canvas_.screenX + column - circle_.centreX;
        const int d2 = dx * dx + dy * dy;
        // Only pixels within the radius blend, weighted by their squared distance.
        if (d2 <= circle_.radiusSquared) {
          line[column] = CircleBlend(line[column], behind[size_t(column - from)], d2,
                                     circle_.radiusSquared, buffer_.format());
        }
      }
    }
  }
}

}  // namespace kv::render
