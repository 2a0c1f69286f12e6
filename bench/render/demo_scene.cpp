/*
 * Builds the demo scene from a generated install: the constructor opens the data files, loads
 * patches, tile data and hues, then chains world data, world manager, art source and renderer over
 * a headless display, each built on the one before, and Populate fills the town. Populate gives
 * the player serial 1 and four clothes items, places the four townsfolk as serials 2 to 5 with
 * their outfits, and drops three items on the ground. SharedDemoScene keeps one scene for the
 * process and draws it once when made.
 */
#include "demo_scene.h"

#include "demo_ids.h"
#include "demo_install_dir.h"
#include "platform/files.h"
#include "world/world_surroundings.h"

namespace kv::bench {

namespace {

constexpr uint16_t kBodyMale = 0x190;
constexpr uint16_t kBodyFemale = 0x191;
constexpr uint16_t kSkin = 0x83EA;

// One piece of clothing: its graphic, the layer number handed to Equip, and its hue.
struct Worn {
  uint16_t graphic;
  int layer;
  uint16_t hue;
};

struct Person {
  uint16_t body;
  demo::Place place;
  uint8_t direction;
  Worn outfit[4];
};

// Townsfolk standing near the town's start, each with a body, a place, a facing direction and a
// four-piece outfit.
constexpr Person kPeople[] = {
    {kBodyFemale,
     {1149, 1151, 0},
     4,
     {{demo::kItemShirt, 5, 0x35},
      {demo::kItemPants, 4, 0x1BB},
      {demo::kItemBoots, 3, 0},
      {demo::kItemHair, 11, 0x44E}}},
    {kBodyMale,
     {1145, 1149, 0},
     2,
     {{demo::kItemRobe, 22, 0x21},
      {demo::kItemBoots, 3, 0},
      {demo::kItemBeard, 16, 0x466},
      {demo::kItemTorch, 2, 0}}},
    {kBodyFemale,
     {1146, 1158, 0},
     6,
     {{demo::kItemShirt, 5, 0x58},
      {demo::kItemPants, 4, 0},
      {demo::kItemBoots, 3, 0},
      {demo::kItemHair, 11, 0x455}}},
    {kBodyMale,
     {1141, 1153, 0},
     3,
     {{demo::kItemShirt, 5, 0x386},
      {demo::kItemPants, 4, 0x386},
      {demo::kItemBoots, 3, 0},
      {demo::kItemSword, 1, 0}}},
};

void Dress(world::WorldManager& world, world::ItemObject& mobile, const Worn (&outfit)[4],
           uint32_t& serial) {
  for (const Worn& worn : outfit) {
    // The serial is advanced before the null check, so an item that cannot be made still uses up
    // its serial; the player's outfit takes 0x40001000 through 0x40001003.
    world::ItemObject* item = world.TakeOrCreateItem(serial++, worn.graphic, 0);
    if (!item) continue;
    item->hue = worn.hue;
    world.Equip(*item, mobile, worn.layer);
  }
}

}  // namespace

std::string DemoInstallDirectory() { return demo_install::Directory(); }

DemoScene::DemoScene(const std::string& installDir, int x, int y, int z) {
  data::DataOptions options;
  options.installDir = installDir;
  files_ = std::make_unique<data::FileManager>(options);
  // A nonzero OpenAll result leaves ok_ false and every later member null; the accessors
  // dereference them, so callers check ok() first.
  if (files_->OpenAll()) return;
  files_->LoadPatches();
  // Tile data takes the table patches that LoadPatches has just loaded, so that call has to come
  // first.
  tiles_ = data::LoadTileData(installDir, files_->TablePatchesOf(data::TableKind::TileData));
  hues_.LoadHues(platform::JoinPath(installDir, "hues.mul"));
  data_ = std::make_unique<world::FileWorldData>(*files_, tiles_);
  world_ = std::make_unique<world::WorldManager>(*data_, clock_);
  art_ = std::make_unique<render::FileArtSource>(*files_);
  renderer_ = std::make_unique<render::WorldRenderer>(*world_, *art_, hues_);
  display_ = platform::MakeHeadlessDisplay({});
  renderer_->ApplyTo(*display_);
  Populate(x, y, z);
  ok_ = true;
}

void DemoScene::Populate(int x, int y, int z) {
  world::WorldManager& world = *world_;
  world.SetPlayerSerial(1);
  world::PlayerObject& player = world.player();
  player.graphic = kBodyMale;
  player.hue = kSkin;
  player.direction = 4;
  // Item serials start far above the mobiles' 1 to 5, so clothes and ground items never share a
  // serial with a mobile.
  uint32_t itemSerial = 0x40001000;
  Dress(world, player,
        {{demo::kItemShirt, 5, 0x2B},
         {demo::kItemPants, 4, 0x1BB},
         {demo::kItemBoots, 3, 0},
         {demo::kItemHair, 11, 0x44E}},
        itemSerial);
  world.SetPosition(player, x, y, z);
  world.surroundings().LoadAround(x, y);
  uint32_t mobileSerial = 2;
  for (const Person& person : kPeople) {
    world::ObjectUpdate update;
    update.serial = mobileSerial++;
    update.graphic = person.body;
    update.hue = kSkin;
    update.x = person.place.x;
    update.y = person.place.y;
    update.z = person.place.z;
    update.direction = person.direction;
    // Clothes are equipped only when UpdateObject returns the mobile.
    if (world::ItemObject* mobile = world.UpdateObject(update))
      Dress(world, *mobile, person.outfit, itemSerial);
  }
  const std::pair<uint16_t, demo::Place> items[] = {{demo::kItemGoldCoin, demo::kSpotGoldPile},
                                                    {demo::kStaticWoodenChest, demo::kSpotChest},
                                                    {demo::kItemApple, {1147, 1157, 0}}};
  for (const auto& [graphic, place] : items) {
    world::ObjectUpdate update;
    update.serial = itemSerial++;
    update.graphic = graphic;
    // Gold lies as a pile of 120; the chest and the apple get an amount of 3.
    update.amount = graphic == demo::kItemGoldCoin ? 120 : 3;
    update.x = place.x;
    update.y = place.y;
    update.z = place.z;
    world.UpdateObject(update);
  }
}

void DemoScene::StepPlayer(int dx, int dy) {
  world::PlayerObject& player = world_->player();
  // The player leaves its cell before the coordinates change and is placed again after, so the
  // cell it is listed in matches its new position.
  player.RemoveFromCell();
  player.x = int16_t(player.x + dx);
  player.y = int16_t(player.y + dy);
  player.PlaceInCell();
  world_->surroundings().LoadAround(player.x, player.y);
}

DemoScene* SharedDemoScene() {
  // The lambda runs once per process; a scene that failed to open is kept, and every call then
  // returns null.
  static std::unique_ptr<DemoScene> scene = [] {
    auto made = std::make_unique<DemoScene>(DemoInstallDirectory(), demo::kPlayerStart.x,
                                            demo::kPlayerStart.y, demo::kPlayerStart.z);
    if (made->ok()) made->renderer().Redraw(made->display());
    return made;
  }();
  return scene->ok() ? scene.get() : nullptr;
}

}  // namespace kv::bench
