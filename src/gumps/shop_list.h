#pragma once
// The shopping list of a shop window: what the player asks for, by the vendor's item
// serial (buying) or by the entry of the server's sell list (selling), never by a
// pointer to an item that the server may delete or send again.
#include <cstdint>
#include <vector>

namespace kv::gumps {

struct ShopEntry {
  uint8_t layer = 0;    // buying: the vendor layer the item comes from, 26 or 27
  uint32_t serial = 0;  // the item's serial (buying) or the sell entry's serial (selling)
  uint16_t index = 0;   // selling: the entry's place in the sell list
  uint16_t amount = 0;  // 1 to 999
};

class ShopList {
 public:
  static constexpr int kMaxAmount = 999;
  static constexpr uint8_t kStockLayer = 26;
  static constexpr uint8_t kUniqueLayer = 27;

  // The most of an item the list may hold: one of a kind on layer 27, else the stock
  // (or the amount offered), where a stock of 0 counts as 1; never above 999.
  static int Limit(uint8_t layer, int stock);

  // Changes the entry of `serial` by `delta` within `limit`; a new entry goes to the
  // end, and an entry whose amount would fall below 1 leaves the list.
  void Change(const ShopEntry& key, int delta, int limit);
  // Lowers the entry to `stock` when it asks for more; true when it did.
  bool LowerTo(uint32_t serial, int stock);
  bool Remove(uint32_t serial);
  void Clear() { entries_.clear(); }

  const ShopEntry* Find(uint32_t serial) const;
  const std::vector<ShopEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<ShopEntry> entries_;
};

}  // namespace kv::gumps
