/*
 * Projects world objects into world-pixel rectangles and redraws dirty pieces of the back buffer
 * in draw-list order. The constructor fills the lookup tables, becomes the world's painter and
 * recomputes the rectangles of objects already in the cell lists; the destructor hands painting
 * back. Scrolling and option changes either move the buffer's contents or ask for a full redraw.
 * Each redraw counts itself, collects the mobile bands, clears one canvas per piece, then walks
 * the draw list's cells so each object draws itself into every piece it meets, with bands slotted
 * in between, and finally lights the pieces.
 */
#include "render/world_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "data/tile_flags.h"
#include "render/view_geometry.h"
#include "render/view_tables.h"
#include "world/world_manager.h"

namespace kv::render {

namespace flags = data::tile_flags;

// Radius is held to 2..256 and the centre to the area, so an offset of 1000 on a 640-wide area
// puts the centre at 639.
TransparencyCircle MakeCircle(const ViewOptions& options, int areaWidth, int areaHeight) {
  TransparencyCircle c;
  c.radius = std::clamp(options.circleRadius, 2, 256);
  c.radiusSquared = c.radius * c.radius;
  c.centreX = std::clamp(areaWidth / 2 + options.circleOffsetX, 0, areaWidth - 1);
  c.centreY = std::clamp(areaHeight / 2 + options.circleOffsetY, 0, areaHeight - 1);
  // The box reaches one pixel past the radius on the left and top and two on the right and bottom:
  // radius 64 about (320, 240) gives 255, 175, 386, 306.
  c.bounds = {c.centreX - c.radius - 1, c.centreY - c.radius - 1, c.centreX + c.radius + 2,
              c.centreY + c.radius + 2};
  return c;
}

// Members are built in declaration order; options_ comes before censor_, so the censor table is
// built from the default colour, and bandStart_ gets one entry per grid slot, all set to no band.
WorldView::WorldView(world::WorldManager& world, ArtCache& art, const data::HueTable& hues,
                     BackBuffer& buffer)
    : world_(world),
      art_(art),
      hues_(hues),
      buffer_(buffer),
      censor_(options_.censorColour),
      drawList_(BuildDrawList()),
      bandStart_(size_t(world::CellGrid::kSlots), -1) {
  // Integer scaling truncates: k = 8, x = 31 gives 31 * 24 / 32 = 23.
  for (int k = 0; k < 32; ++k)
    for (int x = 0; x < 32; ++x) darken_[size_t(k)][size_t(x)] = uint8_t(x * (32 - k) / 32);
  // One turn in 256 steps, in 16.16 fixed point: i = 64 gives a cosine of 0 and a sine of 65536.
  for (int i = 0; i < 256; ++i) {
    const double angle = i * 2.0 * std::numbers::pi / 256.0;
    cosTable_[size_t(i)] = int32_t(std::cos(angle) * 65536.0);
    sinTable_[size_t(i)] = int32_t(std::sin(angle) * 65536.0);
  }
  // Built only after the tables, from the buffer's current size.
  circle_ = MakeCircle(options_, buffer_.width(), buffer_.height());
  world_.SetPainter(this);
  // Objects placed before the view existed got the plain painter's rectangles.
  world_.cells().ForEach(
      [this](world::CellObject* object) { object->bounds = object->ComputeBounds(*this); });
  buffer_.RequestFullRedraw();
}

// Without this the world would keep calling a destroyed view.
WorldView::~WorldView() { world_.SetPainter(nullptr); }

void WorldView::SetOptions(const ViewOptions& options) {
  // Compared before options_ is overwritten, so the old colour is still there to compare against.
  const bool censorChanged = options.censorColour != options_.censorColour;
  options_ = options;
  if (censorChanged) censor_ = CensorTable(options_.censorColour);
  // Radius and offset may have changed, so the circle is always rebuilt.
  circle_ = MakeCircle(options_, buffer_.width(), buffer_.height());
  buffer_.RequestFullRedraw();
}

void WorldView::SetCornerLight(CornerLight light) {
  cornerLight_ = std::move(light);
  buffer_.RequestFullRedraw();
}

Span WorldView::SpanOf(SpanKind kind, const uint16_t* ramp) const {
  return MakeSpan(kind, buffer_.format(), {ramp, &censor_});
}

// Checks hasPlayer first, so player() is never read without a player.
bool WorldView::PlayerIsGhost() const {
  return world_.hasPlayer() && IsGhostBody(world_.player().graphic);
}

std::pair<int, int> WorldView::WindowOrigin() const {
  const world::PlayerObject& player = world_.player();
  return {player.x - kWindowCentre, player.y - kWindowCentre};
}

// --- Scroll

std::pair<int, int> WorldView::PlayerScroll() const {
  const world::PlayerObject& player = world_.player();
  // While a move is still animating, the drawn height is used so the scroll follows what is shown.
  const int z = player.framesLeft > 0 ? player.drawZ : player.z;
  const data::Point anchor =
      MobileAnchor(player.column, player.row, z, player.pixelX, player.pixelY);
  // Anchor (1000, 800) in a 640 x 480 buffer gives the scroll (680, 560).
  return {anchor.x - buffer_.width() / 2, anchor.y - buffer_.height() / 2};
}

void WorldView::ScrollTo(int worldX, int worldY) {
  const long dx = long(worldX) - scrollX_;
  const long dy = long(worldY) - scrollY_;
  // An unchanged scroll requests no redraw.
  if (dx == 0 && dy == 0) return;
  scrollX_ = worldX;
  scrollY_ = worldY;
  // Small moves reuse what is on screen; a jump repaints everything.
  if (std::labs(dx) < buffer_.width() && std::labs(dy) < buffer_.height() / 2) {
    // The pixels move opposite to the view.
    buffer_.ScrollView(int(-dx), int(-dy));
  } else {
    buffer_.RequestFullRedraw();
  }
}

void WorldView::MarkDirty(const Rect& worldRect) {
  if (worldRect.empty()) return;
  // World pixels become screen pixels by subtracting the scroll.
  buffer_.AddDirtyRect(worldRect.Offset(-scrollX_, -scrollY_));
}

// --- Rectangles

Rect WorldView::Bounds(const world::LandTileObject& object) {
  return FlatLandRect(object.column, object.row, object.z);
}

Rect WorldView::Bounds(const world::StretchedLandTileObject& object) {
  return SlopedLandRect(object.column, object.row, object.corners);
}

// Ids below the first static entry, or art the cache lacks, fall back to the flat land rectangle.
Rect WorldView::Bounds(const world::GameObject& object) {
  const uint32_t artId = object.GetArtId();
  const data::StaticArt* art = artId >= data::kFirstStaticArtEntry
                                   ? art_.Static(artId - data::kFirstStaticArtEntry)
                                   : nullptr;
  if (!art) return FlatLandRect(object.column, object.row, object.z);
  return ArtRect(object.column, object.row, object.z, art->width(), art->height(),
                 object.DrawsDoubled());
}

// --- Drawing

void WorldView::DrawWorld(const Rect& screenRect) {
  // This path counts the draw even when the rectangle turns out empty.
  ++drawCount_;
  CollectBands();
  DrawPieces({screenRect});
}

std::vector<Rect> WorldView::DrawDirty() {
  // Changed light spots are marked first so their areas are among the pieces taken next.
  MarkChangedSpots();
  std::vector<Rect> pieces = buffer_.TakeDirtyPieces();
  // An empty set of pieces leaves the draw count unchanged.
  if (pieces.empty()) return pieces;
  ++drawCount_;
  CollectBands();
  DrawPieces(pieces);
  return pieces;
}

bool WorldView::PrepareCanvases(const std::vector<Rect>& screenRects) {
  canvases_.clear();
  for (const Rect& rect : screenRects) {
    const Rect piece = rect.Intersect(buffer_.area());
    if (piece.empty()) continue;
    PieceCanvas c;
    c.canvas.target = buffer_.PieceTarget(piece);
    c.canvas.screenX = piece.left;
    c.canvas.screenY = piece.top;
    // The world origin is the scroll plus the piece's screen corner, so world pixel (originX,
    // originY) lands at the target's (0, 0).
    c.canvas.originX = scrollX_ + piece.left;
    c.canvas.originY = scrollY_ + piece.top;
    c.canvas.clip = c.canvas.target.bounds();
    c.world = piece.Offset(scrollX_, scrollY_);
    // The piece is a sub-rectangle of the buffer, so each row is cleared through its own pointer.
    for (int y = 0; y < piece.height(); ++y) {
      std::memset(c.canvas.target.At(0, y), 0, size_t(piece.width()) * sizeof(uint16_t));
    }
    canvases_.push_back(c);
  }
  return !canvases_.empty();
}

void WorldView::DrawPieces(const std::vector<Rect>& screenRects) {
  // WindowOrigin reads the player, so without one the pieces stay cleared.
  if (!PrepareCanvases(screenRects) || !world_.hasPlayer()) return;
  // The grey table depends on the pixel format and is rebuilt when that changes.
  if (!grey_ || greyFormat_ != buffer_.format()) {
    grey_.emplace(buffer_.format());
    greyFormat_ = buffer_.format();
  }
  Rect all;
  // The union of all pieces rejects most objects with one test.
  for (const PieceCanvas& c : canvases_) all = all.Union(c.world);
  // One walk in draw order; each object goes into every piece it meets, so every
  // piece still sees the objects in draw order.
  const auto [originX, originY] = WindowOrigin();
  const world::CellGrid& cells = world_.cells();
  for (uint16_t offset : drawList_) {
    const int slot =
        world::CellGrid::SlotOf(originX + DrawListDx(offset), originY + DrawListDy(offset));
    // bands_.size() means this slot has no bands left.
    size_t nextBand =
        bandStart_[size_t(slot)] < 0 ? bands_.size() : size_t(bandStart_[size_t(slot)]);
    for (const world::CellObject* object = cells.Head(slot); object; object = object->cellNext) {
      // Before each non-terrain object, this slot's pending bands get their chance to draw up to
      // that object's sort key; terrain never triggers them.
      if (nextBand < bands_.size() && !object->IsTerrain())
        DrawBands(slot, object->sortZ, &nextBand);
      if (!object->bounds.Intersects(all)) continue;
      // Hidden foliage is still drawn, see-through.
      const bool hidden = object->IsHiddenFromView();
      // Hidden terrain and hidden non-foliage are skipped outright.
      if (hidden && (object->IsTerrain() || !(object->GetTileFlags() & flags::kFoliage))) continue;
      forceTranslucent_ = hidden;
      for (const PieceCanvas& c : canvases_) {
        if (!object->bounds.Intersects(c.world)) continue;
        // Draw reads the current canvas through the painter, so it is switched per piece.
        canvas_ = c.canvas;
        object->Draw(*this);
      }
      // Cleared so the next object is not drawn translucent.
      forceTranslucent_ = false;
    }
    // INT32_MAX lets every band still pending for the slot draw after its last object.
    if (nextBand < bands_.size()) DrawBands(slot, INT32_MAX, &nextBand);
  }
  // Light goes on after all objects, over the finished pieces.
  LightPieces();
}

}  // namespace kv::render
