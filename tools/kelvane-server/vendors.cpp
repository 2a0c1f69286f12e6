/*
 * Builds the town's vendors from fixed sheets. Each vendor gets a mobile with a serial counted up
 * from kFirstVendorSerial, worn clothing, a stock container and a unique container, and one item
 * for every ware, placed in the container its layer names. The returned Vendor keeps both
 * container serials and a pointer to its sheet. WareOf and OfferFor search that sheet by graphic
 * to price what the vendor sells and what it buys back. The sheets and ware tables have static
 * storage, so those pointers and spans stay valid for the whole run.
 */
#include "vendors.h"

#include <array>

#include "demo_ids.h"
#include "demo_town.h"

namespace kv::server {
namespace {

// Vendors keep serials of their own, apart from the townsfolk and the players.
constexpr uint32_t kFirstVendorSerial = 0x00010000;
// The sale containers are packs the client never draws (no body frames on layers 26
// and 27).
constexpr uint16_t kSaleContainer = demo::kItemBackpack;

// Each ware lists its graphic, name, price, the amount put in at start, and its container; the
// sword goes in the unique one.
constexpr std::array kStoreWares = {
    Ware{demo::kItemArrow, "arrow", 2, 60, kLayerStock},
    Ware{demo::kItemTorch, "torch", 8, 4, kLayerStock},
    Ware{demo::kItemLog, "log", 3, 30, kLayerStock},
    Ware{demo::kItemSword, "fine sword", 90, 1, kLayerUnique},
};
// Prices the vendor pays. The store sells a log at 3 and buys it back at 1.
constexpr std::array kStoreBuys = {
    BuyOffer{demo::kItemIngot, "iron ingot", 5}, BuyOffer{demo::kItemLog, "log", 1},
    BuyOffer{demo::kItemTorch, "torch", 4},      BuyOffer{demo::kItemBlackPearl, "black pearl", 4},
    BuyOffer{demo::kItemCap, "cap", 10},
};
constexpr std::array kStallWares = {
    Ware{demo::kItemBread, "loaf of bread", 6, 10, kLayerStock},
    Ware{demo::kItemApple, "apple", 3, 20, kLayerStock},
    Ware{demo::kItemCap, "market cap", 40, 1, kLayerUnique},
};
constexpr std::array kStallBuys = {
    BuyOffer{demo::kItemBread, "loaf of bread", 3},
    BuyOffer{demo::kItemApple, "apple", 1},
};

// The shopkeeper stands behind the store counter, the grocer under the stall's awning;
// both face south, toward their customers.
const std::array<VendorSheet, 2> kVendors = {{
    {"Hale the Shopkeeper",
     {demo::kStoreCounter.x + 1, demo::kStoreCounter.y - 1, 0},
     0x83EA,
     kStoreWares,
     kStoreBuys},
    {"Wynn the Grocer", {1138, 1144, 0}, 0x83F0, kStallWares, kStallBuys},
}};

// The box opens as a backpack window; returns the serial the world gave it.
uint32_t AddContainer(World& world, uint32_t wearer, uint8_t layer) {
  Item box;
  box.serial = world.NewItemSerial();
  box.graphic = kSaleContainer;
  box.layer = layer;
  box.wearer = wearer;
  box.gump = kGumpBackpack;
  return world.AddItem(box).serial;
}

void Wear(World& world, uint32_t wearer, uint16_t graphic, uint8_t layer, uint16_t hue) {
  Item item;
  item.serial = world.NewItemSerial();
  item.graphic = graphic;
  item.layer = layer;
  item.hue = hue;
  item.wearer = wearer;
  world.AddItem(item);
}

}  // namespace

// Returns the first ware with this graphic, or nullptr when the vendor does not sell it.
const Ware* Vendor::WareOf(uint16_t graphic) const {
  for (const Ware& ware : sheet->wares) {
    if (ware.graphic == graphic) return &ware;
  }
  return nullptr;
}

const BuyOffer* Vendor::OfferFor(uint16_t graphic) const {
  for (const BuyOffer& offer : sheet->buys) {
    if (offer.graphic == graphic) return &offer;
  }
  return nullptr;
}

std::vector<Vendor> AddVendors(World& world, uint32_t /*now*/) {
  std::vector<Vendor> vendors;
  uint32_t nextSerial = kFirstVendorSerial;
  // The vendors get serials 0x00010000 and 0x00010001 in sheet order; their clothes, containers
  // and wares take item serials from the world.
  for (const VendorSheet& sheet : kVendors) {
    Mobile m;
    m.serial = nextSerial++;
    m.name = sheet.name;
    m.body = kBodyMale;
    m.hue = sheet.hue;
    m.position = sheet.place;
    m.direction = 4;
    m.notoriety = 1;
    const uint32_t serial = world.AddMobile(std::move(m)).serial;
    Wear(world, serial, demo::kItemShirt, kLayerShirt, 0x0455);
    Wear(world, serial, demo::kItemPants, kLayerPants, 0x01BB);
    Wear(world, serial, demo::kItemBoots, kLayerShoes, 0);
    Wear(world, serial, demo::kItemHair, kLayerHair, 0x044E);
    Vendor vendor{serial, AddContainer(world, serial, kLayerStock),
                  AddContainer(world, serial, kLayerUnique), &sheet};
    // slot counts across both containers, four to a row: the store's fine sword is slot 3 at (140,
    // 70), and the stall's cap is slot 2 at (110, 70).
    int slot = 0;
    for (const Ware& ware : sheet.wares) {
      Item item;
      item.serial = world.NewItemSerial();
      item.graphic = ware.graphic;
      item.amount = ware.amount;
      // Any layer other than kLayerStock goes to the unique container.
      item.container = ware.layer == kLayerStock ? vendor.stock : vendor.unique;
      item.position = Position{50 + 30 * (slot % 4), 70 + 25 * (slot / 4), 0};
      world.AddItem(item);
      ++slot;
    }
    vendors.push_back(vendor);
  }
  return vendors;
}

}  // namespace kv::server
