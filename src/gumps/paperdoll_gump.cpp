/*
 * Draws a mobile's paperdoll into its single frame and turns mouse input into lifts, looks,
 * targets, uses and drops through ItemHands and PaperdollCommands. Render rebuilds the whole frame
 * from the background, the name, the profile picture, the body and each layer in kLayerOrder. It
 * runs on construction, on SetName and on SetHighlight, and callers run it when the equipment
 * changes. LayerAt hit-tests the layers in reverse drawing order, so the picture drawn on top
 * wins. A press records its layer and point. Moving far enough, or the click wait running out
 * while the button is still held, lifts the item; a released single click looks or targets, and a
 * double click uses. After ForgetMobile, ItemOn gives null, so only the background and the name
 * are drawn.
 */
#include "gumps/paperdoll_gump.h"

#include <algorithm>
#include <cstdlib>

#include "data/tile_flags.h"
#include "gumps/bitmap_text.h"
#include "gumps/button_gump.h"
#include "gumps/gump_manager.h"
#include "gumps/item_blit.h"
#include "world/mobile_object.h"

namespace kv::gumps {
namespace {

constexpr int kProfileArt = 0x7D2;
constexpr int kProfileX = 27;
constexpr int kProfileY = 196;
// An equipment picture's art id is the base plus the item's gump number. For female bodies the
// female base is tried first.
constexpr int kEquipmentBase = 50000;
constexpr int kFemaleEquipmentBase = 60000;
// Gump numbers from this value up have no picture.
constexpr int kNoGumpFrom = 0xFFF6;
constexpr int kButtonX = 185;
constexpr int kNameX = 39;
constexpr int kNameWidth = 186;
constexpr int kNameFont = 1;
constexpr uint8_t kLayerHair = 11;
constexpr uint8_t kLayerBeard = 16;
constexpr uint8_t kLayerBackpack = 21;
constexpr uint8_t kLayerRobe = 22;
// While anything is worn on this layer, layers 3 and 4 are not drawn.
constexpr uint8_t kLayerShroud = 24;
// A robe with this graphic also hides the hair layer.
constexpr uint16_t kDeathShroud = 0x204E;
// A ghost may still use this one worn graphic.
constexpr uint16_t kGhostUsable = 0x33;

bool FemaleBody(uint16_t body) { return body == 0x191 || body == 0x193; }

// Any other body gives -1: no body is drawn, and only the backpack layer is.
int BodyArt(uint16_t body) {
  if (body == 400 || body == 0x192 || body == 0x3DB) return 12;
  if (FemaleBody(body)) return 13;
  return -1;
}

}  // namespace

CPaperdollGump::CPaperdollGump(const GumpContext& context, ItemHands& hands,
                               PaperdollCommands& commands, world::MobileObject& mobile,
                               bool isPlayer, std::string name, int x0, int y0)
    : context_(context),
      hands_(hands),
      commands_(commands),
      mobile_(&mobile),
      isPlayer_(isPlayer),
      name_(std::move(name)) {
  x = x0;
  y = y0;
  owner = mobile.serial;
  pictureArtId = kBackgroundArt;
  const Bitmap* background = context_.Art(kBackgroundArt);
  // The size comes from the background art, or 262 by 324 when that art is missing. frames[0] is
  // the frame Render draws into.
  width = background ? background->width : 262;
  height = background ? background->height : 324;
  frames.emplace_back(width, height);
  AddButtons();
  Render();
}

void CPaperdollGump::AddButtons() {
  // Each button shows art `up` normally, up+1 pressed and up+2 under the pointer.
  auto button = [&](int y0, int up, std::function<void()> act) {
    auto b = std::make_unique<CButtonGump>(
        context_, kButtonX, y0, CButtonGump::Mode::Push, 0, [act](CButtonGump&) { act(); }, up,
        up + 1);
    b->hoverArt = up + 2;
    return Add(std::move(b));
  };
  // The serial is captured by value, so the status button keeps asking about the same mobile after
  // ForgetMobile.
  const uint32_t serial = mobile_ ? mobile_->serial : 0;
  button(233, 0x7EB, [this, serial] { commands_.OpenStatus(serial); });
  // Paperdolls of other mobiles get only the status button.
  if (!isPlayer_) return;
  button(205, commands_.WarMode() ? 0x7E8 : 0x7E5, [this] { commands_.ToggleWarMode(); });
  button(124, 0x7DC, [this] { commands_.OpenJournal(); });
  button(151, 0x7DF, [this] { commands_.RequestSkills(); });
  CButtonGump* chat = button(179, 0x7E2, [this] { commands_.OpenChat(); });
  // Whether chat is available is read once, when the buttons are built.
  chat->disabled = !commands_.ChatAvailable();
  button(71, 0x7D6, [this] { commands_.OpenOptions(); });
  button(44, 0x7EF, [this] { commands_.RequestHelp(); });
  button(98, 0x7D9, [this] { commands_.AskLogOut(); });
}

void CPaperdollGump::ForgetMobile() {
  mobile_ = nullptr;
  // Both layer indices are reset so that no later step acts on a layer of a mobile that is gone.
  highlight_ = pressedLayer_ = -1;
}

void CPaperdollGump::SetName(std::string name) {
  name_ = std::move(name);
  Render();
}

world::ItemObject* CPaperdollGump::ItemOn(int layer) const {
  // Layer 0, out-of-range layers and -1 all give null, so callers may pass pressedLayer_ or
  // highlight_ unchecked.
  if (!mobile_ || layer <= 0 || layer >= world::kLayerCount) return nullptr;
  return mobile_->layers[size_t(layer)];
}

const Bitmap* CPaperdollGump::LayerPicture(uint16_t graphic) const {
  const int number = hands_.GumpNumberOf(graphic);
  if (number == 0 || number >= kNoGumpFrom) return nullptr;
  if (mobile_ && FemaleBody(mobile_->graphic)) {
    // When the female picture is missing, the shared picture is used instead.
    if (const Bitmap* female = context_.Art(kFemaleEquipmentBase + number)) return female;
  }
  const int id = kEquipmentBase + number;
  // Ids past 0xFFFF are refused: gump number 20000 gives 70000, which gives null.
  return id > 0xFFFF ? nullptr : context_.Art(id);
}

void CPaperdollGump::Render() {
  Bitmap& frame = frames[0];
  frame.Clear();
  if (const Bitmap* background = context_.Art(kBackgroundArt)) {
    BlitPicture(frame, *background, 0, 0, nullptr, {});
  }
  // The y value passed for the name is 274 for the player and 273 for any other mobile.
  DrawLineInto(context_, frame, Rect{kNameX, 250, kNameX + kNameWidth, 280}, kNameFont, kNameX,
               isPlayer_ ? 264 + 10 : 263 + 10, 0, name_);
  if (mobile_) {
    if (const Bitmap* profile = context_.Art(kProfileArt)) {
      BlitPicture(frame, *profile, kProfileX, kProfileY, nullptr, {});
    }
    const int bodyArt = BodyArt(mobile_->graphic);
    if (const Bitmap* body = bodyArt >= 0 ? context_.Art(bodyArt) : nullptr) {
      BlitPicture(frame, *body, kDollX, kDollY, context_.hues, BlitStyle{mobile_->hue});
    }
    const bool shrouded = ItemOn(kLayerShroud) != nullptr;
    const world::ItemObject* robe = ItemOn(kLayerRobe);
    for (uint8_t layer : kLayerOrder) {
      // Without a known body art, every layer except the backpack is skipped.
      if (bodyArt < 0 && layer != kLayerBackpack) continue;
      if (shrouded && (layer == 3 || layer == 4)) continue;
      if (robe && (layer == 13 || layer == 19)) continue;
      if (robe && robe->graphic == kDeathShroud && layer == kLayerHair) continue;
      const world::ItemObject* item = ItemOn(layer);
      // An empty highlighted layer, while something is held, shows the held item's picture there
      // as a preview.
      if (!item && layer == highlight_ && hands_.Held()) {
        const HeldItem& held = *hands_.Held();
        if (const Bitmap* preview = LayerPicture(held.graphic)) {
          BlitPicture(frame, *preview, kDollX, kDollY, context_.hues,
                      BlitStyle{held.hue, false, true});
        }
        continue;
      }
      if (!item) continue;
      // The picture comes from graphic plus increment; the sum wraps at 16 bits.
      const Bitmap* picture = LayerPicture(uint16_t(item->graphic + item->increment));
      if (!picture) continue;
      // Items whose tile flags carry kPartialHue are drawn with the partial-hue style.
      const bool partial = (item->GetTileFlags() & data::tile_flags::kPartialHue) != 0;
      BlitPicture(frame, *picture, kDollX, kDollY, context_.hues,
                  BlitStyle{item->hue, partial, false});
    }
  }
  PictureChanged();
  Invalidate();
}

int CPaperdollGump::LayerAt(int px, int py, bool includeBackpack) const {
  // Points left of or above the doll's origin, and any point while minimized or without a mobile,
  // hit nothing.
  if (minimized || !mobile_ || px <= kDollX - 1 || py <= kDollY - 1) return -1;
  // Walked backwards so that the layer drawn last, which is on top, is found first.
  for (auto it = kLayerOrder.rbegin(); it != kLayerOrder.rend(); ++it) {
    const uint8_t layer = *it;
    // Hair and beard are never hit, so clicks on them reach what is worn beneath.
    if (layer == kLayerHair || layer == kLayerBeard) continue;
    if (layer == kLayerBackpack && !includeBackpack) continue;
    const world::ItemObject* item = ItemOn(layer);
    if (!item) continue;
    const Bitmap* picture = LayerPicture(uint16_t(item->graphic + item->increment));
    if (PictureHit(picture, px - kDollX, py - kDollY)) return layer;
  }
  return -1;
}

int CPaperdollGump::FreeLayerFor(const HeldItem& held) const {
  if (!mobile_ || !(held.tileFlags & data::tile_flags::kWearable)) return -1;
  const int layer = hands_.LayerOf(held.graphic);
  // An item whose layer is already taken gets -1, as does a layer outside 1 to kLayerCount-1.
  if (layer <= 0 || layer >= world::kLayerCount || ItemOn(layer)) return -1;
  return layer;
}

void CPaperdollGump::SetHighlight(int layer) {
  if (layer == highlight_) return;
  highlight_ = layer;
  Render();
}

bool CPaperdollGump::DropHere(int px, int py) {
  const HeldItem* held = hands_.Held();
  if (!held || !mobile_) return false;
  const int layer = LayerAt(px, py, true);
  // A container worn under the point takes the item first. The backpack counts, because
  // includeBackpack is true.
  if (world::ItemObject* worn = ItemOn(layer); worn && worn->CanContain()) {
    hands_.DropHeld(0xFFFF, 0xFFFF, 0, worn->serial);
    return true;
  }
  const int free = FreeLayerFor(*held);
  // An item is worn only on the layer currently shown as its preview. If the highlight is -1, the
  // drop is refused.
  if (free < 0 || free != highlight_) return false;
  hands_.EquipHeld(uint8_t(free), mobile_->serial);
  highlight_ = -1;
  return true;
}

void CPaperdollGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  buttonHeld_ = true;
  // Without a clock the press is timed at tick 0.
  clicks_.Press(context_.clock ? context_.clock->TickCount() : 0);
  pressX_ = px;
  pressY_ = py;
  pressedLayer_ = LayerAt(px, py, true);
  // The profile picture counts only when no item lies under the point.
  pressedProfile_ = !ItemOn(pressedLayer_) && OnProfilePicture(px, py);
  // The window is dragged only when the press is not on a worn item, so that an item stays ready
  // to lift.
  if (pressedLayer_ < 0 || !ItemOn(pressedLayer_)) BeginDrag(px, py);
}

bool CPaperdollGump::OnProfilePicture(int px, int py) const {
  const Bitmap* profile = context_.Art(kProfileArt);
  if (!mobile_ || minimized || !profile) return false;
  return Rect{kProfileX, kProfileY, kProfileX + profile->width, kProfileY + profile->height}
      .Contains(px, py);
}

void CPaperdollGump::Lift(int px, int py) {
  buttonHeld_ = false;
  // The click state is reset so that the release which follows is not counted as a click.
  clicks_.state = ClickTiming::kIdle;
  world::ItemObject* item = ItemOn(pressedLayer_);
  pressedLayer_ = -1;
  // pressedLayer_ is already cleared, even when the lift is refused: for other mobiles, for a
  // ghost, or while an item is held.
  if (!item || !isPlayer_ || hands_.PlayerIsGhost() || hands_.Held()) return;
  hands_.Lift(*item, LocalToScreenX(px), LocalToScreenY(py));
}

void CPaperdollGump::OnCapturedMove(int px, int py) {
  if (dragging) {
    DragTo(px, py);
    return;
  }
  if (!buttonHeld_ || !ItemOn(pressedLayer_) || clicks_.state != ClickTiming::kPending) return;
  // A lift needs a move of kLiftDistance or more on either axis from the press point.
  if (std::abs(px - pressX_) < kLiftDistance && std::abs(py - pressY_) < kLiftDistance) return;
  Lift(px, py);
}

void CPaperdollGump::OnMouseIdle() {
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  // Runs once the single-click wait has run out.
  if (!clicks_.TakeExpired(now)) return;
  world::ItemObject* item = ItemOn(pressedLayer_);
  if (buttonHeld_) {
    if (item && !dragging) Lift(pressX_, pressY_);
    return;
  }
  if (!item) {
    if (pressedProfile_)
      commands_.ProfileBark(*this, kProfileX + context_.ArtWidth(kProfileArt) / 2, kProfileY);
    return;
  }
  if (hands_.Targeting()) {
    hands_.Target(*item);
  } else {
    hands_.Look(item->serial);
  }
}

void CPaperdollGump::OnLeftUp(int, int) {
  buttonHeld_ = false;
  if (dragging) EndDrag();
  // A double click does nothing while targeting.
  if (clicks_.TakeDouble() && !hands_.Targeting()) DoubleClicked();
  ReleaseCapture();
}

void CPaperdollGump::DoubleClicked() {
  if (minimized) {
    Restore();
  } else if (world::ItemObject* item = ItemOn(pressedLayer_)) {
    // A ghost may use only the kGhostUsable graphic; anything else reports DeadCannot.
    if (hands_.PlayerIsGhost() && item->graphic != kGhostUsable) {
      commands_.DeadCannot();
    } else {
      hands_.Use(item->serial);
    }
  } else if (pressedProfile_ && mobile_) {
    commands_.RequestProfile(mobile_->serial);
  }
}

void CPaperdollGump::OnRightUp(int, int) {
  // A right click releases the capture and closes the paperdoll.
  ReleaseCapture();
  Close();
}

}  // namespace kv::gumps
