#include "world.h"

#include <algorithm>
#include <cstdlib>

namespace kv::server {

bool WithinRange(const Position& a, const Position& b, int range) {
  return std::abs(a.x - b.x) <= range && std::abs(a.y - b.y) <= range;
}

Item& World::AddItem(Item item) {
  const uint32_t serial = item.serial;
  Item& stored = items_[serial] = std::move(item);
  if (stored.multi && stored.OnGround()) PlaceMultiParts(stored);
  return stored;
}

void World::PlaceMultiParts(const Item& item) {
  int extent = 0;
  for (const MultiPart& part : terrain_.Multi(*item.multi)) {
    const int x = item.position.x + part.dx;
    const int y = item.position.y + part.dy;
    TileObject tile = terrain_.Tile(part.graphic, item.position.z + part.dz);
    multiParts_.emplace(CellKey(x, y), PlacedPart{item.serial, tile});
    extent = std::max({extent, std::abs(part.dx), std::abs(part.dy)});
  }
  multiExtents_[item.serial] = extent;
}

Mobile& World::AddMobile(Mobile mobile) {
  const uint32_t serial = mobile.serial;
  return mobiles_[serial] = std::move(mobile);
}

void World::RemoveItem(uint32_t serial) {
  if (items_.contains(serial)) RemoveWithContents({serial});
}

void World::RemoveMobile(uint32_t serial) {
  std::vector<uint32_t> worn;
  for (const auto& [key, item] : items_) {
    if (item.wearer == serial) worn.push_back(key);
  }
  RemoveWithContents(std::move(worn));
  mobiles_.erase(serial);
}

// One pass over the items per level of nesting, instead of one per item removed: a
// player leaving takes a backpack of dozens of things along. An item already doomed is
// not taken again, so a loop in the container links ends.
void World::RemoveWithContents(std::vector<uint32_t> doomed) {
  size_t level = 0;
  while (level < doomed.size()) {
    std::vector<uint32_t> holders(doomed.begin() + std::ptrdiff_t(level), doomed.end());
    std::sort(holders.begin(), holders.end());
    level = doomed.size();
    for (const auto& [key, item] : items_) {
      if (item.container && std::binary_search(holders.begin(), holders.end(), item.container) &&
          std::find(doomed.begin(), doomed.end(), key) == doomed.end()) {
        doomed.push_back(key);
      }
    }
  }
  for (uint32_t serial : doomed) {
    auto it = items_.find(serial);
    if (it == items_.end()) continue;
    if (it->second.multi) {
      std::erase_if(multiParts_,
                    [serial](const auto& entry) { return entry.second.multi == serial; });
      multiExtents_.erase(serial);
    }
    items_.erase(it);
  }
}

Item* World::FindItem(uint32_t serial) {
  auto it = items_.find(serial);
  return it == items_.end() ? nullptr : &it->second;
}
const Item* World::FindItem(uint32_t serial) const {
  auto it = items_.find(serial);
  return it == items_.end() ? nullptr : &it->second;
}
Mobile* World::FindMobile(uint32_t serial) {
  auto it = mobiles_.find(serial);
  return it == mobiles_.end() ? nullptr : &it->second;
}
const Mobile* World::FindMobile(uint32_t serial) const {
  auto it = mobiles_.find(serial);
  return it == mobiles_.end() ? nullptr : &it->second;
}

std::vector<const Item*> World::ContentsOf(uint32_t container) const {
  std::vector<const Item*> contents;
  for (const auto& [serial, item] : items_) {
    if (item.container == container) contents.push_back(&item);
  }
  return contents;
}

std::vector<const Item*> World::WornBy(uint32_t mobile) const {
  std::vector<const Item*> worn;
  for (const auto& [serial, item] : items_) {
    if (item.wearer == mobile) worn.push_back(&item);
  }
  return worn;
}

const Item* World::OutermostItem(const Item& item) const {
  const Item* current = &item;
  // Containers never nest deeper than this; a loop in the links ends here too.
  for (int depth = 0; depth < 64; ++depth) {
    if (current->container == 0) return current;
    current = FindItem(current->container);
    if (!current) return nullptr;
  }
  return nullptr;
}

CellContents World::CellAt(int x, int y) const {
  CellContents cell;
  cell.land = terrain_.Land(x, y);
  if (!cell.land) return cell;
  terrain_.Statics(x, y, cell.objects);
  for (const auto& [serial, item] : items_) {
    if (item.OnGround() && !item.multi && item.position.x == x && item.position.y == y) {
      cell.objects.push_back(
          terrain_.Tile(uint16_t(item.graphic + item.increment), item.position.z));
    }
  }
  auto [first, last] = multiParts_.equal_range(CellKey(x, y));
  for (auto it = first; it != last; ++it) cell.objects.push_back(it->second.tile);
  return cell;
}

std::optional<Position> World::TryStep(const Position& from, int dir) const {
  dir &= 7;
  const CellContents start = CellAt(from.x, from.y);
  auto stepTo = [&](int d) -> std::optional<Position> {
    const int x = from.x + kDirectionDx[d];
    const int y = from.y + kDirectionDy[d];
    std::optional<int> z = StepAltitude(start, CellAt(x, y), from.z, d);
    if (!z) return std::nullopt;
    return Position{x, y, *z};
  };
  std::optional<Position> target = stepTo(dir);
  if (target && (dir & 1)) {
    if (!stepTo((dir + 7) & 7) || !stepTo((dir + 1) & 7)) return std::nullopt;
  }
  return target;
}

int World::MultiExtent(const Item& item) const {
  auto it = multiExtents_.find(item.serial);
  return it == multiExtents_.end() ? 0 : it->second;
}

}  // namespace kv::server
