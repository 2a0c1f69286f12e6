/*
 * Keeps items and mobiles in serial-keyed stores and answers what the server asks of them:
 * container contents, worn items, what stands in a cell and where a step leads. AddItem spreads a
 * ground multi into parts sorted by cell key and keeps its reach in a list sorted by serial;
 * removing the multi drops both. TryStep builds cells from terrain land and statics, ground items
 * and those parts, and hands them to StepAltitude.
 */
#include "world.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kv::server {

// A square test on x and y only, with z ignored: (10,10) and (12,7) are within 3 of each other.
bool WithinRange(const Position& a, const Position& b, int range) {
  return std::abs(a.x - b.x) <= range && std::abs(a.y - b.y) <= range;
}

Item& World::AddItem(Item item) {
  Item& stored = items_.Insert(std::move(item));
  // Only a multi lying on the ground gets parts; one added in a container, worn or held gets none
  // here.
  if (stored.multi && stored.OnGround()) PlaceMultiParts(stored);
  return stored;
}

void World::PlaceMultiParts(const Item& item) {
  int extent = 0;
  for (const MultiPart& part : terrain_.Multi(*item.multi)) {
    const int x = item.position.x + part.dx;
    const int y = item.position.y + part.dy;
    TileObject tile = terrain_.Tile(part.graphic, item.position.z + part.dz);
    const uint64_t cell = CellKey(x, y);
    // upper_bound places the part after any others in its cell, so multiParts_ stays sorted by
    // cell and each cell's parts keep their placement order.
    auto after = std::upper_bound(multiParts_.begin(), multiParts_.end(), cell,
                                  [](uint64_t c, const PlacedPart& p) { return c < p.cell; });
    multiParts_.insert(after, PlacedPart{cell, item.serial, tile});
    // The reach is the largest |dx| or |dy| of any part: parts at (-3,2) and (1,-5) give 5.
    extent = std::max({extent, std::abs(part.dx), std::abs(part.dy)});
  }
  // Pairing the serial with INT_MIN makes lower_bound land on this serial's entry whatever its
  // extent, so an existing entry is overwritten rather than duplicated.
  auto at = std::lower_bound(multiExtents_.begin(), multiExtents_.end(),
                             std::pair<uint32_t, int>(item.serial, INT_MIN));
  if (at != multiExtents_.end() && at->first == item.serial) {
    at->second = extent;
  } else {
    multiExtents_.insert(at, {item.serial, extent});
  }
}

Mobile& World::AddMobile(Mobile mobile) { return mobiles_.Insert(std::move(mobile)); }

void World::RemoveItem(uint32_t serial) {
  if (items_.contains(serial)) RemoveWithContents({serial}, 0);
}

void World::RemoveMobile(uint32_t serial) {
  // Worn items and their contents go first, found by their wearer field; the mobile is erased only
  // afterwards.
  RemoveWithContents({}, serial);
  mobiles_.Erase(serial);
}

// Passes over the items take in what `wearer` wears and whatever lies in something
// doomed until one finds nothing more: contents come after their containers in serial
// order as a rule, so a player leaving with a backpack of dozens of things takes two. An
// item already doomed is not taken again, so a loop in the container links ends.
void World::RemoveWithContents(std::vector<uint32_t> doomed, uint32_t wearer) {
  std::sort(doomed.begin(), doomed.end());
  for (bool more = true; more;) {
    more = false;
    for (const Item& item : items_) {
      // With wearer 0 this test is switched off, or else every item worn by nobody would match.
      const bool worn = wearer && item.wearer == wearer;
      if (!worn && (item.container == 0 ||
                    !std::binary_search(doomed.begin(), doomed.end(), item.container))) {
        continue;
      }
      auto at = std::lower_bound(doomed.begin(), doomed.end(), item.serial);
      if (at != doomed.end() && *at == item.serial) continue;
      doomed.insert(at, item.serial);
      more = true;
    }
  }
  for (uint32_t serial : doomed) {
    const Item* item = items_.Find(serial);
    // Serials that are no longer stored are skipped; removing a multi also drops its placed parts
    // and its extent entry.
    if (!item) continue;
    if (item->multi) {
      std::erase_if(multiParts_, [serial](const PlacedPart& p) { return p.multi == serial; });
      std::erase_if(multiExtents_, [serial](const auto& e) { return e.first == serial; });
    }
    items_.Erase(serial);
  }
}

Item* World::FindItem(uint32_t serial) { return items_.Find(serial); }
const Item* World::FindItem(uint32_t serial) const { return items_.Find(serial); }
Mobile* World::FindMobile(uint32_t serial) { return mobiles_.Find(serial); }
const Mobile* World::FindMobile(uint32_t serial) const { return mobiles_.Find(serial); }

std::vector<const Item*> World::ContentsOf(uint32_t container) const {
  std::vector<const Item*> contents;
  // Looks one level deep only; container 0 returns every item outside a container, including worn
  // and held ones.
  for (const Item& item : items_) {
    if (item.container == container) contents.push_back(&item);
  }
  return contents;
}

std::vector<const Item*> World::WornBy(uint32_t mobile) const {
  std::vector<const Item*> worn;
  for (const Item& item : items_) {
    if (item.wearer == mobile) worn.push_back(&item);
  }
  return worn;
}

const Item* World::OutermostItem(const Item& item) const {
  const Item* current = &item;
  // Containers never nest deeper than this; a loop in the links ends here too.
  for (int depth = 0; depth < 64; ++depth) {
    // The first item with no container is returned, whether it lies on the ground, is worn or is
    // held.
    if (current->container == 0) return current;
    current = FindItem(current->container);
    if (!current) return nullptr;
  }
  return nullptr;
}

CellContents World::CellAt(int x, int y) const {
  // Reach 0 keeps only the ground items on exactly (x,y), at any altitude.
  return CellWith(x, y, GroundItemsAround({x, y, 0}, 0));
}

std::vector<const Item*> World::GroundItemsAround(const Position& at, int reach) const {
  std::vector<const Item*> found;
  for (const Item& item : items_) {
    if (item.OnGround() && !item.multi && WithinRange(item.position, at, reach)) {
      found.push_back(&item);
    }
  }
  return found;
}

CellContents World::CellWith(int x, int y, std::span<const Item* const> nearby) const {
  CellContents cell;
  cell.land = terrain_.Land(x, y);
  // For a cell off the map, no statics, items or multi parts are looked up.
  if (!cell.land) return cell;
  terrain_.Statics(x, y, cell.objects);
  for (const Item* item : nearby) {
    if (item->position.x == x && item->position.y == y) {
      cell.objects.push_back(
          terrain_.Tile(uint16_t(item->graphic + item->increment), item->position.z));
    }
  }
  const uint64_t key = CellKey(x, y);
  auto first = std::lower_bound(multiParts_.begin(), multiParts_.end(), key,
                                [](const PlacedPart& p, uint64_t k) { return p.cell < k; });
  for (auto it = first; it != multiParts_.end() && it->cell == key; ++it) {
    cell.objects.push_back(it->tile);
  }
  return cell;
}

// The items around are gathered once for the cells a step looks at.
std::optional<Position> World::TryStep(const Position& from, int dir) const {
  // Masking drops the running bit, so 0x82 becomes direction 2.
  dir &= 7;
  // Reach 1 covers the start and its eight neighbours, so one scan of the items serves every
  // CellWith below.
  const std::vector<const Item*> nearby = GroundItemsAround(from, 1);
  const CellContents start = CellWith(from.x, from.y, nearby);
  auto stepTo = [&](int d) -> std::optional<Position> {
    const int x = from.x + kDirectionDx[d];
    const int y = from.y + kDirectionDy[d];
    std::optional<int> z = StepAltitude(start, CellWith(x, y, nearby), from.z, d);
    if (!z) return std::nullopt;
    return Position{x, y, *z};
  };
  std::optional<Position> target = stepTo(dir);
  // Odd directions are diagonals. For dir 1 the side directions 0 and 2 must both be open as well,
  // each judged from the start cell and altitude. The position returned is still the diagonal's.
  if (target && (dir & 1)) {
    if (!stepTo((dir + 7) & 7) || !stepTo((dir + 1) & 7)) return std::nullopt;
  }
  return target;
}

int World::MultiExtent(const Item& item) const {
  auto it = std::lower_bound(multiExtents_.begin(), multiExtents_.end(),
                             std::pair<uint32_t, int>(item.serial, INT_MIN));
  return it != multiExtents_.end() && it->first == item.serial ? it->second : 0;
}

}  // namespace kv::server
