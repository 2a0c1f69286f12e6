// Light: the darkening of each drawn piece and the light sources that lift it.
#include <algorithm>

#include "render/view_geometry.h"
#include "render/world_view.h"
#include "world/item_objects.h"
#include "world/world_manager.h"

namespace kv::render {

namespace {

// The light falls on the ground: a shape is centred on the middle of its source's cell.
constexpr int kGroundCentreY = kHalfCell;

Rect SpotRect(const LitSpot& spot) {
  const int left = spot.x - spot.shape->width / 2;
  const int top = spot.y - spot.shape->height / 2;
  return {left, top, left + spot.shape->width, top + spot.shape->height};
}

bool SameSpot(const LitSpot& a, const LitSpot& b) {
  return a.x == b.x && a.y == b.y && a.shape == b.shape;
}

}  // namespace

void WorldView::SetLight(int globalLevel, int personalLevel) {
  const int level = ViewLightLevel(globalLevel, personalLevel);
  if (level == lightLevel_) return;
  lightLevel_ = level;
  buffer_.RequestFullRedraw();
}

void WorldView::SetLightShapes(data::LightShapes shapes) {
  lightShapes_ = std::move(shapes);
  spots_.clear();
  buffer_.RequestFullRedraw();
}

std::optional<LitSpot> WorldView::SpotOf(const world::GameObject& source) const {
  // A worn light (a torch in hand) shines where its wearer stands.
  const world::CellObject* at = &source;
  if (!source.placed && source.CanBeContained()) {
    const world::ItemObject* holder = static_cast<const world::ItemObject&>(source).parent;
    if (!holder || !holder->IsMobile() || !source.IsEquipped()) return std::nullopt;
    at = holder;
  }
  if (!at->placed) return std::nullopt;
  const data::LightShape* shape = lightShapes_.Find(world_.tiles().Static(source.graphic).quality);
  if (!shape) return std::nullopt;
  return LitSpot{kHalfCell * at->column, kHalfCell * at->row - kPixelsPerZ * at->z + kGroundCentreY,
                 shape};
}

std::vector<LitSpot> WorldView::CollectLitSpots() const {
  std::vector<LitSpot> spots;
  world_.lists().light.ForEach([&](const world::GameObject* source) {
    if (std::optional<LitSpot> spot = SpotOf(*source)) spots.push_back(*spot);
  });
  return spots;
}

// A light that appeared, went or moved repaints the ground it lights, which reaches
// beyond its own picture.
void WorldView::MarkChangedSpots() {
  if (lightShapes_.count() == 0) return;
  std::vector<LitSpot> now = CollectLitSpots();
  if (lightLevel_ > 0) {
    auto markMissing = [this](const std::vector<LitSpot>& from, const std::vector<LitSpot>& in) {
      for (const LitSpot& spot : from) {
        const bool kept = std::any_of(in.begin(), in.end(),
                                      [&](const LitSpot& other) { return SameSpot(spot, other); });
        if (!kept) MarkDirty(SpotRect(spot));
      }
    };
    markMissing(spots_, now);
    markMissing(now, spots_);
  }
  spots_ = std::move(now);
}

void WorldView::LightPieces() {
  if (lightLevel_ == 0) return;
  // Pieces of one frame may overlap; what an earlier piece lit is not lit again.
  std::vector<Rect> done;
  for (size_t i = 0; i < canvases_.size(); ++i) {
    const ViewCanvas& c = canvases_[i].canvas;
    done.clear();
    const Rect own{c.screenX, c.screenY, c.screenX + c.target.width, c.screenY + c.target.height};
    for (size_t j = 0; j < i; ++j) {
      const ViewCanvas& e = canvases_[j].canvas;
      const Rect earlier{e.screenX, e.screenY, e.screenX + e.target.width,
                         e.screenY + e.target.height};
      const Rect overlap = own.Intersect(earlier);
      if (!overlap.empty()) done.push_back(overlap.Offset(-c.screenX, -c.screenY));
    }
    lightPass_.Apply(c.target, buffer_.format(), c.originX, c.originY, lightLevel_, spots_, done);
  }
}

}  // namespace kv::render
