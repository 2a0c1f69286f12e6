#pragma once
// The objects of the server's world: items on the ground, in containers or worn, and
// mobiles (players and townsfolk), with the terrain they stand on.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "serial_store.h"
#include "terrain.h"
#include "walk_check.h"

namespace kv::server {

using SessionId = uint32_t;

struct Position {
  int x = 0;
  int y = 0;
  int z = 0;
  bool operator==(const Position&) const = default;
};

// Optional fields of the world item message that an item is announced with.
enum ItemWireField : uint8_t {
  kWireIncrement = 1,
  kWireAmount = 2,
  kWireDirection = 4,
  kWireHue = 8,
  kWireFlags = 16,
};

struct Item {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint8_t increment = 0;
  uint16_t amount = 1;
  Position position;  // inside a container: the place in its gump
  uint8_t direction = 0;
  uint16_t hue = 0;
  uint8_t flags = 0;
  uint8_t wireFields = 0;
  uint32_t container = 0;  // the holding container, or 0
  uint32_t wearer = 0;     // the mobile wearing it, or 0
  uint32_t heldBy = 0;     // the player holding it under the cursor, or 0
  uint8_t layer = 0;
  uint16_t gump = 0;              // container gump art; 0 for an item that holds nothing
  std::optional<uint16_t> multi;  // the multi number of a house

  bool OnGround() const { return container == 0 && wearer == 0 && heldBy == 0; }
};

struct Wander {
  Position home;
  int radius = 0;
  uint32_t nextMove = 0;  // tick
};

struct Mobile {
  uint32_t serial = 0;
  std::string name;
  uint16_t body = 0x190;
  Position position;
  uint8_t direction = 0;  // bit 7: running
  uint16_t hue = 0;
  uint8_t flags = 0;
  uint8_t notoriety = 1;
  uint16_t strength = 50;
  uint16_t dexterity = 50;
  uint16_t intelligence = 50;
  uint8_t sex = 0;
  // Tenths, one per skill of the demo's list; players only.
  std::vector<uint16_t> skills;
  bool dead = false;             // a player who died and has not chosen to come back yet
  SessionId session = 0;         // the player's connection; 0 for townsfolk
  std::optional<Wander> wander;  // townsfolk only

  uint8_t Facing() const { return direction & 7; }
};

inline constexpr int kViewRange = 18;

class World {
 public:
  explicit World(const Terrain& terrain) : terrain_(terrain) {}

  uint32_t NewItemSerial() { return kFirstItemSerial + nextItem_++; }
  uint32_t NewMobileSerial() { return kFirstMobileSerial + nextMobile_++; }

  Item& AddItem(Item item);
  Mobile& AddMobile(Mobile mobile);
  // Removes an item with everything it holds.
  void RemoveItem(uint32_t serial);
  // Removes a mobile with everything it wears.
  void RemoveMobile(uint32_t serial);

  Item* FindItem(uint32_t serial);
  const Item* FindItem(uint32_t serial) const;
  Mobile* FindMobile(uint32_t serial);
  const Mobile* FindMobile(uint32_t serial) const;

  // In ascending order of serial.
  const SerialStore<Item>& items() const { return items_; }
  SerialStore<Mobile>& mobiles() { return mobiles_; }
  const SerialStore<Mobile>& mobiles() const { return mobiles_; }

  std::vector<const Item*> ContentsOf(uint32_t container) const;
  std::vector<const Item*> WornBy(uint32_t mobile) const;
  // The ground item or wearer that holds `serial`, through any nesting; null when lost.
  const Item* OutermostItem(const Item& item) const;

  // What stands in a cell: land, statics, items on the ground and multi components.
  CellContents CellAt(int x, int y) const;
  // Where a walker at `from` ends after a step in `dir` (0..7); nothing when blocked.
  // A diagonal step also needs both cells beside it to be open.
  std::optional<Position> TryStep(const Position& from, int dir) const;
  // How far a multi reaches from its centre; 0 for other items.
  int MultiExtent(const Item& item) const;

  const Terrain& terrain() const { return terrain_; }

 private:
  static constexpr uint32_t kFirstMobileSerial = 0x00000001;
  static constexpr uint32_t kFirstItemSerial = 0x40000001;

  struct PlacedPart {
    uint64_t cell;  // CellKey
    uint32_t multi;
    TileObject tile;
  };
  static uint64_t CellKey(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
  void PlaceMultiParts(const Item& item);
  // Items on the ground, other than multis, within `reach` of `at`, by serial.
  std::vector<const Item*> GroundItemsAround(const Position& at, int reach) const;
  // The cell's contents with its ground items taken from `nearby`.
  CellContents CellWith(int x, int y, std::span<const Item* const> nearby) const;
  // Removes the items `doomed`, and those `wearer` wears (0: none), with everything inside
  // them, however deep.
  void RemoveWithContents(std::vector<uint32_t> doomed, uint32_t wearer);

  const Terrain& terrain_;
  SerialStore<Item> items_;
  SerialStore<Mobile> mobiles_;
  // By cell, each cell's parts in the order they were placed.
  std::vector<PlacedPart> multiParts_;
  // Multi serial and how far it reaches, by serial.
  std::vector<std::pair<uint32_t, int>> multiExtents_;
  uint32_t nextItem_ = 0;
  uint32_t nextMobile_ = 0;
};

// Both axes within `range` of each other.
bool WithinRange(const Position& a, const Position& b, int range);

}  // namespace kv::server
