// A crowd in the square for watching the client's speed: townsfolk in shirts and
// trousers of many colours, each wandering a few cells around a home of its own, and a
// scatter of coins, food, logs and ingots on the ground between them.
#include <array>

#include "demo_ids.h"
#include "demo_town.h"

namespace kv::server {

namespace {

// Homes spread over the square around the players' start; the walk check keeps the
// wanderers out of walls.
constexpr int kSpread = 7;
constexpr int kWanderRadius = 4;
constexpr uint32_t kItemsEach = 5;

// Deterministic spread: the same crowd for every run.
int Spread(uint32_t i, uint32_t salt) {
  return int((i * 2654435761u + salt) % (2 * kSpread + 1)) - kSpread;
}

Position Around(uint32_t i, uint32_t salt) {
  return {demo::kPlayerStart.x + Spread(i, salt), demo::kPlayerStart.y + Spread(i, salt * 7 + 3),
          demo::kPlayerStart.z};
}

void Dress(World& world, uint32_t wearer, uint32_t i) {
  const std::array<std::pair<uint16_t, uint8_t>, 2> clothes = {
      {{demo::kItemShirt, kLayerShirt}, {demo::kItemPants, kLayerPants}}};
  for (const auto& [graphic, layer] : clothes) {
    Item item;
    item.serial = world.NewItemSerial();
    item.graphic = graphic;
    item.layer = layer;
    item.wearer = wearer;
    item.hue = uint16_t(0x02 + (i * 37 + layer) % 0x3E0);
    world.AddItem(item);
  }
}

}  // namespace

void AddCrowd(World& world, uint32_t now, uint32_t count) {
  constexpr std::array<uint16_t, 5> kGoods = {demo::kItemGoldCoin, demo::kItemApple,
                                              demo::kItemBread, demo::kItemLog, demo::kItemIngot};
  for (uint32_t i = 0; i < count; ++i) {
    Mobile m;
    m.serial = world.NewMobileSerial();
    m.name = "Townsfolk " + std::to_string(i + 1);
    m.body = i % 2 ? kBodyFemale : kBodyMale;
    m.sex = i % 2 ? 1 : 0;
    m.hue = 0x83EA;
    m.position = Around(i, 11);
    m.direction = uint8_t(i % 8);
    // Staggered starts: a few step every tick rather than all at once.
    m.wander = Wander{m.position, kWanderRadius, now + 500 + (i * 37) % 1500};
    Dress(world, world.AddMobile(std::move(m)).serial, i);
    for (uint32_t k = 0; k < kItemsEach; ++k) {
      Item item;
      item.serial = world.NewItemSerial();
      item.graphic = kGoods[(i + k) % kGoods.size()];
      item.position = Around(i * kItemsEach + k, 29);
      world.AddItem(item);
    }
  }
}

}  // namespace kv::server
