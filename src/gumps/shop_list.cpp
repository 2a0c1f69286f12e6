/*
 * Edits the shopping list, matching entries by serial alone and keeping every amount between 1 and
 * 999.
 */
#include "gumps/shop_list.h"

#include <algorithm>

namespace kv::gumps {

int ShopList::Limit(uint8_t layer, int stock) {
  if (layer == kUniqueLayer) return 1;
  // Worked: stock 0 gives 1, stock 5 gives 5, stock 2000 gives 999.
  return std::min(kMaxAmount, std::max(1, stock));
}

void ShopList::Change(const ShopEntry& key, int delta, int limit) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const ShopEntry& e) { return e.serial == key.serial; });
  const int cap = std::clamp(limit, 1, kMaxAmount);
  if (it == entries_.end()) {
    if (delta <= 0) return;
    ShopEntry entry = key;
    entry.amount = uint16_t(std::min(delta, cap));
    entries_.push_back(entry);
    return;
  }
  // An amount of 3 with delta −5 falls to −2 and the entry leaves; with delta +10 and limit 5 it
  // stops at 5.
  const int amount = int(it->amount) + delta;
  if (amount < 1) {
    entries_.erase(it);
    return;
  }
  it->amount = uint16_t(std::min(amount, cap));
}

bool ShopList::LowerTo(uint32_t serial, int stock) {
  for (ShopEntry& e : entries_) {
    if (e.serial != serial || int(e.amount) <= stock) continue;
    // A stock below 1 takes the entry off the list rather than setting its amount to 0.
    if (stock < 1) return Remove(serial);
    e.amount = uint16_t(stock);
    return true;
  }
  return false;
}

bool ShopList::Remove(uint32_t serial) {
  const auto old = entries_.size();
  // Every entry with the serial goes, and true reports that at least one did.
  std::erase_if(entries_, [&](const ShopEntry& e) { return e.serial == serial; });
  return entries_.size() != old;
}

const ShopEntry* ShopList::Find(uint32_t serial) const {
  for (const ShopEntry& e : entries_) {
    if (e.serial == serial) return &e;
  }
  return nullptr;
}

}  // namespace kv::gumps
