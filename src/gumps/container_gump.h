#pragma once
// A container's window: the container's gump art with its items at the places the
// server gives, the item under the pointer highlighted. A click looks at an item, a
// double click uses it, pressing and moving 5 pixels lifts it, a right click closes the
// window; a held item let go over it lands at the point (kept inside the item area),
// inside a container item under the point, or onto a matching stack. A game board's
// pieces are gump pictures; a corpse has flies over it; the backpack minimizes to a
// small picture of itself. Opening and closing make the container's sounds.
#include <cstdint>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"
#include "world/movement/walk_seams.h"

namespace kv::world {
class ContainerObject;
class ItemObject;
}  // namespace kv::world

namespace kv::gumps {

class CContainerGump final : public CGump {
 public:
  // An offer of a trade window: the player's own takes drops; the other party's takes
  // none, and nothing is lifted from it.
  enum class TradeRole { kNone, kPlayersOffer, kPartnersOffer };

  // The item under the pointer is drawn in this hue.
  static constexpr uint16_t kHoverHue = 0x35;
  static constexpr int kBackpackArt = 0x3C;
  static constexpr int kCorpseArt = 9;
  // The two pictures of the flies over a corpse, at (45, 30).
  static constexpr int kCorpseOverlayArt = 0x0960;
  // The backpack's minimize knob, in the pack's own picture.
  static constexpr Rect kMinimizeArea{103, 161, 124, 181};

  CContainerGump(const GumpContext& context, ItemHands& hands, world::ContainerObject& container,
                 int art, int x, int y);
  ~CContainerGump() override;

  std::string_view name() const override { return "container gump"; }
  std::string_view kind() const override { return "CContainerGump"; }
  bool IsContainer() const override { return true; }
  bool AcceptsDrop() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnMouseOver(int x, int y) override;
  void OnMouseLeave() override;
  void OnCapturedMove(int x, int y) override;
  void OnMouseIdle() override;
  void OnAttached() override;
  void OnClosing() override;
  void OnMinimizedChanged() override;
  void Update() override;

  // The item at a local point, topmost first; null when none (or no container).
  world::ItemObject* ItemAt(int x, int y) const;
  // A held item of w x h let go at a local point; false when refused.
  bool DropHere(int x, int y, int w, int h);
  // The contents changed: the picture is made again before it is next drawn or hit.
  void Render();
  void UpdatePicture() override;
  bool HitTest(int x, int y) const override;
  // The container is going away: the window no longer reads it.
  void ForgetContainer();
  world::ContainerObject* container() const { return container_; }
  void SetTradeRole(TradeRole role) { tradeRole_ = role; }
  TradeRole tradeRole() const { return tradeRole_; }
  int art() const { return art_; }
  bool board() const;
  // The frame the flies show (0 or 1).
  int corpseFrame() const { return animFrame_; }

 private:
  world::ItemObject* FindContained(uint32_t serial) const;
  void LiftPressed(int x, int y);
  // An item's picture here: a gump piece on a board, else its item art.
  const Bitmap* PictureOf(const world::ItemObject& item) const;
  void MakeMinimizedView();
  void Paint();
  void PlaySound(bool opening);

  GumpContext context_;
  ItemHands& hands_;
  world::ContainerObject* container_;
  int art_;
  uint32_t hoverItem_ = 0;
  uint32_t pressedItem_ = 0;
  bool buttonHeld_ = false;
  ClickTiming clicks_;
  int pressX_ = 0, pressY_ = 0;
  TradeRole tradeRole_ = TradeRole::kNone;
  // A burst of changes (a container's contents arriving item by item, the pointer
  // crossing items) paints once.
  bool pictureStale_ = false;
  bool pressOnKnob_ = false;
  // The window's place at the last press: a knob press that moved it is a drag.
  int downX_ = 0, downY_ = 0;
  // The corpse's flies: ticks since the last switch, the tick count of the next one.
  int animCounter_ = 0;
  int animBound_ = 5;
  int animFrame_ = 0;
  world::movement::SplitMixRandom random_;
};

}  // namespace kv::gumps
