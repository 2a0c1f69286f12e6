/*
 * Window for a container. The constructor links the container and the window to each other and
 * builds frame 0, the full picture; a backpack also gets frame 1, its minimized picture. Render
 * only marks the picture stale, so Paint runs once before the next draw or hit test. Presses go
 * through ClickTiming: a pending click becomes a look or a target in OnMouseIdle, a second press
 * becomes a use in OnLeftUp, and a move while held becomes a lift. Lifts, drops and uses all go
 * through ItemHands.
 */
#include "gumps/container_gump.h"

#include <algorithm>
#include <cstdlib>

#include "data/tile_flags.h"
#include "gumps/gump_manager.h"
#include "gumps/item_blit.h"
#include "gumps/item_tables.h"
#include "world/item_objects.h"

namespace kv::gumps {
namespace {

constexpr int kBoardGumpA = 0x91A;
constexpr int kBoardGumpB = 0x92E;
constexpr int kBoardExtraHeight = 20;
// A board piece of graphic g is drawn as gump g - this.
constexpr int kBoardPieceOffset = 0x2C69;
constexpr int kCorpseOverlayX = 45;
constexpr int kCorpseOverlayY = 30;
// The flies switch after 5 to 14 ticks.
constexpr uint32_t kCorpseBoundSpread = 10;
constexpr int kCorpseBoundMin = 5;
constexpr uint8_t kLayerHair = 11;
constexpr uint8_t kLayerBeard = 16;
constexpr uint16_t kHueLimit = 60000;
constexpr uint16_t kNoPlace = 0xFFFF;
constexpr int kDoubledOffset = 5;

using Contents = decltype(world::ContainerObject::contents);

world::ItemObject& AsItem(world::GameObject& object) {
  return static_cast<world::ItemObject&>(object);
}

// The hue number an item is drawn with in a container.
uint16_t ItemHue(uint16_t hue) {
  // Hue 0 stays 0 and hues up to 60000 are kept; any higher hue, such as 61000, is drawn as 2.
  if (hue == 0) return 0;
  return hue <= kHueLimit ? hue : uint16_t(2);
}

}  // namespace

CContainerGump::CContainerGump(const GumpContext& context, ItemHands& hands,
                               world::ContainerObject& container, int art, int x0, int y0)
    : context_(context),
      hands_(hands),
      container_(&container),
      art_(art),
      random_(container.serial) {
  x = x0;
  y = y0;
  minimizedX = x0;
  minimizedY = y0;
  owner = container.serial;
  pictureArtId = art;
  // The destructor and ForgetContainer clear this back link only while it still points at this
  // window.
  container.gump = this;
  const Bitmap* picture = context_.Art(art_);
  width = picture ? picture->width : 0;
  // Board art 0x91A gets 20 extra rows below its picture. Missing art gives a window of 0 width
  // and height.
  height = (picture ? picture->height : 0) + (art_ == kBoardGumpA ? kBoardExtraHeight : 0);
  frames.emplace_back(width, height);
  if (art_ == kBackpackArt) MakeMinimizedView();
  Paint();
}

CContainerGump::~CContainerGump() {
  if (container_ && container_->gump == this) container_->gump = nullptr;
}

bool CContainerGump::board() const { return art_ == kBoardGumpA || art_ == kBoardGumpB; }

void CContainerGump::MakeMinimizedView() {
  const Bitmap* pack = container_ ? context_.ItemPicture(int(container_->GetArtId())) : nullptr;
  if (!pack) return;
  minimizedWidth = pack->width;
  minimizedHeight = pack->height;
  frames.emplace_back(pack->width, pack->height);
  BlitPicture(frames[1], *pack, 0, 0, context_.hues, BlitStyle{container_->hue});
}

void CContainerGump::OnMinimizedChanged() {
  // Frame 1 is shown only when the window is minimized and that frame exists, so a window that is
  // not a backpack always shows frame 0.
  currentFrame = minimized && frames.size() > 1 ? 1 : 0;
  hoverItem_ = pressedItem_ = 0;
  PictureChanged();
}

void CContainerGump::PlaySound(bool opening) {
  // Sounds play only when settings exist and turn them on. A sound id of 0 means the art has no
  // sound.
  if (!context_.settings || !context_.settings->chestOpening) return;
  const ContainerSounds sounds = ContainerSoundsOf(art_);
  const uint16_t id = opening ? sounds.open : sounds.close;
  if (id != 0) hands_.PlaySound(id);
}

void CContainerGump::OnAttached() { PlaySound(true); }

void CContainerGump::OnClosing() {
  // A container going away has let go of its window already: nothing left to forget.
  if (!container_) return;
  // The reference is taken before ForgetContainer sets container_ to null, so ContainerClosed
  // still gets the container.
  world::ContainerObject& container = *container_;
  ForgetContainer();
  PlaySound(false);
  hands_.ContainerClosed(container);
}

void CContainerGump::Update() {
  if (art_ != kCorpseArt || !container_) return;
  // Each call counts one tick. When the count reaches the bound, the flies' frame flips between 0
  // and 1 and a new random bound is drawn.
  if (++animCounter_ < animBound_) return;
  animCounter_ = 0;
  animBound_ = int(random_.Below(kCorpseBoundSpread)) + kCorpseBoundMin;
  animFrame_ ^= 1;
  if (!minimized) Render();
}

const Bitmap* CContainerGump::PictureOf(const world::ItemObject& item) const {
  if (board()) return context_.Art(int(item.graphic) - kBoardPieceOffset);
  return context_.ItemPicture(int(item.GetArtId()));
}

void CContainerGump::ForgetContainer() {
  // What it showed stays on the window.
  if (pictureStale_) Paint();
  if (container_ && container_->gump == this) container_->gump = nullptr;
  container_ = nullptr;
  hoverItem_ = pressedItem_ = 0;
}

void CContainerGump::Render() {
  // This only marks the picture stale and asks for a redraw. Paint waits until UpdatePicture or
  // HitTest runs.
  pictureStale_ = true;
  PictureChanged();
  Invalidate();
}

void CContainerGump::UpdatePicture() {
  if (pictureStale_) Paint();
}

bool CContainerGump::HitTest(int px, int py) const {
  // A press can come between a change and the next draw: it hits what is there now.
  if (pictureStale_) const_cast<CContainerGump*>(this)->Paint();
  return CGump::HitTest(px, py);
}

void CContainerGump::Paint() {
  pictureStale_ = false;
  Bitmap& frame = frames[0];
  frame.Clear();
  if (const Bitmap* picture = context_.Art(art_)) BlitPicture(frame, *picture, 0, 0, nullptr, {});
  if (art_ == kCorpseArt) {
    if (const Bitmap* flies = context_.Art(kCorpseOverlayArt + animFrame_)) {
      BlitPicture(frame, *flies, kCorpseOverlayX, kCorpseOverlayY, nullptr, {});
    }
  }
  if (container_) {
    // Items are drawn from tail to head, so the head ends up on top. ItemAt walks from the head,
    // so the first hit it finds is the topmost item.
    for (world::GameObject* o = container_->contents.tail(); o; o = Contents::Prev(o)) {
      world::ItemObject& item = AsItem(*o);
      const uint8_t layer = hands_.LayerOf(uint16_t(item.graphic + item.increment));
      const bool wearable = (item.GetTileFlags() & data::tile_flags::kWearable) != 0;
      // A wearable item on the hair or beard layer is never drawn here, and ItemAt never hits it.
      if (wearable && (layer == kLayerHair || layer == kLayerBeard)) continue;
      const Bitmap* picture = PictureOf(item);
      if (!picture) continue;
      BlitStyle style;
      style.hue = item.serial == hoverItem_ ? uint16_t(kHoverHue + 1) : ItemHue(item.hue);
      BlitPicture(frame, *picture, item.x, item.y, context_.hues, style);
      // An item that draws doubled gets a second copy 5 pixels right and 5 pixels down, and ItemAt
      // hits that copy too.
      if (item.DrawsDoubled()) {
        BlitPicture(frame, *picture, item.x + kDoubledOffset, item.y + kDoubledOffset,
                    context_.hues, style);
      }
    }
  }
  PictureChanged();
}

world::ItemObject* CContainerGump::ItemAt(int px, int py) const {
  if (!container_ || minimized || px < 0 || py < 0 || px >= width || py >= height) return nullptr;
  for (world::GameObject* o = container_->contents.head(); o; o = Contents::Next(o)) {
    world::ItemObject& item = AsItem(*o);
    const uint8_t layer = hands_.LayerOf(uint16_t(item.graphic + item.increment));
    const bool wearable = (item.GetTileFlags() & data::tile_flags::kWearable) != 0;
    if (wearable && (layer == kLayerHair || layer == kLayerBeard)) continue;
    const Bitmap* picture = PictureOf(item);
    if (PictureHit(picture, px - item.x, py - item.y)) return &item;
    if (item.DrawsDoubled() &&
        PictureHit(picture, px - item.x - kDoubledOffset, py - item.y - kDoubledOffset)) {
      return &item;
    }
  }
  return nullptr;
}

world::ItemObject* CContainerGump::FindContained(uint32_t serial) const {
  if (!container_ || serial == 0) return nullptr;
  for (world::GameObject* o = container_->contents.head(); o; o = Contents::Next(o)) {
    if (AsItem(*o).serial == serial) return &AsItem(*o);
  }
  return nullptr;
}

void CContainerGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  buttonHeld_ = true;
  // Without a clock every press has time 0, so any second press counts as a double click.
  clicks_.Press(context_.clock ? context_.clock->TickCount() : 0);
  pressX_ = px;
  pressY_ = py;
  world::ItemObject* item = ItemAt(px, py);
  pressedItem_ = item ? item->serial : 0;
  // A press counts as a press on the minimize knob only when it misses every item and the window
  // is a full-size backpack with a minimized frame.
  pressOnKnob_ = !item && !minimized && frames.size() > 1 && kMinimizeArea.Contains(px, py);
  downX_ = x;
  downY_ = y;
  if (!item) BeginDrag(px, py);
}

void CContainerGump::OnCapturedMove(int px, int py) {
  if (dragging) {
    DragTo(px, py);
    return;
  }
  // A lift needs the button still down, an item under the press and a first press; a second press
  // never lifts.
  if (!buttonHeld_ || pressedItem_ == 0 || clicks_.state != ClickTiming::kPending) return;
  // For a press at (10, 10), a move to (14, 14) does not lift, but a move to (15, 10) does.
  if (std::abs(px - pressX_) < kLiftDistance && std::abs(py - pressY_) < kLiftDistance) return;
  LiftPressed(px, py);
}

void CContainerGump::LiftPressed(int px, int py) {
  // The button and click state are reset so the coming release is neither a click nor a double
  // click. The item is found again by its serial because it may have left the container since the
  // press.
  buttonHeld_ = false;
  clicks_.state = ClickTiming::kIdle;
  world::ItemObject* item = FindContained(pressedItem_);
  pressedItem_ = 0;
  // Nothing is lifted by a ghost, while an item is already held, or from the other party's offer.
  if (!item || hands_.PlayerIsGhost() || hands_.Held()) return;
  if (tradeRole_ == TradeRole::kPartnersOffer) return;
  hands_.Lift(*item, LocalToScreenX(px), LocalToScreenY(py));
}

void CContainerGump::OnMouseIdle() {
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  if (!clicks_.TakeExpired(now)) return;
  // A press held past the double-click time lifts its item at the point where it was pressed,
  // unless the window is being dragged.
  if (buttonHeld_) {
    if (pressedItem_ != 0 && !dragging) LiftPressed(pressX_, pressY_);
    return;
  }
  world::ItemObject* item = FindContained(pressedItem_);
  if (!item) return;
  // A single click that has been released targets the item during targeting and looks at it
  // otherwise. When no item was pressed, nothing happens.
  if (hands_.Targeting()) {
    hands_.Target(*item);
  } else {
    hands_.Look(item->serial);
  }
}

void CContainerGump::OnLeftUp(int px, int py) {
  buttonHeld_ = false;
  // This is worked out before EndDrag, so a window that moved since the press is not minimized by
  // the release.
  const bool moved = x != downX_ || y != downY_;
  if (dragging) EndDrag();
  // A double click is ignored during targeting. On a minimized window it restores the window;
  // otherwise it uses the pressed item, if that item is still inside and the player is not a
  // ghost.
  if (clicks_.TakeDouble() && !hands_.Targeting()) {
    if (minimized) {
      Restore();
    } else if (!hands_.PlayerIsGhost() && FindContained(pressedItem_)) {
      hands_.Use(pressedItem_);
    }
  } else if (pressOnKnob_ && !moved && kMinimizeArea.Contains(px, py)) {
    // The click state is cleared so that a quick press after minimizing is not taken as the second
    // half of a double click, which would restore the window.
    clicks_.state = ClickTiming::kIdle;
    Minimize();
  }
  pressOnKnob_ = false;
  ReleaseCapture();
}

void CContainerGump::OnRightUp(int px, int py) {
  ReleaseCapture();
  // A window nested in another passes the right click to its parent in the parent's coordinates.
  // Only a top-level window closes.
  if (parent()) {
    parent()->OnRightUp(px + x, py + y);
    return;
  }
  Close();
}

void CContainerGump::OnMouseOver(int px, int py) {
  world::ItemObject* item = ItemAt(px, py);
  const uint32_t hover = item ? item->serial : 0;
  if (hover == hoverItem_) return;
  hoverItem_ = hover;
  Render();
}

void CContainerGump::OnMouseLeave() {
  if (hoverItem_ == 0) return;
  hoverItem_ = 0;
  Render();
}

bool CContainerGump::DropHere(int px, int py, int w, int h) {
  BringToFront(true);
  const HeldItem* held = hands_.Held();
  // The drop is refused when nothing is held, the container is gone, or this window is the other
  // party's offer.
  if (!held || !container_ || tradeRole_ == TradeRole::kPartnersOffer) return false;
  if (world::ItemObject* under = ItemAt(px, py)) {
    // A container item under the point takes the held item only if its own item area is at least w
    // x h. The item is then dropped into it with kNoPlace coordinates.
    if (under->CanContain()) {
      const Rect area = ItemAreaOf(ContainerGumpOf(under->graphic));
      if (area.width() < w || area.height() < h) return false;
      hands_.DropHeld(kNoPlace, kNoPlace, 0, under->serial);
      return true;
    }
    const bool stackable = (under->GetTileFlags() & data::tile_flags::kStackable) &&
                           (held->tileFlags & data::tile_flags::kStackable);
    // Merging onto a stack needs both items to be stackable, with the same graphic and hue. The
    // held item then drops at the stack's own x, y and z.
    if (stackable && under->graphic == held->graphic && under->hue == held->hue) {
      hands_.DropHeld(uint16_t(under->x), uint16_t(under->y), int8_t(under->z), under->serial);
      return true;
    }
  }
  const Rect area = ItemAreaOf(art_);
  // Otherwise the item is centred on the point and moved inside the area, right and bottom edges
  // first, so the left and top edges win when the item is larger than the area. For example, with
  // area (20, 20)-(120, 100) and a 30 x 20 item let go at (115, 15), x goes from 100 to 90 and y
  // from 5 to 20, so it lands at (90, 20).
  int dropX = px - w / 2;
  int dropY = py - h / 2;
  if (dropX + w > area.right) dropX = area.right - w;
  if (dropY + h > area.bottom) dropY = area.bottom - h;
  dropX = std::max(dropX, area.left);
  dropY = std::max(dropY, area.top);
  hands_.DropHeld(uint16_t(dropX), uint16_t(dropY), 0, container_->serial);
  return true;
}

}  // namespace kv::gumps
