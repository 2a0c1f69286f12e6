#pragma once
// The town's two vendors: a shopkeeper behind the general store's counter and a grocer
// at the market stall in the square. Each wears two sale containers: layer 26 holds the
// goods stocked by the stack (they run out as they are bought), layer 27 the pieces
// sold only once. Each also buys a few kinds of goods back.
#include <cstdint>
#include <span>
#include <vector>

#include "world.h"

namespace kv::server {

inline constexpr uint8_t kLayerStock = 26;
inline constexpr uint8_t kLayerUnique = 27;
// "vendor buy" and "vendor sell" reach the nearest vendor this close.
inline constexpr int kVendorHearing = 12;

struct Ware {
  uint16_t graphic;
  const char* name;
  uint32_t price;
  uint16_t amount;
  uint8_t layer;
};

struct BuyOffer {
  uint16_t graphic;
  const char* name;
  uint16_t price;
};

struct VendorSheet {
  const char* name;
  Position place;
  uint16_t hue;
  std::span<const Ware> wares;
  std::span<const BuyOffer> buys;
};

struct Vendor {
  uint32_t serial = 0;
  uint32_t stock = 0;   // the layer-26 container
  uint32_t unique = 0;  // the layer-27 container
  const VendorSheet* sheet = nullptr;

  const Ware* WareOf(uint16_t graphic) const;
  const BuyOffer* OfferFor(uint16_t graphic) const;
};

// Dresses and places the vendors with their goods.
std::vector<Vendor> AddVendors(World& world, uint32_t now);

}  // namespace kv::server
