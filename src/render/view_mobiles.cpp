// Mobiles: the pose (action, frame, anchor), the shadow, the mount, the body and the
// worn layers, the hue rules, tall bodies cut into bands, and the hit test.
#include <algorithm>

#include "data/anim_action.h"
#include "data/tile_flags.h"
#include "render/frame_draw.h"
#include "render/view_geometry.h"
#include "render/view_tables.h"
#include "render/world_view.h"
#include "world/world_manager.h"

namespace kv::render {

namespace flags = data::tile_flags;

namespace {

// A status bit. A mobile carrying it is drawn only when the player has the see-hidden body, and
// then in the ghost hue; otherwise MobileHue returns no hue.
constexpr uint8_t kHiddenStatus = 0x80;
constexpr int kFirstWornAnim = 400;
constexpr int kLastWornAnim = 999;
// Height in pixel rows of each band that CollectBands cuts from the part of a small body below its
// anchor.
constexpr int kBandRows = kCellSize;

bool IsWornAnim(int animId) { return animId >= kFirstWornAnim && animId <= kLastWornAnim; }

// Packs what ChooseAction needs. Direction is masked to 0..7, and the mobile counts as moving
// while move frames remain. It is mounted when the mount layer holds an item, and war stance never
// applies to the ghost bodies. The animation ids of layers 1 and 2 and whether layer 2 is a light
// source are added too.
data::AnimSubject SubjectOf(const world::MobileObject& m) {
  data::AnimSubject s;
  s.body = m.graphic;
  s.direction = m.direction & 7;
  s.moving = m.framesLeft > 0;
  s.running = m.running != 0;
  s.mounted = m.layers[kMountLayer] != nullptr;
  s.warStance = m.warMode != 0 && !IsGhostBody(m.graphic);
  if (const world::ItemObject* item = m.layers[1]) s.layer1AnimId = item->GetAnimId();
  if (const world::ItemObject* item = m.layers[2]) {
    s.layer2AnimId = item->GetAnimId();
    s.layer2LightSource = (item->GetTileFlags() & flags::kLightSource) != 0;
  }
  return s;
}

bool WearsShroud(const world::MobileObject& m) {
  return std::any_of(m.layers.begin(), m.layers.end(), [](const world::ItemObject* item) {
    return item && item->graphic == kShroudGraphic;
  });
}

// Reads the tile quality of the item's graphic plus its increment as the item's layer; the item is
// hidden when that layer is one of kShroudHiddenLayers.
bool ShroudHides(const world::ItemObject& item, const data::TileData& tiles) {
  const uint8_t layer = tiles.Static(uint32_t(item.graphic + item.increment)).quality;
  return layer == kShroudHiddenLayers[0] || layer == kShroudHiddenLayers[1];
}

// The flattened shadow: a run of row offset dy lands on row dy / 2, moved by -dy / 2.
Rect ShadowRect(const Rect& frame, data::Point anchor) {
  if (frame.empty()) return {};
  // For example, anchor.y 100 and frame rows 60..109 give minDy -40 and maxDy 9. The shadow then
  // spans rows 80..104 and reaches 4 pixels further left and 20 further right than the frame.
  const int minDy = frame.top - anchor.y;
  const int maxDy = frame.bottom - 1 - anchor.y;
  return {frame.left + std::min(0, -maxDy / 2), anchor.y + minDy / 2,
          frame.right + std::max(0, -minDy / 2), anchor.y + maxDy / 2 + 1};
}

// One FNV-1a-style step that folds a whole 64-bit value in at once rather than byte by byte.
void Mix(uint64_t& h, int64_t v) { h = (h ^ uint64_t(v)) * 0x100000001B3ull; }

}  // namespace

MobilePose WorldView::PoseOf(const world::MobileObject& m) {
  MobilePose pose;
  pose.direction = m.direction & 7;
  // While frames of a move remain, the anchor uses drawZ; otherwise it uses the resting z.
  const int z = m.framesLeft > 0 ? m.drawZ : m.z;
  pose.anchor = MobileAnchor(m.column, m.row, z, m.pixelX, m.pixelY);
  // A negative override means none, and ChooseAction then picks the action itself.
  const int override = m.GetActionOverride();
  const data::AnimChoice choice =
      data::ChooseAction(SubjectOf(m), uint32_t(m.animFrame),
                         override >= 0 ? std::optional<int>(override) : std::nullopt, m.animFrame);
  pose.body = choice.entry;
  pose.action = choice.action;
  pose.frame = choice.frame;
  // The mount gets its own choice from its animation id, sharing the rider's direction, movement
  // and animFrame but never the override.
  if (const world::ItemObject* mount = m.layers[kMountLayer]) {
    data::AnimSubject ridden;
    ridden.body = mount->GetAnimId();
    ridden.direction = pose.direction;
    ridden.moving = m.framesLeft > 0;
    ridden.running = m.running != 0;
    const data::AnimChoice mountChoice =
        data::ChooseAction(ridden, uint32_t(m.animFrame), std::nullopt, 0);
    pose.mount = mountChoice.entry;
    pose.mountFrame = mountChoice.frame;
  }
  return pose;
}

// The union of every picture the mobile draws: the body, its shadow when the body casts one, and
// the mount with its shadow. For bodies from 400 it also adds the worn layers in the pose's
// action, direction and frame. A layer with no entry or frame adds nothing.
Rect WorldView::FramesRect(const world::MobileObject& m, const MobilePose& pose) {
  const data::AnimFrame* body =
      pose.body ? art_.Frame(pose.body->entry, uint32_t(pose.frame)) : nullptr;
  const bool mirrored = pose.body && pose.body->mirrored;
  Rect rect = data::FrameRect(body, pose.anchor, mirrored);
  if (body && CastsShadow(m.graphic)) rect = rect.Union(ShadowRect(rect, pose.anchor));
  if (pose.mount) {
    if (const data::AnimFrame* mount = art_.Frame(pose.mount->entry, uint32_t(pose.mountFrame))) {
      const Rect mountRect = data::FrameRect(mount, pose.anchor, pose.mount->mirrored);
      rect = rect.Union(mountRect).Union(ShadowRect(mountRect, pose.anchor));
    }
  }
  if (m.graphic < kFirstHumanBody) return rect;
  for (int layer = 1; layer < world::kLayerCount; ++layer) {
    const world::ItemObject* item = m.layers[size_t(layer)];
    if (!item || layer == kBackpackLayer || !IsWornAnim(item->GetAnimId())) continue;
    const auto entry = data::AnimEntryFor(item->GetAnimId(), pose.action, pose.direction);
    if (!entry) continue;
    if (const data::AnimFrame* frame = art_.Frame(entry->entry, uint32_t(pose.frame))) {
      rect = rect.Union(data::FrameRect(frame, pose.anchor, entry->mirrored));
    }
  }
  return rect;
}

Rect WorldView::Bounds(const world::MobileObject& m) {
  if (m.graphic >= kFirstUndrawnBody) return {};
  return FramesRect(m, PoseOf(m));
}

// Returns no hue when the mobile must not be drawn at all. A ghost player sees everything in the
// ghost hue. The notoriety hue then wins for the last target, or for the mobile under the mouse
// while in war or highlight mode. Serial 0 never matches either.
std::optional<uint16_t> WorldView::MobileHue(const world::MobileObject& m) const {
  const world::PlayerObject& player = world_.player();
  uint16_t hue = m.hue;
  if (m.statusFlags & kHiddenStatus) {
    if (player.graphic != kSeeHiddenBody) return std::nullopt;
    hue = kGhostHue;
  }
  if (PlayerIsGhost()) hue = kGhostHue;
  const bool underMouse = m.serial != 0 && m.serial == options_.mouseOverSerial &&
                          (player.warMode != 0 || options_.highlightMode);
  const bool lastTarget = m.serial != 0 && m.serial == options_.lastTargetSerial;
  if (underMouse || lastTarget) hue = NotorietyHue(m.notoriety);
  return hue;
}

void WorldView::Draw(const world::MobileObject& m) {
  if (m.graphic >= kFirstUndrawnBody) return;
  const std::optional<uint16_t> hue = MobileHue(m);
  if (!hue) return;
  const MobilePose pose = PoseOf(m);
  // The clip is in canvas coordinates, so the anchor is shifted by the canvas origin before it
  // cuts the bottom.
  Rect clip = canvas_.clip;
  // What hangs below the anchor is drawn by the bands in the cells in front.
  if (m.graphic < kFirstHumanBody)
    clip.bottom = std::min(clip.bottom, pose.anchor.y - canvas_.originY);
  DrawMobileFrames(m, pose, *hue, clip);
}

// Later pictures cover earlier ones. The order is body shadow, mount shadow, mount, body, then the
// worn layers in the direction's layer order. The anchor is first moved into canvas coordinates.
void WorldView::DrawMobileFrames(const world::MobileObject& m, const MobilePose& pose, uint16_t hue,
                                 const Rect& clip) {
  if (clip.empty()) return;
  const data::Point anchor{pose.anchor.x - canvas_.originX, pose.anchor.y - canvas_.originY};
  const PixelFormat format = buffer_.format();
  // A ghost player sees the mount and every worn item in the ghost hue; the body's hue already
  // arrives ghosted from MobileHue.
  const bool ghost = PlayerIsGhost();
  const AnimImage* bodyImage = pose.body ? art_.Animation(pose.body->entry) : nullptr;
  const data::AnimFrame* body = bodyImage ? bodyImage->Frame(uint32_t(pose.frame)) : nullptr;
  if (body && CastsShadow(m.graphic))
    DrawFrameShadow(*body, canvas_.target, clip, anchor, pose.body->mirrored, format);
  if (pose.mount) {
    const AnimImage* image = art_.Animation(pose.mount->entry);
    const data::AnimFrame* frame = image ? image->Frame(uint32_t(pose.mountFrame)) : nullptr;
    if (frame) {
      // PoseOf sets pose.mount only when the mount layer holds an item, so the layer is read here
      // without a check.
      const uint16_t mountHue = ghost ? kGhostHue : m.layers[kMountLayer]->hue;
      DrawFrameShadow(*frame, canvas_.target, clip, anchor, pose.mount->mirrored, format);
      DrawFrame(image->entry(), *frame, canvas_.target, clip, anchor, pose.mount->mirrored,
                FrameSpan(mountHue, hues_, format));
    }
  }
  if (body) {
    DrawFrame(bodyImage->entry(), *body, canvas_.target, clip, anchor, pose.body->mirrored,
              FrameSpan(hue, hues_, format));
  }
  if (m.graphic < kFirstHumanBody) return;
  const bool shroud = WearsShroud(m);
  for (uint8_t layer : LayerOrderFor(pose.direction)) {
    const world::ItemObject* item = m.layers[layer];
    if (!item || layer == kBackpackLayer || !IsWornAnim(item->GetAnimId())) continue;
    if (shroud && ShroudHides(*item, world_.tiles())) continue;
    const auto entry = data::AnimEntryFor(item->GetAnimId(), pose.action, pose.direction);
    const AnimImage* image = entry ? art_.Animation(entry->entry) : nullptr;
    const data::AnimFrame* frame = image ? image->Frame(uint32_t(pose.frame)) : nullptr;
    if (!frame) continue;
    uint16_t itemHue = item->hue;
    // The partial-hue bit is set before the ghost check, which then replaces the whole hue.
    if (item->GetTileFlags() & flags::kPartialHue) itemHue |= data::kPartialHueBit;
    if (ghost) itemHue = kGhostHue;
    DrawFrame(image->entry(), *frame, canvas_.target, clip, anchor, entry->mirrored,
              FrameSpan(itemHue, hues_, format));
  }
}

// True when the point falls on an opaque pixel of the body, the mount or a drawn worn layer, each
// tested in the same pose that Draw uses.
bool WorldView::MobileHit(const world::MobileObject& m, int worldX, int worldY) {
  const MobilePose pose = PoseOf(m);
  auto hit = [&](const std::optional<data::AnimEntryRef>& entry, int frameNumber) {
    if (!entry) return false;
    const data::AnimFrame* frame = art_.Frame(entry->entry, uint32_t(frameNumber));
    return frame && data::FrameHit(*frame, pose.anchor, entry->mirrored, worldX, worldY);
  };
  if (hit(pose.body, pose.frame) || hit(pose.mount, pose.mountFrame)) return true;
  if (m.graphic < kFirstHumanBody) return false;
  for (uint8_t layer : LayerOrderFor(pose.direction)) {
    const world::ItemObject* item = m.layers[layer];
    if (!item || layer == kBackpackLayer || !IsWornAnim(item->GetAnimId())) continue;
    if (hit(data::AnimEntryFor(item->GetAnimId(), pose.action, pose.direction), pose.frame))
      return true;
  }
  return false;
}

// Small bodies are clipped at their anchor when drawn. The part below is cut into bands that are
// drawn with the cells in front. Only the bandStart_ slots used last time are reset.
void WorldView::CollectBands() {
  for (const Band& band : bands_) bandStart_[size_t(band.slot)] = -1;
  bands_.clear();
  if (!world_.hasPlayer()) return;
  world_.lists().mobiles.ForEach([this](world::MobileObject* m) {
    if (!m->placed || m->graphic >= kFirstHumanBody || m->IsHiddenFromView()) return;
    const int anchorY = PoseOf(*m).anchor.y;
    const int below = m->bounds.bottom - anchorY;
    // Bit 0 of cellShift moves the mobile's cell one step in x, and bit 1 moves it one step in y.
    const int cellX = m->x + (m->cellShift & 1);
    const int cellY = m->y + ((m->cellShift >> 1) & 1);
    // Band k starts at row anchorY + kBandRows * (k - 1) and goes to the cell k steps along both
    // axes; a part 2.5 band heights tall gives k = 1, 2, 3.
    for (int k = 1; kBandRows * (k - 1) < below; ++k) {
      bands_.push_back({world::CellGrid::SlotOf(cellX + k, cellY + k), m->sortZ, m,
                        anchorY + kBandRows * (k - 1)});
    }
  });
  // Sorted by slot, then by sortZ; the stable sort keeps list order for equal keys.
  std::stable_sort(bands_.begin(), bands_.end(), [](const Band& a, const Band& b) {
    return a.slot != b.slot ? a.slot < b.slot : a.key < b.key;
  });
  // Walking backwards leaves each slot's entry at the index of its first band.
  for (size_t i = bands_.size(); i-- > 0;) bandStart_[size_t(bands_[i].slot)] = int16_t(i);
}

// Draws the bands of one slot whose key is below beforeKey, starting at *next and advancing it. A
// caller that keeps the cursor across calls therefore draws each band once. A band whose mobile
// gets no hue is still consumed.
void WorldView::DrawBands(int slot, int beforeKey, size_t* next) {
  while (*next < bands_.size() && bands_[*next].slot == slot && bands_[*next].key < beforeKey) {
    const Band& band = bands_[(*next)++];
    const world::MobileObject& m = *band.mobile;
    const Rect rows = Rect{m.bounds.left, band.top, m.bounds.right, band.top + kBandRows};
    const std::optional<uint16_t> hue = MobileHue(m);
    if (!hue) continue;
    const MobilePose pose = PoseOf(m);
    // DrawMobileFrames reads canvas_, so canvas_ is set to each piece the band touches and is left
    // at the last one.
    for (const PieceCanvas& c : canvases_) {
      if (!rows.Intersects(c.world)) continue;
      canvas_ = c.canvas;
      DrawMobileFrames(m, pose, *hue, canvas_.clip.Intersect(ToCanvas(rows)));
    }
  }
}

// A hash of what changes the mobile's pixels: pose, body, hue (0xFFFF when not drawn) and status
// flags. Each layer adds its graphic << 16 | hue, or -1 when empty.
uint64_t WorldView::LookOf(const world::MobileObject& m) {
  const MobilePose pose = PoseOf(m);
  uint64_t h = 0xCBF29CE484222325ull;
  for (int64_t v :
       {int64_t(pose.anchor.x), int64_t(pose.anchor.y), int64_t(pose.action), int64_t(pose.frame),
        int64_t(pose.direction), int64_t(pose.body ? pose.body->entry : -1),
        int64_t(pose.mount ? pose.mount->entry : -1), int64_t(pose.mountFrame), int64_t(m.graphic),
        int64_t(MobileHue(m).value_or(0xFFFF)), int64_t(m.statusFlags)}) {
    Mix(h, v);
  }
  for (const world::ItemObject* item : m.layers) {
    Mix(h, item ? (int64_t(item->graphic) << 16 | item->hue) : -1);
  }
  return h;
}

// Keeps one look per mobile, and an unplaced mobile loses its entry. A new or changed look
// repaints the old bounds and the new ones, then stores the new bounds.
void WorldView::RefreshMobiles() {
  world_.lists().mobiles.ForEach([this](world::MobileObject* m) {
    if (!m->placed) {
      mobileLooks_.erase(m);
      return;
    }
    const uint64_t look = LookOf(*m);
    auto [it, inserted] = mobileLooks_.try_emplace(m, look);
    if (!inserted && it->second == look) return;
    it->second = look;
    const Rect now = Bounds(*m);
    MarkDirty(m->bounds);
    m->bounds = now;
    MarkDirty(now);
  });
}

}  // namespace kv::render
