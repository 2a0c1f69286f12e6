#pragma once
// What the world asks of vendors, secure trade and bulletin boards.
#include <cstdint>
#include <span>
#include <string_view>

#include "world/events/event_records.h"

namespace kv::world {

class ItemObject;
class ContainerObject;

class TradeEvents {
 public:
  virtual ~TradeEvents() = default;
  virtual void SetShopPrices(ContainerObject& container, std::span<const ShopPrice> prices) = 0;
  // Closes the vendor's old shop gump first.
  virtual void OpenSellList(uint32_t vendor, std::span<const SellEntry> entries) = 0;
  // Resets (true) or closes (false) the vendor's shop gumps.
  virtual void ShopClosed(uint32_t vendor, bool reset) = 0;
  // Kind 0 opens, 1 closes, 2 sets the two acceptance boxes.
  virtual void TradeChanged(const TradeAction& action) = 0;
  virtual void OpenBoard(ItemObject& board, std::string_view name) = 0;
  virtual void AddBoardSummary(ContainerObject& board, ItemObject& message,
                               const BoardSummary& summary) = 0;
  virtual void OpenBoardMessage(ItemObject& message, const BoardMessage& body) = 0;
};

}  // namespace kv::world
