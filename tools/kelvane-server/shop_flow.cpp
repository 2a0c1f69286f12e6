// Vendors: a double click on one, or "vendor buy" said near one, opens its shop (the
// contents of its two sale containers, their prices, then the shop window); "vendor
// sell" offers what the backpack holds that the vendor buys. A signed buy list (0x3B) is
// paid for with the gold coins of the backpack and the goods go into it; a signed sell
// list (0x9F) pays coins into it. Either way the shop closes first (0x3B), then the
// backpack and the vendor's stock are sent as they are now.
#include <algorithm>
#include <cctype>
#include <string>

#include "common/log.h"
#include "demo_ids.h"
#include "demo_town.h"
#include "server_core.h"
#include "shop_replies.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// The gump id BuildOpenContainer opens the vendor's shop window with.
constexpr uint16_t kShopGump = 0x30;
// Flags for BuildShopClosed: 0 closes the shop, 1 empties its list.
constexpr uint8_t kShopClose = 0;
constexpr uint8_t kShopReset = 1;
// The largest stack GiveToPack builds or tops up; any more goes into further stacks.
constexpr uint16_t kMaxStack = 60000;
// Entries past this count are left unread and ignored.
constexpr size_t kMaxListed = 200;

// One entry of a buy or sell list: which object and how many of it.
struct Asked {
  uint32_t serial;
  uint16_t amount;
};

// The entries of a buy (0x3B: u8 layer, serial, amount) or sell list (0x9F: serial,
// amount); nothing when the list is cut short.
std::optional<std::pair<uint32_t, std::vector<Asked>>> ReadList(Bytes m, bool buying) {
  // Skips the message id and its 16-bit length to reach the vendor serial.
  Reader r(m, Endian::Big);
  r.Seek(3);
  const uint32_t vendor = r.U32();
  size_t count = 0;
  if (buying) {
    r.U8();  // flag
    // A buy list carries no count: the rest of the message is read as 7-byte entries, so 30 bytes
    // left give 4 entries and the last 2 bytes are never read.
    count = r.remaining() / 7;
  } else {
    // A sell list's count can claim more entries than the message holds; the reader then runs
    // short and the whole list is refused.
    count = r.U16();
  }
  std::vector<Asked> asked;
  for (size_t i = 0; i < count && r.ok() && asked.size() < kMaxListed; ++i) {
    if (buying) r.U8();  // layer
    const uint32_t serial = r.U32();
    const uint16_t amount = r.U16();
    // Only a complete entry is kept.
    if (r.ok()) asked.push_back({serial, amount});
  }
  // Running short anywhere, even before the first entry, rejects the list as a whole.
  if (!r.ok()) return std::nullopt;
  return std::make_pair(vendor, std::move(asked));
}

// An empty result matches no command. That happens for any character past ASCII and for text past
// 17 units; trailing spaces count towards that length and are trimmed after, so "Vendor Buy  "
// becomes "vendor buy".
std::string Lower(std::u16string_view text) {
  std::string s;
  for (char16_t unit : text) {
    if (unit > 0x7F || s.size() > 16) return {};
    s += char(std::tolower(int(unit)));
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Deal("bought", 3, 45) gives "You bought 3 items for 45 gold coins."
std::string Deal(const char* verb, int items, uint32_t coins) {
  return std::string("You ") + verb + " " + std::to_string(items) +
         (items == 1 ? " item for " : " items for ") + std::to_string(coins) + " gold coins.";
}

}  // namespace

// A linear search of vendors_; null when the serial belongs to no vendor.
const Vendor* ServerCore::FindVendor(uint32_t serial) const {
  for (const Vendor& v : vendors_) {
    if (v.serial == serial) return &v;
  }
  return nullptr;
}

// True only when the words were a shop command and a vendor within hearing took it; otherwise
// nothing is sent.
bool ServerCore::ActOnVendorWords(Session& s, std::u16string_view text) {
  const std::string said = Lower(text);
  if (said != "vendor buy" && said != "vendor sell") return false;
  const Mobile* me = world_.FindMobile(s.player);
  if (!me) return false;
  const Vendor* nearest = nullptr;
  // Starting one past the hearing distance lets only vendors within kVendorHearing qualify; the
  // strict comparison gives a tie to the vendor listed first.
  int best = kVendorHearing + 1;
  for (const Vendor& v : vendors_) {
    const Mobile* m = world_.FindMobile(v.serial);
    if (!m) continue;
    // The distance is the larger axis difference: a vendor 3 tiles east and 4 south is 4 away.
    const int d = std::max(std::abs(m->position.x - me->position.x),
                           std::abs(m->position.y - me->position.y));
    if (d < best) {
      best = d;
      nearest = &v;
    }
  }
  if (!nearest) return false;
  if (said == "vendor buy") {
    OpenShop(s, *nearest);
  } else {
    OfferSellList(s, *nearest);
  }
  return true;
}

void ServerCore::OpenShop(Session& s, const Vendor& vendor) {
  log::Write(log::Category::Net, "session %u: shop of %s opened", s.id, vendor.sheet->name);
  // The stock container first, then the one-of-a-kind one; an empty container sends neither
  // contents nor prices.
  for (uint32_t box : {vendor.stock, vendor.unique}) {
    std::vector<ContainedItem> contents;
    std::vector<PricedName> prices;
    for (const Item* item : world_.ContentsOf(box)) {
      contents.push_back({item->serial, item->graphic, item->increment, item->amount,
                          uint16_t(item->position.x), uint16_t(item->position.y), box, item->hue});
      const Ware* ware = vendor.WareOf(item->graphic);
      // A ware missing from the vendor's sheet still gets an entry, priced 0 with no name, so the
      // prices keep pace with the contents.
      prices.push_back({ware ? ware->price : 0, ware ? ware->name : ""});
    }
    if (contents.empty()) continue;
    Send(s, BuildContainerContents(contents));
    // The client lists a container's contents newest first.
    std::reverse(prices.begin(), prices.end());
    Send(s, BuildShopPrices(box, prices));
  }
  // The window opens only after every container's contents and prices have been sent.
  Send(s, BuildOpenContainer(vendor.serial, kShopGump));
}

// The first item worn on the backpack layer; null when there is none, and buying, selling and the
// sell offer then do nothing.
const Item* ServerCore::BackpackOf(const Mobile& player) const {
  for (const Item* worn : world_.WornBy(player.serial)) {
    if (worn->layer == kLayerBackpack) return worn;
  }
  return nullptr;
}

void ServerCore::OfferSellList(Session& s, const Vendor& vendor) {
  const Mobile* me = world_.FindMobile(s.player);
  const Item* pack = me ? BackpackOf(*me) : nullptr;
  if (!pack) return;
  std::vector<SellOffer> offers;
  for (const Item* item : world_.ContentsOf(pack->serial)) {
    const BuyOffer* offer = vendor.OfferFor(item->graphic);
    if (!offer) continue;
    // An amount of 0 is offered as a single piece.
    offers.push_back({item->serial, item->graphic, item->hue, std::max<uint16_t>(1, item->amount),
                      offer->price, offer->name});
  }
  // With nothing to offer, a system line goes out instead of an empty list.
  if (offers.empty()) return SystemLine(s, "You have nothing this vendor would buy.");
  Send(s, BuildSellOffers(vendor.serial, offers));
}

// Tells the client one item's current amount and place in its container.
void ServerCore::SendPackItem(Session& s, const Item& item) {
  Send(s, BuildAddToContainer({item.serial, item.graphic, item.increment, item.amount,
                               uint16_t(item.position.x), uint16_t(item.position.y), item.container,
                               item.hue}));
}

// Stacks with amount 0 count as one coin each: stacks of 100 and 0 make 101.
uint32_t ServerCore::GoldIn(const Item& pack) const {
  uint32_t gold = 0;
  for (const Item* item : world_.ContentsOf(pack.serial)) {
    if (item->graphic == demo::kItemGoldCoin) gold += std::max<uint16_t>(1, item->amount);
  }
  return gold;
}

// Needs at least `amount` coins in the pack, which OnBuyList checks first. Stacks are used in
// content order: whole stacks are deleted for the world and the client, and the last one is
// reduced, so stacks of 30 and 50 paying 40 leave one stack of 40.
void ServerCore::TakeGold(Session& s, const Item& pack, uint32_t amount) {
  for (const Item* coins : world_.ContentsOf(pack.serial)) {
    if (amount == 0) break;
    if (coins->graphic != demo::kItemGoldCoin) continue;
    Item* stack = world_.FindItem(coins->serial);
    const uint32_t taken = std::min<uint32_t>(amount, std::max<uint16_t>(1, stack->amount));
    amount -= taken;
    if (taken >= std::max<uint16_t>(1, stack->amount)) {
      const uint32_t serial = stack->serial;
      world_.RemoveItem(serial);
      s.known.erase(serial);
      Send(s, BuildDeleteObject(serial));
    } else {
      stack->amount = uint16_t(stack->amount - taken);
      SendPackItem(s, *stack);
    }
  }
}

// Tops up the pack's unhued stacks of the graphic first, then adds new stacks of at most
// kMaxStack: 100 coins beside a stack of 59950 fill it to 60000 and add a new stack of 50.
void ServerCore::GiveToPack(Session& s, const Item& pack, uint16_t graphic, uint32_t amount) {
  for (const Item* held : world_.ContentsOf(pack.serial)) {
    if (amount == 0) return;
    if (held->graphic != graphic || held->hue != 0 || held->amount >= kMaxStack) continue;
    Item* stack = world_.FindItem(held->serial);
    // The skip above keeps the stack below kMaxStack, so this room is never negative.
    const uint32_t added = std::min<uint32_t>(amount, kMaxStack - stack->amount);
    stack->amount = uint16_t(stack->amount + added);
    amount -= added;
    SendPackItem(s, *stack);
  }
  while (amount > 0) {
    const uint32_t count = int(world_.ContentsOf(pack.serial).size());
    Item item;
    item.serial = world_.NewItemSerial();
    item.graphic = graphic;
    item.amount = uint16_t(std::min<uint32_t>(amount, kMaxStack));
    item.container = pack.serial;
    // The item count spreads new stacks over the pack: x stays in 50..159 and y in 70..139, and a
    // count of 3 gives 101, 103.
    item.position = Position{int(50 + (count * 17) % 110), int(70 + (count * 11) % 70), 0};
    amount -= item.amount;
    SendPackItem(s, world_.AddItem(item));
  }
}

void ServerCore::OnBuyList(Session& s, Bytes m) {
  const auto list = ReadList(m, true);
  const Mobile* me = world_.FindMobile(s.player);
  // Only a list that cannot be read, or a missing player, drops the connection; an unknown vendor,
  // no backpack or too much distance just ignore it.
  if (!list || !me) return Drop(s, "bad buy list");
  const Vendor* vendor = FindVendor(list->first);
  const Mobile* seller = vendor ? world_.FindMobile(vendor->serial) : nullptr;
  const Item* pack = BackpackOf(*me);
  if (!seller || !pack || !WithinRange(seller->position, me->position, kVendorHearing)) return;
  // What is still there, at most what is left of it.
  std::vector<Asked> bought;
  uint32_t cost = 0;
  for (const Asked& a : list->second) {
    const Item* ware = world_.FindItem(a.serial);
    // Only wares still in one of this vendor's two sale containers are counted.
    if (!ware || (ware->container != vendor->stock && ware->container != vendor->unique)) continue;
    const Ware* sheet = vendor->WareOf(ware->graphic);
    // The amount is cut to what is there, with a stock amount of 0 counting as one; an asked
    // amount of 0 is skipped below.
    const uint16_t amount = std::min<uint16_t>(std::max<uint16_t>(1, ware->amount), a.amount);
    if (!sheet || amount == 0) continue;
    bought.push_back({a.serial, amount});
    cost += sheet->price * amount;
  }
  // With nothing valid, the shop closes and nothing is charged.
  if (bought.empty()) return Send(s, BuildShopClosed(vendor->serial, kShopClose));
  if (cost > GoldIn(*pack)) {
    // Too little gold empties the shop list, and no goods or coins move.
    Send(s, BuildShopClosed(vendor->serial, kShopReset));
    return SystemLine(s, "You cannot afford that.");
  }
  // The close goes out before any gold or goods change hands.
  Send(s, BuildShopClosed(vendor->serial, kShopClose));
  TakeGold(s, *pack, cost);
  int items = 0;
  for (const Asked& a : bought) {
    Item* ware = world_.FindItem(a.serial);
    items += a.amount;
    // Existing comment aside: the amount asked plays no part here, and the piece is placed at 100,
    // 100 in the pack.
    if (ware->container == vendor->unique) {
      // One of a kind: the piece itself changes hands.
      ware->container = pack->serial;
      ware->position = Position{100, 100, 0};
      SendPackItem(s, *ware);
      continue;
    }
    const uint16_t graphic = ware->graphic;
    // The stock item keeps what is left or is removed, while the buyer gets the bought amount as
    // new or topped-up unhued stacks of the same graphic.
    if (ware->amount <= a.amount) {
      world_.RemoveItem(a.serial);
      Send(s, BuildDeleteObject(a.serial));
    } else {
      ware->amount = uint16_t(ware->amount - a.amount);
      SendPackItem(s, *ware);
    }
    GiveToPack(s, *pack, graphic, a.amount);
  }
  log::Write(log::Category::Net, "session %u: bought %d items from %s for %u", s.id, items,
             vendor->sheet->name, cost);
  SystemLine(s, Deal("bought", items, cost));
}

void ServerCore::OnSellList(Session& s, Bytes m) {
  const auto list = ReadList(m, false);
  const Mobile* me = world_.FindMobile(s.player);
  // Only a list that cannot be read, or a missing player, drops the connection.
  if (!list || !me) return Drop(s, "bad sell list");
  const Vendor* vendor = FindVendor(list->first);
  const Mobile* buyer = vendor ? world_.FindMobile(vendor->serial) : nullptr;
  const Item* pack = BackpackOf(*me);
  if (!buyer || !pack || !WithinRange(buyer->position, me->position, kVendorHearing)) return;
  // The shop closes before anything moves, even when nothing turns out to be sold.
  Send(s, BuildShopClosed(vendor->serial, kShopClose));
  uint32_t paid = 0;
  int items = 0;
  for (const Asked& a : list->second) {
    Item* item = world_.FindItem(a.serial);
    // Only items still lying in this backpack with a nonzero amount asked are sold.
    if (!item || item->container != pack->serial || a.amount == 0) continue;
    const BuyOffer* offer = vendor->OfferFor(item->graphic);
    if (!offer) continue;
    const uint16_t amount = std::min<uint16_t>(std::max<uint16_t>(1, item->amount), a.amount);
    // The price is widened before multiplying by the amount.
    paid += uint32_t(offer->price) * amount;
    items += amount;
    if (amount >= std::max<uint16_t>(1, item->amount)) {
      world_.RemoveItem(a.serial);
      s.known.erase(a.serial);
      Send(s, BuildDeleteObject(a.serial));
    } else {
      item->amount = uint16_t(item->amount - amount);
      SendPackItem(s, *item);
    }
  }
  // When nothing sold, no coins are paid and no line is shown.
  if (items == 0) return;
  // Payment stacks onto the pack's unhued coin stacks before new ones are made.
  GiveToPack(s, *pack, demo::kItemGoldCoin, paid);
  log::Write(log::Category::Net, "session %u: sold %d items to %s for %u", s.id, items,
             vendor->sheet->name, paid);
  SystemLine(s, Deal("sold", items, paid));
}

}  // namespace kv::server
