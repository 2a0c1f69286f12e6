#pragma once
// A world view over an in-memory world and in-memory art: solid-colour land and
// statics, a one-frame body for mobiles, and helpers to place things and redraw.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "data/pictures/picture_builders.h"
#include "data/tile_flags.h"
#include "render/art_cache.h"
#include "render/back_buffer.h"
#include "render/world_view.h"
#include "world/world_fixture.h"

namespace kv::render::testing {

namespace flags = data::tile_flags;

class MemoryArt final : public ArtSource {
 public:
  data::Entry LandArt(uint32_t id) override { return Find(land, id); }
  data::Entry StaticArt(uint32_t id) override { return Find(statics, id); }
  data::Entry Texture(uint32_t id) override { return Find(textures, id); }
  // Every animation entry is the same one, so any body, action and direction shows it.
  data::Entry Animation(uint32_t) override { return {Bytes(body), 0}; }

  std::map<uint32_t, test::ByteVector> land;
  std::map<uint32_t, test::ByteVector> statics;
  std::map<uint32_t, test::ByteVector> textures;
  test::ByteVector body;

 private:
  static data::Entry Find(const std::map<uint32_t, test::ByteVector>& records, uint32_t id) {
    auto found = records.find(id);
    return found == records.end() ? data::Entry{} : data::Entry{Bytes(found->second), 0};
  }
};

class ViewTest : public world::testing::WorldTest {
 protected:
  static constexpr int kPlayerX = 1000;
  static constexpr int kPlayerY = 1000;

  void SetUp() override { view = std::make_unique<WorldView>(world, cache, hues, buffer); }

  void SetLandArt(uint16_t landId, uint16_t colour) {
    test::ByteVector bytes;
    for (size_t i = 0; i < data::kLandArtPixels; ++i) test::Put16(bytes, colour);
    art.land[landId] = bytes;
  }
  void SetStaticArt(uint16_t graphic, int width, int height, uint16_t colour) {
    art.statics[graphic] = test::EncodeStaticImage(
        width, height, std::vector<uint16_t>(size_t(width * height), colour));
  }
  void SetTile(uint16_t graphic, uint32_t tileFlags, uint8_t height = 0) {
    data::StaticTileData tile;
    tile.flags = tileFlags;
    tile.height = height;
    world::testing::SetStaticTile(data.tiles, graphic, tile);
  }
  // A body frame of w x h standing on its anchor, in one colour.
  void SetBodyFrame(int width, int height, uint16_t colour) {
    test::AnimFrameSpec frame{int16_t(width / 2), 0, int16_t(width), int16_t(height)};
    for (int y = 0; y < height; ++y) {
      frame.runs.push_back({-width / 2, y - height, std::vector<uint8_t>(size_t(width), 1)});
    }
    art.body = test::EncodeAnimEntry({0, colour}, {frame});
  }
  // A static in the statics data; it appears when the area is loaded.
  void AddStatic(int x, int y, int z, uint16_t graphic) {
    data.statics[{x / 8, y / 8}].push_back({graphic, uint8_t(x % 8), uint8_t(y % 8), int8_t(z)});
  }
  void PlacePlayerAndLoad(int z = 0, uint16_t body = 0) {
    world.player().graphic = body;
    PlacePlayer(kPlayerX, kPlayerY, z);
    world.surroundings().LoadAround(kPlayerX, kPlayerY);
  }
  // Follows the player and draws what is dirty (everything the first time).
  void Redraw() {
    auto [x, y] = view->PlayerScroll();
    view->ScrollTo(x, y);
    view->DrawDirty();
  }
  uint16_t ScreenPixelAtWorld(int worldX, int worldY) const {
    return buffer.At(worldX - view->scrollX(), worldY - view->scrollY());
  }
  std::vector<world::GameObject*> StaticsAt(int x, int y) const {
    std::vector<world::GameObject*> found;
    world.lists().world.ForEach([&](world::GameObject* o) {
      if (!o->CanBeContained() && o->x == x && o->y == y) found.push_back(o);
    });
    return found;
  }
  world::CellObject* LandAt(int x, int y) const {
    for (world::CellObject* o = world.cells().HeadAt(x, y); o; o = o->cellNext)
      if (o->IsTerrain() && o->x == x && o->y == y) return o;
    return nullptr;
  }

  MemoryArt art;
  ArtCache cache{art};
  data::HueTable hues;
  BackBuffer buffer;
  std::unique_ptr<WorldView> view;
};

// The small world's art.
constexpr uint16_t kGrass = 0x0003;
constexpr uint16_t kGrassColour = 0x03E0;
constexpr uint16_t kWall = 0x0050;
constexpr uint16_t kCrate = 0x0E3D;
constexpr uint16_t kRug = 0x0AD1;
constexpr uint16_t kTree = 0x0CCE;
constexpr uint16_t kFloor = 0x0495;
constexpr uint16_t kRoof = 0x05B3;

class WorldViewTest : public ViewTest {
 protected:
  // Grass under the player's block so that the drawn land is known.
  void GrassAround() {
    SetLandArt(kGrass, kGrassColour);
    for (int y = kPlayerY - 20; y <= kPlayerY + 20; ++y)
      for (int x = kPlayerX - 20; x <= kPlayerX + 20; ++x) data.SetCell(x, y, kGrass, 0);
  }
};

}  // namespace kv::render::testing
