#pragma once
// The trade windows the world asks for: opened by the server with the two trade
// containers and the other party, their acceptance boxes set by it, closed by it. They
// are found by their kind and their containers; nothing on the mobile points at them.
#include <cstdint>

#include "gumps/gump_manager.h"
#include "gumps/item_hands.h"
#include "gumps/shop_requests.h"
#include "world/events/event_records.h"

namespace kv::world {
class ItemObject;
}

namespace kv::gumps {

class CTradeGump;

class TradeGumps {
 public:
  static constexpr uint8_t kOpen = 0;
  static constexpr uint8_t kClose = 1;
  static constexpr uint8_t kAcceptance = 2;

  TradeGumps(GumpManager& manager, ShopRequests& requests)
      : manager_(manager), requests_(requests) {}

  // Without hands no trade window opens.
  void SetHands(ItemHands* hands) { hands_ = hands; }

  void Changed(const world::TradeAction& action);
  // A trade container is going away: its offer stops reading it.
  void ObjectGone(const world::ItemObject& object);
  // The open trade window of the container (the player's, else the other party's).
  CTradeGump* FindByContainer(uint32_t serial) const;

 private:
  void Open(const world::TradeAction& action);

  GumpManager& manager_;
  ShopRequests& requests_;
  ItemHands* hands_ = nullptr;
};

}  // namespace kv::gumps
