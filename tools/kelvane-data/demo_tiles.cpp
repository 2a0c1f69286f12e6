/*
 * Fills the demo's land and static tile tables and serializes them. MakeDemoTiles starts from
 * default entries and runs the land, building, furniture, nature and item passes. Each pass writes
 * runs of consecutive ids through Land or Static, and a later write to an id replaces an earlier
 * one. PatchedDemoTiles relies on this to give the notice board its real entry. SerializeTileData
 * lays out all 512 groups of 32 land and 32 static records at the offsets the data library gives,
 * and SerializeStaticGroup produces one static group alone for the patch file.
 */
#include "demo_tiles.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "data/spell_table.h"
#include "data/tile_flags.h"
#include "demo_ids.h"

namespace kv::demo {
namespace {

using namespace data::tile_flags;

// Names are fixed 20-byte fields. Shorter names are zero-padded, and a name of 20 or more
// characters fills the field with no trailing zero.
void SetName(std::array<char, 20>& field, std::string_view name) {
  field.fill(0);
  std::memcpy(field.data(), name.data(), std::min(name.size(), field.size()));
}

// Gives count consecutive land ids from first the same name, flags and texture, so every variant
// of a ground reads alike. Other fields keep their prior values.
void Land(TileTable& table, uint16_t first, int count, std::string_view name, uint32_t flags,
          uint16_t texture) {
  for (int i = 0; i < count; ++i) {
    data::LandTileData& tile = table.land[first + i];
    tile.flags = flags;
    tile.textureId = texture;
    SetName(tile.name, name);
  }
}

// Field order matters at the call sites: {"door", kImpassable | kDoor, 20, 90} sets height 20 and
// weight 90. A fifth value sets quality, which the light sources below fill with their light
// constant.
struct StaticSpec {
  std::string_view name;
  uint32_t flags = 0;
  uint8_t height = 0;
  uint8_t weight = 0;
  uint8_t quality = 0;
  uint16_t animId = 0;
};

// Like Land, this overwrites count consecutive static ids starting at first. Ids first to first +
// count - 1 must lie within the table's 16384 entries.
void Static(TileTable& table, uint16_t first, int count, const StaticSpec& spec) {
  for (int i = 0; i < count; ++i) {
    data::StaticTileData& tile = table.statics[first + i];
    tile.flags = spec.flags;
    tile.height = spec.height;
    tile.weight = spec.weight;
    tile.quality = spec.quality;
    tile.animId = spec.animId;
    SetName(tile.name, spec.name);
  }
}

void AddLand(TileTable& t) {
  // In this pass only void, water, cliff and the outside-region tile are impassable, and only
  // water is also translucent.
  Land(t, kLandVoid, 1, "void", kImpassable, 0);
  Land(t, kLandNoDraw, 1, "nodraw", 0, 0);
  Land(t, kLandGrassFirst, kLandVariants, "grass", 0, kTextureGrass);
  Land(t, kLandSandFirst, kLandVariants, "sand", 0, kTextureSand);
  Land(t, kLandDirtFirst, kLandVariants, "dirt", 0, kTextureDirt);
  Land(t, kLandWaterFirst, kLandVariants, "water", kImpassable | kTranslucent, 0);
  Land(t, kLandRockFirst, kLandVariants, "rock", 0, kTextureRock);
  Land(t, kLandCliffFirst, kLandVariants, "cliff", kImpassable, kTextureCliff);
  // The cave mouth has eight ids rather than kLandVariants, matching the random.Below(8) choice
  // the terrain makes for it.
  Land(t, kLandCaveMouthFirst, 8, "cave entrance", 0, kTextureRock);
  Land(t, kLandDarkness, 1, "darkness", 0, 0);
  Land(t, kLandOutsideRegion, 1, "void", kImpassable, 0);
  Land(t, kLandCobblesFirst, kLandVariants, "cobblestones", 0, kTextureCobbles);
}

void AddBuildings(TileTable& t) {
  Static(t, kStaticNoDraw, 1, {"nodraw"});
  Static(t, kStaticNoDrawFirst, kStaticNoDrawLast - kStaticNoDrawFirst + 1, {"nodraw"});
  // One spec is shared by the three stone wall pieces starting at the corner id.
  const StaticSpec wall{"stone wall", kImpassable, 20};
  Static(t, kStaticStoneWallCorner, 3, wall);
  Static(t, kStaticStoneWindowX, 2, {"stone wall with window", kImpassable, 20});
  Static(t, kStaticPlasterWallCorner, 3, {"plaster wall", kImpassable, 20});
  Static(t, kStaticPlasterWindowX, 2, {"plaster wall with window", kImpassable, 20});
  Static(t, kStaticWoodFloor, 1, {"wooden floor", kSurface, 0});
  Static(t, kStaticStoneFloor, 1, {"stone floor", kSurface, 0});
  for (uint16_t door : {kStaticDoorWest, kStaticDoorSouth, kStaticDoorNorth}) {
    // Closed doors are impassable; the open ids below keep only kDoor, so walkers can pass through
    // them.
    Static(t, door, 1, {"door", kImpassable | kDoor, 20, 90});
  }
  for (uint16_t door : {kStaticDoorOpenWest, kStaticDoorOpenSouth, kStaticDoorOpenNorth}) {
    Static(t, door, 1, {"open door", kDoor, 20, 90});
  }
  Static(t, kStaticGate, 1, {"gate", kImpassable | kDoor, 10, 90});
  Static(t, kStaticGateOpen, 1, {"open gate", kDoor, 10, 90});
  Static(t, kStaticFenceX, 2, {"fence", kImpassable, 10});
  Static(t, kStaticRoofSlateFirst, 4, {"slate roof", kRoof, 3});
  Static(t, kStaticRoofThatchFirst, 4, {"thatch roof", kRoof, 3});
  Static(t, kStaticAwning, 1, {"awning", kNotCeiling, 2});
  // Two orientation bits give the four stair facings: none for north, 30 for east, 30 and 31 for
  // south, and 31 for west. The bridge ramps reuse the east and west settings.
  Static(t, kStaticStairsNorth, 1, {"stairs", kSurface | kBridge, 10});
  Static(t, kStaticStairsEast, 1, {"stairs", kSurface | kBridge | kOrientation30, 10});
  Static(t, kStaticStairsSouth, 1,
         {"stairs", kSurface | kBridge | kOrientation30 | kOrientation31, 10});
  Static(t, kStaticStairsWest, 1, {"stairs", kSurface | kBridge | kOrientation31, 10});
  Static(t, kStaticBridgeDeck, 1, {"bridge", kSurface, 0});
  Static(t, kStaticBridgeRampEast, 1, {"bridge ramp", kSurface | kBridge | kOrientation30, 10});
  Static(t, kStaticBridgeRampWest, 1, {"bridge ramp", kSurface | kBridge | kOrientation31, 10});
  Static(t, kStaticBridgeRail, 1, {"bridge rail", kImpassable, 6});
}

void AddFurniture(TileTable& t) {
  Static(t, kStaticCounter, 1, {"counter", kImpassable | kSurface, 6});
  Static(t, kStaticTable, 1, {"table", kImpassable | kSurface, 6});
  Static(t, kStaticChair, 1, {"chair", 0, 4, 5});
  Static(t, kStaticBed, 1, {"bed", kImpassable | kSurface, 6});
  Static(t, kStaticAnvil, 1, {"anvil", kImpassable, 6, 255});
  Static(t, kStaticForge, 1, {"forge", kImpassable | kLightSource, 10, 255, kLightForge});
  Static(t, kStaticLampPost, 1, {"lamp post", kImpassable | kLightSource, 20, 255, kLightLamp});
  Static(t, kStaticWallTorch, 1, {"wall torch", kLightSource, 4, 255, kLightTorch});
  Static(t, kStaticSignFirst, 4, {"sign", kNotCeiling, 0, 255});
  Static(t, kStaticSignPost, 1, {"sign post", kImpassable, 12, 255});
  // The notice board keeps only a placeholder name and no flags here. PatchedDemoTiles rewrites
  // this entry.
  Static(t, kStaticNoticeBoard, 1, {"unused"});
  Static(t, kStaticRubble, 1, {"rubble", kImpassable, 4, 255});
  Static(t, kStaticLogPile, 1, {"logs", kImpassable, 8, 255});
  Static(t, kStaticBarrel, 1, {"barrel", kImpassable, 8, 50});
  // Water stands in a basin on dry ground: it needs a height of its own, or the ground
  // under it would stay standing and walkers would cross it.
  Static(t, kStaticWaterFirst, kStaticWaterLast - kStaticWaterFirst + 1,
         {"water", kImpassable | kTranslucent, 4});
  // All kFountainFrames consecutive ids carry kAnimated.
  Static(t, kStaticFountain, kFountainFrames, {"fountain", kImpassable | kAnimated, 10, 255});
  Static(t, kStaticFountainRim, 1, {"fountain", kImpassable, 4, 255});
  Static(t, kStaticCaveFloor, 1, {"cave floor", kSurface, 0});
  Static(t, kStaticCaveWall, 1, {"cave wall", kImpassable, 20});
  Static(t, kStaticStalagmite, 1, {"stalagmite", kImpassable, 10});
  Static(t, kStaticHouseMulti, 1, {"small house", kSurface, 0});
}

void AddNature(TileTable& t) {
  Static(t, kStaticTreeTrunk, 1, {"tree", kImpassable, 20, 255});
  Static(t, kStaticTreeLeaves, 1, {"leaves", kFoliage | kNotCeiling, 20, 255});
  Static(t, kStaticPineTrunk, 1, {"pine", kImpassable, 20, 255});
  Static(t, kStaticPineLeaves, 1, {"pine needles", kFoliage | kNotCeiling, 20, 255});
  Static(t, kStaticBush, 1, {"bush", kImpassable | kFoliage, 5, 255});
  Static(t, kStaticFlowers, 1, {"flowers", kBackground, 0, 255});
  Static(t, kStaticGrassTuft, 1, {"grass", kBackground, 0, 255});
  Static(t, kStaticRug, 1, {"rug", kBackground, 0, 255});
  Static(t, kStaticPuddle, 1, {"puddle", kBackground | kTranslucent, 0, 255});
  // Ranges 0, 2, 4 and 6 are impassable trunks, 1, 3, 5 and 7 are canopies marked kNotCeiling, and
  // range 8 is an impassable hedge. For example, range 3 gives "great canopy" with kFoliage |
  // kNotCeiling.
  for (int range = 0; range < 9; ++range) {
    uint16_t first = kFoliageRanges[range][0], last = kFoliageRanges[range][1];
    bool trunk = range % 2 == 0 && range < 8;
    Static(t, first, last - first + 1,
           {trunk        ? "great tree"
            : range == 8 ? "hedge"
                         : "great canopy",
            kFoliage | (trunk || range == 8 ? kImpassable : kNotCeiling), 20, 255});
  }
}

void AddItems(TileTable& t) {
  const uint32_t container = kContainer;
  for (uint16_t id : {uint16_t(0x0990), uint16_t(0x09AC), uint16_t(0x09B1)}) {
    Static(t, id, 1, {"basket", container, 3, 2});
  }
  Static(t, 0x09A8, 1, {"metal box", container, 3, 3});
  Static(t, 0x0E80, 1, {"metal box", container, 3, 3});
  Static(t, 0x09A9, 1, {"small crate", container, 5, 5});
  Static(t, 0x0E3C, 4, {"large crate", container | kImpassable, 8, 10});
  Static(t, 0x0E7E, 1, {"crate", container, 5, 5});
  Static(t, 0x09AA, 1, {"wooden box", container, 4, 4});
  Static(t, 0x0E7D, 1, {"wooden box", container, 4, 4});
  Static(t, 0x09AB, 1, {"metal chest", container, 5, 8});
  Static(t, 0x0E7C, 1, {"metal chest", container, 5, 8});
  Static(t, 0x09B0, 1, {"pouch", container, 1, 1});
  Static(t, kItemBankBox, 1, {"bank box", container, 1, 1});
  // For wearables the fifth value is quality and the sixth is animId. The backpack gets quality 21
  // and kBackpackAnim.
  Static(t, kItemBackpack, 1, {"backpack", container | kWearable, 3, 3, 21, kBackpackAnim});
  Static(t, kItemPouch, 1, {"pouch", container, 1, 1});
  Static(t, 0x0A2C, 0x0A53 - 0x0A2C + 1, {"dresser", container | kImpassable, 15, 25});
  Static(t, 0x0A97, 0x0A9E - 0x0A97 + 1, {"bookcase", container | kImpassable, 20, 25});
  Static(t, kItemBackgammon, 1, {"backgammon board", container, 1, 2});
  Static(t, 0x0FAD, 1, {"backgammon board", container, 1, 2});
  Static(t, kItemChessboard, 1, {"chessboard", container, 1, 2});
  Static(t, 0x0E40, 2, {"metal chest", container | kImpassable, 6, 25});
  Static(t, 0x0E42, 2, {"wooden chest", container | kImpassable, 6, 15});
  Static(t, kItemBag, 1, {"bag", container, 2, 1});
  Static(t, kItemDisplayCase, 1, {"display case", container | kImpassable, 10, 40});
  Static(t, kItemCorpse, 1, {"corpse", container, 6, 255});
  Static(t, kItemSpellbook, 1, {"spellbook", container | kWearable, 2, 3, 1});
  Static(t, kItemSpellbookOld, 1, {"spellbook", container | kWearable, 2, 3, 1});
  // One scroll id per spell, starting at the spell table's scroll graphic.
  Static(t, data::kSpellScrollGraphic, data::kSpellCount, {"scroll", 0, 1, 1});
  // Each coin kind takes three consecutive ids.
  Static(t, kItemGoldCoin, 3, {"gold coin", kStackable, 0, 0});
  Static(t, kItemSilverCoin, 3, {"silver coin", kStackable, 0, 0});
  Static(t, kItemBread, 1, {"bread loaf", kStackable, 1, 1});
  Static(t, kItemApple, 1, {"apple", kStackable, 1, 1});
  Static(t, kItemArrow, 1, {"arrow", kStackable, 0, 0});
  Static(t, kItemLog, 1, {"log", kStackable, 2, 2});
  Static(t, kItemIngot, 1, {"iron ingot", kStackable | kPartialHue, 1, 5});
  Static(t, kItemBlackPearl, 1, {"black pearl", kStackable, 0, 0});
  Static(t, kItemShirt, 1, {"shirt", kWearable | kPartialHue, 1, 1, 5, 500});
  Static(t, kItemPants, 1, {"pants", kWearable | kPartialHue, 1, 2, 4, 501});
  Static(t, kItemBoots, 1, {"boots", kWearable, 1, 3, 3, 502});
  Static(t, kItemRobe, 1, {"robe", kWearable | kPartialHue, 1, 3, 22, 503});
  Static(t, kItemDeathShroud, 1, {"death shroud", kWearable, 1, 1, 22, 504});
  Static(t, kItemHair, 1, {"hair", kWearable | kPartialHue, 0, 0, 11, 505});
  Static(t, kItemBeard, 1, {"beard", kWearable | kPartialHue, 0, 0, 16, 506});
  Static(t, kItemCap, 1, {"cap", kWearable | kPartialHue, 1, 1, 6, kCapAnim});
  Static(t, kItemSword, 1, {"sword", kWearable, 1, 6, 1, 0x260});
  Static(t, kItemAxe, 1, {"axe", kWearable, 1, 8, 2, 0x263});
  Static(t, kItemTorch, 1, {"torch", kWearable | kLightSource, 1, 1, kLightTorch, 0x241});
  // The whole cursor art range is named and marked kInternal.
  Static(t, kCursorArtFirst, kCursorArtLast - kCursorArtFirst + 1, {"cursor", kInternal});
}

// Writes a zero 4-byte header and then 32 records, for ids group*32 through group*32+31. The
// buffer at out must hold 4 + 32 * kStaticRecordBytes bytes.
void SerializeGroupInto(const TileTable& table, uint32_t group, uint8_t* out) {
  StoreLE32(out, 0);
  for (uint32_t i = 0; i < 32; ++i) {
    data::SerializeStaticRecord(table.statics[group * 32 + i],
                                {out + 4 + i * data::kStaticRecordBytes, data::kStaticRecordBytes});
  }
}

}  // namespace

TileTable MakeDemoTiles() {
  TileTable table;
  // The pass order matters only where two passes write the same id; in that case the later pass
  // wins.
  AddLand(table);
  AddBuildings(table);
  AddFurniture(table);
  AddNature(table);
  AddItems(table);
  return table;
}

TileTable PatchedDemoTiles() {
  TileTable table = MakeDemoTiles();
  // Rewriting this single entry after the base passes makes the patched table differ from
  // MakeDemoTiles only at the notice board.
  Static(table, kStaticNoticeBoard, 1, {"notice board", kImpassable, 12, 255});
  return table;
}

// Each group holds 32 ids, so an id of 100 would fall in group 3.
uint32_t PatchedStaticGroup() { return kStaticNoticeBoard / 32; }

std::vector<uint8_t> SerializeTileData(const TileTable& table) {
  // The file starts zeroed, so the 4-byte land group headers, which are never written below, stay
  // 0.
  std::vector<uint8_t> file(data::kTileDataFileBytes, 0);
  // 512 groups of 32 cover all 16384 entries of both tables.
  for (uint32_t group = 0; group < 512; ++group) {
    uint8_t* out = file.data() + data::LandGroupOffset(group);
    for (uint32_t i = 0; i < 32; ++i) {
      data::SerializeLandRecord(table.land[group * 32 + i],
                                {out + 4 + i * data::kLandRecordBytes, data::kLandRecordBytes});
    }
    SerializeGroupInto(table, group, file.data() + data::StaticGroupOffset(group));
  }
  return file;
}

std::vector<uint8_t> SerializeStaticGroup(const TileTable& table, uint32_t group) {
  // Sized for one group plus its header, which is the form a tile-data patch entry carries.
  std::vector<uint8_t> bytes(data::kStaticGroupFileBytes, 0);
  SerializeGroupInto(table, group, bytes.data());
  return bytes;
}

}  // namespace kv::demo
