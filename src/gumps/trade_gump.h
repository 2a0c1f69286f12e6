#pragma once
// The secure trade between the player and another character: the player's offer and
// the other party's, side by side, each with its acceptance box and its name. Items go
// into and out of the player's offer by drag and drop. A click on the player's box asks
// the server to accept (or withdraw), and the boxes show only what the server answers;
// a right click asks it to cancel. The window closes when the server ends the trade.
#include <cstdint>
#include <string>

#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"
#include "gumps/shop_requests.h"

namespace kv::gumps {

class CContainerGump;
class CToggleControlGump;

class CTradeGump final : public CGump {
 public:
  static constexpr int kArt = 0x866;
  // Each offer shows its container on this slip, whatever the container's own graphic.
  static constexpr int kOfferArt = 0x52;
  static constexpr int kBoxClear = 0x867;
  static constexpr int kBoxClearHover = 0x868;
  static constexpr int kBoxTicked = 0x869;
  static constexpr int kBoxTickedHover = 0x86A;
  static constexpr int kPlayersOfferX = 46, kPlayersOfferY = 88;
  static constexpr int kPartnersOfferX = 192, kPartnersOfferY = 71;
  static constexpr int kPlayersBoxX = 52, kPlayersBoxY = 29;
  static constexpr int kPartnersBoxX = 266, kPartnersBoxY = 160;
  static constexpr uint8_t kActionCancel = 1;
  static constexpr uint8_t kActionAccept = 2;

  CTradeGump(const GumpContext& context, ItemHands& hands, ShopRequests& requests, uint32_t partner,
             uint32_t playersContainer, uint32_t partnersContainer, std::string partnerName, int x,
             int y);
  ~CTradeGump() override;

  std::string_view name() const override { return "trade gump"; }
  std::string_view kind() const override { return "CTradeGump"; }
  std::string title() const override { return partnerName_; }
  bool ClosesWithAll() const override { return false; }

  void OnLeftDown(int x, int y) override { BeginDrag(x, y); }
  void OnLeftUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnChildCommand(CGump& child) override;

  // The server's word on both acceptance boxes.
  void SetAccepted(bool players, bool partners);
  // The container is going away: its offer no longer reads it.
  void ForgetContainer(uint32_t serial);

  uint32_t partner() const { return owner; }
  uint32_t playersContainer() const { return playersContainer_; }
  uint32_t partnersContainer() const { return partnersContainer_; }
  CToggleControlGump* playersBox() const { return playersBox_; }
  CToggleControlGump* partnersBox() const { return partnersBox_; }
  CContainerGump* playersOffer() const { return playersOffer_; }
  CContainerGump* partnersOffer() const { return partnersOffer_; }

 private:
  void Render();
  CContainerGump* AddOffer(uint32_t serial, int x, int y, bool players);

  GumpContext context_;
  ItemHands& hands_;
  ShopRequests& requests_;
  std::string partnerName_;
  uint32_t playersContainer_;
  uint32_t partnersContainer_;
  CContainerGump* playersOffer_ = nullptr;
  CContainerGump* partnersOffer_ = nullptr;
  CToggleControlGump* playersBox_ = nullptr;
  CToggleControlGump* partnersBox_ = nullptr;
};

}  // namespace kv::gumps
