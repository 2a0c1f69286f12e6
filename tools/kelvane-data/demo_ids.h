#pragma once
// Tile ids, texture ids and places of the demo world written by `kelvane-data generate`.
// The art generator draws exactly these ids; the demo server places the player and its
// items at the places below. Ids that the client itself gives meaning to (coins,
// spellbooks, the corpse, the containers, the cursor art, the no-draw graphics, the
// foliage ranges, the skipped land ids) keep that meaning here.
#include <cstdint>

namespace kv::demo {

struct Place {
  int x;
  int y;
  int z;
};

// ---------------------------------------------------------------------------------------
// Land tile ids (art entries 0..16383). Texture ids name "texmaps.mul" entries (64 x 64).

inline constexpr uint16_t kLandVoid = 0x0000;        // every unwritten map block; impassable, black
inline constexpr uint16_t kLandNoDraw = 0x0002;      // never drawn by the client
inline constexpr uint16_t kLandGrassFirst = 0x0003;  // 4 variants 0x0003..0x0006
inline constexpr uint16_t kLandSandFirst = 0x0016;   // 4 variants 0x0016..0x0019
inline constexpr uint16_t kLandDirtFirst = 0x0071;   // 4 variants 0x0071..0x0074
// 4 variants 0x00A8..0x00AB, impassable, no texture
inline constexpr uint16_t kLandWaterFirst = 0x00A8;
inline constexpr uint16_t kLandRockFirst = 0x00DC;   // 4 variants 0x00DC..0x00DF, hills and plateau
inline constexpr uint16_t kLandCliffFirst = 0x00E4;  // 4 variants 0x00E4..0x00E7, impassable
inline constexpr uint16_t kLandCaveMouthFirst = 0x01AE;  // 0x01AE..0x01B5: ignored by the walk test
inline constexpr uint16_t kLandDarkness = 0x01DB;        // also ignored by the walk test
inline constexpr uint16_t kLandOutsideRegion = 0x0244;   // the second region's outside; impassable
// 4 variants 0x0500..0x0503, town square and keep
inline constexpr uint16_t kLandCobblesFirst = 0x0500;
inline constexpr int kLandVariants = 4;

inline constexpr uint16_t kTextureGrass = 1;
inline constexpr uint16_t kTextureSand = 2;
inline constexpr uint16_t kTextureDirt = 3;
inline constexpr uint16_t kTextureRock = 4;
inline constexpr uint16_t kTextureCliff = 5;
inline constexpr uint16_t kTextureCobbles = 6;

// ---------------------------------------------------------------------------------------
// Static tile ids (art entry 0x4000 + id).

inline constexpr uint16_t kStaticNoDraw = 0x0001;       // graphics >= 0x4000 are read as this one
inline constexpr uint16_t kStaticNoDrawFirst = 0x2198;  // no-draw markers 0x2198..0x21A2
inline constexpr uint16_t kStaticNoDrawLast = 0x21A2;

// Buildings.
inline constexpr uint16_t kStaticStoneWallCorner = 0x0050;  // impassable, height 20
inline constexpr uint16_t kStaticStoneWallX = 0x0051;    // wall running along x (north/south face)
inline constexpr uint16_t kStaticStoneWallY = 0x0052;    // wall running along y (east/west face)
inline constexpr uint16_t kStaticStoneWindowX = 0x0053;  // wall with window, along x
inline constexpr uint16_t kStaticStoneWindowY = 0x0054;
inline constexpr uint16_t kStaticPlasterWallCorner = 0x0058;
inline constexpr uint16_t kStaticPlasterWallX = 0x0059;
inline constexpr uint16_t kStaticPlasterWallY = 0x005A;
inline constexpr uint16_t kStaticPlasterWindowX = 0x005B;
inline constexpr uint16_t kStaticPlasterWindowY = 0x005C;
inline constexpr uint16_t kStaticWoodFloor = 0x0495;   // surface, height 0
inline constexpr uint16_t kStaticStoneFloor = 0x0519;  // surface, height 0
// Closed doors: impassable + door flag, height 20. "West" stands in a wall along y,
// "South"/"North" in a wall along x.
inline constexpr uint16_t kStaticDoorWest = 0x0692;
inline constexpr uint16_t kStaticDoorSouth = 0x06F5;
inline constexpr uint16_t kStaticDoorNorth = 0x06F6;
// Open doors (door flag only, height 20): the doorways of the town's buildings and the
// house multi, so that they can be walked into.
inline constexpr uint16_t kStaticDoorOpenWest = 0x0693;
inline constexpr uint16_t kStaticDoorOpenSouth = 0x06F7;
inline constexpr uint16_t kStaticDoorOpenNorth = 0x06F8;
inline constexpr uint16_t kStaticGate = 0x0846;  // fence gate: impassable + door flag, height 10
inline constexpr uint16_t kStaticGateOpen = 0x0873;  // open gate: door flag, not impassable
inline constexpr uint16_t kStaticFenceX = 0x0863;    // impassable, height 10
inline constexpr uint16_t kStaticFenceY = 0x0864;
// Roofs: roof flag, height 3; variant +0 inside, +1 north/south eaves, +2 west/east
// eaves, +3 corners.
inline constexpr uint16_t kStaticRoofSlateFirst = 0x05B3;   // 0x05B3..0x05B6
inline constexpr uint16_t kStaticRoofThatchFirst = 0x05B7;  // 0x05B7..0x05BA
inline constexpr uint16_t kStaticAwning = 0x0C10;  // market awning: not a ceiling, height 2
// Stairs: surface + bridge (0x400), height 10; the suffix names the side that rises.
inline constexpr uint16_t kStaticStairsNorth = 0x0736;  // orientation bits clear
inline constexpr uint16_t kStaticStairsEast = 0x0737;   // bit 30
inline constexpr uint16_t kStaticStairsSouth = 0x0738;  // bits 30 and 31
inline constexpr uint16_t kStaticStairsWest = 0x0739;   // bit 31
inline constexpr uint16_t kStaticBridgeDeck = 0x07C0;   // surface, height 0
inline constexpr uint16_t kStaticBridgeRampEast =
    0x07C1;  // rises to the east; surface + bridge, height 10
inline constexpr uint16_t kStaticBridgeRampWest = 0x07C2;  // rises to the west
inline constexpr uint16_t kStaticBridgeRail = 0x07C3;      // impassable, height 6

// Furniture and town dressing.
inline constexpr uint16_t kStaticCounter = 0x0B40;  // impassable + surface, height 6
inline constexpr uint16_t kStaticTable = 0x0B3F;    // impassable + surface, height 6
inline constexpr uint16_t kStaticChair = 0x0B56;    // height 4
inline constexpr uint16_t kStaticBed = 0x0A5A;      // impassable + surface, height 6
inline constexpr uint16_t kStaticAnvil = 0x0FAF;    // impassable, height 6
inline constexpr uint16_t kStaticForge = 0x0FB1;    // impassable + light source (light 3)
inline constexpr uint16_t kStaticLampPost =
    0x0B21;  // impassable + light source (light 1), height 20
inline constexpr uint16_t kStaticWallTorch = 0x0A0C;  // light source (light 2), height 4
inline constexpr uint16_t kStaticSignFirst =
    0x0BD0;  // hanging shop signs 0x0BD0..0x0BD3, not a ceiling
inline constexpr uint16_t kStaticSignPost = 0x0B9A;  // impassable, height 12
inline constexpr uint16_t kStaticNoticeBoard =
    0x1E5E;  // named and solid only through the tile-data patch
inline constexpr uint16_t kStaticRubble = 0x1363;   // impassable rocks, height 4
inline constexpr uint16_t kStaticLogPile = 0x1BDE;  // static stack of logs, impassable
inline constexpr uint16_t kStaticBarrel = 0x0FAE;   // impassable, height 8
// Static water 0x1796..0x17B2 (6038..6066): impassable, height 4 (the basin's rim).
inline constexpr uint16_t kStaticWaterFirst = 0x1796;
inline constexpr uint16_t kStaticWaterLast = 0x17B2;
inline constexpr uint16_t kStaticFountain = 0x1731;  // animated spout; frames 0x1731..0x1736
inline constexpr int kFountainFrames = 6;
inline constexpr uint16_t kStaticFountainRim = 0x1740;  // impassable, height 4
inline constexpr uint16_t kStaticCaveFloor = 0x053B;    // surface, height 0
inline constexpr uint16_t kStaticCaveWall = 0x025C;     // impassable, height 20
inline constexpr uint16_t kStaticStalagmite = 0x025D;   // impassable, height 10
inline constexpr uint16_t kStaticHouseMulti =
    0x0BB6;  // the house multi's own graphic (a floor tile)

// Nature.
inline constexpr uint16_t kStaticTreeTrunk = 0x0CCD;   // impassable, height 20
inline constexpr uint16_t kStaticTreeLeaves = 0x0CCE;  // foliage, height 20
inline constexpr uint16_t kStaticPineTrunk = 0x0CD0;
inline constexpr uint16_t kStaticPineLeaves = 0x0CD1;
inline constexpr uint16_t kStaticBush = 0x0C84;       // foliage + impassable, height 5
inline constexpr uint16_t kStaticFlowers = 0x0C3A;    // background decal
inline constexpr uint16_t kStaticGrassTuft = 0x0C45;  // background decal
inline constexpr uint16_t kStaticRug = 0x0AD1;        // background decal, indoors
inline constexpr uint16_t kStaticPuddle = 0x1B00;     // background decal, translucent
// The foliage range table: pieces of one big plant stand one cell apart along an x + y
// diagonal ((x + i, y - i) holds first + i); every piece is foliage.
inline constexpr uint16_t kFoliageRanges[9][2] = {
    {0x0D45, 0x0D4C}, {0x0D4D, 0x0D53}, {0x0D5C, 0x0D62}, {0x0D63, 0x0D69}, {0x0D73, 0x0D79},
    {0x0D7A, 0x0D7F}, {0x0D87, 0x0D8B}, {0x0D8C, 0x0D90}, {0x12BE, 0x12C7}};

// Containers (container flag), with the client's own graphic meanings.
inline constexpr uint16_t kStaticBasket = 0x0990;
inline constexpr uint16_t kStaticWoodenBox = 0x09AA;
inline constexpr uint16_t kStaticCrate = 0x0E3D;
inline constexpr uint16_t kStaticMetalChest = 0x0E40;
inline constexpr uint16_t kStaticWoodenChest = 0x0E42;
inline constexpr uint16_t kStaticBookcase = 0x0A97;  // 0x0A97..0x0A9E
inline constexpr uint16_t kStaticDresser = 0x0A2C;   // 0x0A2C..0x0A53 drawers and armoires
inline constexpr uint16_t kItemBackpack = 0x0E75;    // container + wearable, layer 21
inline constexpr uint16_t kItemBag = 0x0E76;
inline constexpr uint16_t kItemPouch = 0x0E79;
inline constexpr uint16_t kItemBankBox = 0x09B2;
inline constexpr uint16_t kItemChessboard = 0x0FA6;
inline constexpr uint16_t kItemBackgammon = 0x0E1C;
inline constexpr uint16_t kItemDisplayCase = 0x2AF8;  // 11000: contents sorted by x
inline constexpr uint16_t kItemCorpse = 0x2006;
inline constexpr uint16_t kItemSpellbook = 0x0EFA;  // container + wearable, layer 1
inline constexpr uint16_t kItemSpellbookOld = 0x0E3B;

// Goods (stackable). A coin pile shows graphic + 0, + 1 or + 2 by amount.
inline constexpr uint16_t kItemGoldCoin = 0x0EED;    // 0x0EED..0x0EEF
inline constexpr uint16_t kItemSilverCoin = 0x028E;  // 0x028E..0x0290
inline constexpr uint16_t kItemBread = 0x097B;
inline constexpr uint16_t kItemApple = 0x09D0;
inline constexpr uint16_t kItemArrow = 0x0F3F;
inline constexpr uint16_t kItemLog = 0x1BDD;
inline constexpr uint16_t kItemIngot = 0x1BF2;
inline constexpr uint16_t kItemBlackPearl = 0x0F7A;

// Wearables: `quality` is the layer; `animId` is the body frame set (400..999) and,
// + 50000, the paperdoll gump.
inline constexpr uint16_t kItemShirt = 0x1517;        // layer 5, anim 500
inline constexpr uint16_t kItemPants = 0x152E;        // layer 4, anim 501
inline constexpr uint16_t kItemBoots = 0x170B;        // layer 3, anim 502
inline constexpr uint16_t kItemRobe = 0x1F03;         // layer 22, anim 503
inline constexpr uint16_t kItemDeathShroud = 0x204E;  // layer 22, anim 504
inline constexpr uint16_t kItemHair = 0x203B;         // layer 11, anim 505
inline constexpr uint16_t kItemBeard = 0x203E;        // layer 16, anim 506
inline constexpr uint16_t kItemCap = 0x1715;          // layer 6, anim 508
inline constexpr uint16_t kItemSword = 0x0F5E;        // layer 1, anim 0x260
inline constexpr uint16_t kItemAxe = 0x0F49;          // layer 2, two-handed, anim 0x263
inline constexpr uint16_t kItemTorch = 0x0A12;        // layer 2, light source (light 2), anim 0x241
inline constexpr uint16_t kBackpackAnim = 507;
inline constexpr uint16_t kCapAnim = 508;

// Cursor shapes are drawn from these static art ids.
inline constexpr uint16_t kCursorArtFirst = 0x2053;
inline constexpr uint16_t kCursorArtLast = 0x2079;

// Light numbers (static record `quality` of light sources).
inline constexpr uint8_t kLightLamp = 1;
inline constexpr uint8_t kLightTorch = 2;
inline constexpr uint8_t kLightForge = 3;

// ---------------------------------------------------------------------------------------
// Places. The surface demo region is the square x 1024..1279, y 1024..1279 (blocks
// 128..159 by 128..159), an island in a sea band 24 cells wide; everything else of the
// surface is void land. Ground z is 0 unless said otherwise.

inline constexpr int kRegionX0 = 1024;
inline constexpr int kRegionY0 = 1024;
inline constexpr int kRegionSize = 256;
inline constexpr int kSeaBand = 24;

inline constexpr Place kPlayerStart{1144, 1156, 0};  // in the square, just south of the crossing
inline constexpr Place kTownCentre{1144, 1152, 0};   // crossing of the two town roads
inline constexpr Place kFountain{1149, 1147, 0};     // animated spout; static water around it
// Main road: y 1151..1153 from shore to shore (crosses the bridge); town road x 1143..1145
// from y 1084 to 1224; a path from (1143, 1124) west and north to the cave. The cobbled
// square is x 1136..1151, y 1143..1159.
inline constexpr int kRoadY0 = 1151;
inline constexpr int kTownRoadX0 = 1143;
// General store: walls x 1124..1131, y 1141..1148, door south at (1127, 1148).
inline constexpr Place kStoreDoor{1127, 1148, 0};
inline constexpr Place kStoreCounter{1126, 1143, 0};
// Two-storey inn: walls x 1154..1163, y 1139..1148, door (1158, 1148); upper floor z 20;
// stairs rising north on x 1162, y 1146 (base 0) .. 1143 (base 15); landing (1162, 1142, 20).
inline constexpr Place kInnDoor{1158, 1148, 0};
inline constexpr Place kInnStairsBottom{1162, 1146, 0};
inline constexpr Place kInnUpstairs{1160, 1142, 20};
// Bank: walls x 1124..1133, y 1156..1164, door north at (1128, 1156); a closed back
// door at (1133, 1160).
inline constexpr Place kBankDoor{1128, 1156, 0};
inline constexpr Place kBankChest{1125, 1162, 0};
// Smithy: walls x 1152..1159, y 1157..1164, door north at (1155, 1157); forge and anvil inside.
inline constexpr Place kSmithyDoor{1155, 1157, 0};
// A river (water land at z -5) meanders from sea to sea; it runs straight on x 1174..1176
// for y 1149..1155. The bridge deck at z 5 on
// x 1174..1176, y 1151..1153, ramps on x 1173 (rises east) and x 1177 (rises west).
inline constexpr Place kBridgeCentre{1175, 1152, 5};
// Plateau of rock land at z 40 (x 1054..1114, y 1054..1093; ramps of 6 cells on its
// north, west and east sides) with a cliff of impassable land along its south face
// (y 1093). A cave whose ground lies well above the player: a tunnel x 1082..1084,
// y 1075..1093 opens in the cliff; a chamber x 1074..1092, y 1064..1074; cave floor
// statics at z 0 under land at z 40 (land ids the walk test ignores), walls around.
// kCaveMouth is the path cell in front of the opening.
inline constexpr Place kCaveMouth{1083, 1094, 0};
inline constexpr Place kCaveChamber{1083, 1069, 0};
// Rolling textured hills (corners differ, up to z 24, rock above 18) east of the river:
// x 1196..1250, y 1054..1124.
inline constexpr Place kHills{1224, 1080, 0};
// Cell whose four corners are equal (z 10) while its 4 x 4 surroundings are not: drawn
// stretched. (A one-cell bump in the east meadow.)
inline constexpr Place kEqualCornersSloped{1210, 1190, 10};
// Free lot for the house multi (grass, no statics): x 1084..1099, y 1159..1174.
inline constexpr Place kHouseMultiPlace{1091, 1166, 0};
inline constexpr uint16_t kHouseMulti = 0x64;  // multi number; its item graphic is 0x4064
// A garden made by a last-wins map patch: block (138, 146) = cells x 1104..1111,
// y 1168..1175 holds, through the patch file, a ring of dirt in grass (plain grass on disk).
inline constexpr int kPatchedMapBlockX = 138;
inline constexpr int kPatchedMapBlockY = 146;
// Statics block (143, 141) gains the notice board by a statics patch.
inline constexpr int kPatchedStaticsBlockX = 143;
inline constexpr int kPatchedStaticsBlockY = 141;
inline constexpr Place kNoticeBoard{1146, 1131, 0};
// Statics block (150, 150) holds rubble on disk that the patch file hides.
inline constexpr int kHiddenStaticsBlockX = 150;
inline constexpr int kHiddenStaticsBlockY = 150;
// Places for the demo server's items.
inline constexpr Place kSpotGoldPile{1146, 1154, 0};
inline constexpr Place kSpotChest{1141, 1150, 0};
inline constexpr Place kSpotGoods{1127, 1143, 6};  // on the store counter

// The second region: a small walled keep x 5128..5191, y 128..191 on cobbles; x below
// 5120 reads as kLandOutsideRegion from here.
inline constexpr int kKeepX0 = 5128;
inline constexpr int kKeepY0 = 128;
inline constexpr int kKeepSize = 64;
inline constexpr Place kKeepCentre{5160, 160, 0};

}  // namespace kv::demo
