/*
 * FlatTerrain answers the Terrain queries from four maps filled by its setters. Land reads nullopt
 * outside the square; inside it, cells with no SetLand entry read as land id 3. Statics and Multi
 * return only what AddStatic and SetMulti stored, with no bounds check. Tile returns the tile data
 * stored for a graphic, or a default TileObject when there is none, and it always stamps the
 * requested graphic and z. AddStatic copies the tile data current when it is called, so SetTile
 * must come first for a static to carry its flags and height.
 */
#pragma once
// A small made-up terrain for the server's tests: level grass over a square, with
// statics and tile data set by hand. Everything outside the square is off the map.
#include <map>
#include <utility>
#include <vector>

#include "terrain.h"

namespace kv::server::testing {

class FlatTerrain final : public Terrain {
 public:
  FlatTerrain(int x0, int y0, int size) : x0_(x0), y0_(y0), size_(size) {}

  std::optional<LandCell> Land(int x, int y) const override {
    // The bounds are half-open: FlatTerrain(1000, 1000, 300) covers x and y from 1000 to 1299.
    if (x < x0_ || y < y0_ || x >= x0_ + size_ || y >= y0_ + size_) return std::nullopt;
    auto it = land_.find({x, y});
    if (it != land_.end()) return it->second;
    LandCell grass;
    grass.id = 3;
    return grass;
  }
  void Statics(int x, int y, std::vector<TileObject>& out) const override {
    auto [first, last] = statics_.equal_range({x, y});
    // Several statics may share one cell, and they come back in the order they were added.
    for (auto it = first; it != last; ++it) out.push_back(it->second);
  }
  TileObject Tile(uint16_t graphic, int z) const override {
    auto it = tiles_.find(graphic);
    TileObject t = it == tiles_.end() ? TileObject{} : it->second;
    t.graphic = graphic;
    t.z = z;
    return t;
  }
  std::vector<MultiPart> Multi(uint16_t number) const override {
    auto it = multis_.find(number);
    // An unknown multi number gives an empty list rather than a failure.
    return it == multis_.end() ? std::vector<MultiPart>{} : it->second;
  }

  void SetTile(uint16_t graphic, uint32_t flags, int height) {
    tiles_[graphic] = TileObject{graphic, 0, height, flags};
  }
  void SetLand(int x, int y, LandCell land) { land_[{x, y}] = land; }
  void AddStatic(int x, int y, uint16_t graphic, int z) {
    statics_.emplace(std::make_pair(x, y), Tile(graphic, z));
  }
  void SetMulti(uint16_t number, std::vector<MultiPart> parts) {
    multis_[number] = std::move(parts);
  }

 private:
  int x0_;
  int y0_;
  int size_;
  std::map<std::pair<int, int>, LandCell> land_;
  std::multimap<std::pair<int, int>, TileObject> statics_;
  std::map<uint16_t, TileObject> tiles_;
  std::map<uint16_t, std::vector<MultiPart>> multis_;
};

}  // namespace kv::server::testing
