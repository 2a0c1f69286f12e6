#pragma once
// A container's window: the container's gump art with its items at the places the
// server gives, the item under the pointer highlighted. A click looks at an item, a
// double click uses it, pressing and moving 5 pixels lifts it, a right click closes the
// window; a held item let go over it lands at the point (kept inside the item area),
// inside a container item under the point, or onto a matching stack.
#include <cstdint>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"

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

  // The item at a local point, topmost first; null when none (or no container).
  world::ItemObject* ItemAt(int x, int y) const;
  // A held item of w x h let go at a local point; false when refused.
  bool DropHere(int x, int y, int w, int h);
  // The contents changed: the picture is made again.
  void Render();
  // The container is going away: the window no longer reads it.
  void ForgetContainer();
  world::ContainerObject* container() const { return container_; }
  void SetTradeRole(TradeRole role) { tradeRole_ = role; }
  TradeRole tradeRole() const { return tradeRole_; }
  int art() const { return art_; }

 private:
  world::ItemObject* FindContained(uint32_t serial) const;
  void LiftPressed(int x, int y);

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
};

}  // namespace kv::gumps
