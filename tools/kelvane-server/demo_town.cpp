/*
 * Builds the demo town's fixed content: the starting cities, items on the ground and in
 * containers, dressed townsfolk set to wander, and a new player's clothes and backpack. Place,
 * PutInto and Wear each create an item under a fresh serial and hand it to the world. Place and
 * PutInto return the world's item, so callers set amount, hue or gump on it afterwards.
 * PopulateDemoTown lays the items before adding the townsfolk. FirstCharacter gives a default
 * record placed at city 0.
 */
#include "demo_town.h"

#include <array>

#include "data/spell_table.h"
#include "demo_ids.h"

namespace kv::server {
namespace {

Position At(const demo::Place& p) { return Position{p.x, p.y, p.z}; }

// Each entry holds an index, a town, a place name and a position, all at z 0. The inn start is the
// inn door with y + 1, the bank start the bank door with y - 1, and the homestead the house lot
// with x + 11.
constexpr std::array<StartingCity, 5> kCities = {{
    {0, kTownName, "The Crossroads", {demo::kPlayerStart.x, demo::kPlayerStart.y, 0}},
    {1, kTownName, "The Inn", {demo::kInnDoor.x, demo::kInnDoor.y + 1, 0}},
    {2, kTownName, "The Bank", {demo::kBankDoor.x, demo::kBankDoor.y - 1, 0}},
    {3, "Westfield", "The Homestead", {demo::kHouseMultiPlace.x + 11, demo::kHouseMultiPlace.y, 0}},
    {4, "The Keep", "Courtyard", {demo::kKeepCentre.x, demo::kKeepCentre.y, 0}},
}};

struct Garment {
  uint16_t graphic;
  uint8_t layer;
  uint16_t hue;
};

// A fixed townsperson: home and radius become the Wander area, and radius 0 is the watchman who
// stands still.
struct Townsperson {
  const char* name;
  uint16_t body;
  uint16_t skinHue;
  Position home;
  int radius;
  // Entries left out of an initialiser are zero, so a four-piece outfit's fifth slot has graphic
  // 0.
  std::array<Garment, 5> outfit;  // graphic 0 ends the list
};

// The watchman stands still by the chest, so that a test can click him by his place.
const std::array<Townsperson, 6> kTownsfolk = {{
    {"Osric the Watchman",
     kBodyMale,
     0x83EA,
     {1139, 1150, 0},
     0,
     {{{demo::kItemShirt, kLayerShirt, 0x0386},
       {demo::kItemPants, kLayerPants, 0x0386},
       {demo::kItemBoots, kLayerShoes, 0},
       {demo::kItemCap, kLayerHelm, 0x0386},
       {demo::kItemSword, kLayerOneHanded, 0}}}},
    {"Mira the Baker",
     kBodyFemale,
     0x83EA,
     {1149, 1151, 0},
     4,
     {{{demo::kItemShirt, kLayerShirt, 0x0035},
       {demo::kItemPants, kLayerPants, 0x01BB},
       {demo::kItemBoots, kLayerShoes, 0},
       {demo::kItemHair, kLayerHair, 0x044E}}}},
    {"Tobin the Crier",
     kBodyMale,
     0x83F5,
     {1145, 1149, 0},
     5,
     {{{demo::kItemRobe, kLayerRobe, 0x0021},
       {demo::kItemBoots, kLayerShoes, 0},
       {demo::kItemHair, kLayerHair, 0x0466},
       {demo::kItemBeard, kLayerBeard, 0x0466},
       {demo::kItemTorch, kLayerTwoHanded, 0}}}},
    {"Edda the Innkeeper",
     kBodyFemale,
     0x83EA,
     {1158, 1150, 0},
     3,
     {{{demo::kItemShirt, kLayerShirt, 0x0058},
       {demo::kItemPants, kLayerPants, 0},
       {demo::kItemBoots, kLayerShoes, 0},
       {demo::kItemHair, kLayerHair, 0x0455}}}},
    {"Garrick the Smith",
     kBodyMale,
     0x83F0,
     {1155, 1155, 0},
     3,
     {{{demo::kItemShirt, kLayerShirt, 0x0497},
       {demo::kItemPants, kLayerPants, 0x0497},
       {demo::kItemBoots, kLayerShoes, 0},
       {demo::kItemAxe, kLayerTwoHanded, 0},
       {demo::kItemBeard, kLayerBeard, 0x044E}}}},
    {"Pell the Guard",
     kBodyMale,
     0x83EA,
     {1140, 1152, 0},
     6,
     {{{demo::kItemShirt, kLayerShirt, 0x0386},
       {demo::kItemPants, kLayerPants, 0x0386},
       {demo::kItemBoots, kLayerShoes, 0},
       {demo::kItemSword, kLayerOneHanded, 0},
       {demo::kItemHair, kLayerHair, 0x0467}}}},
}};

// Lays an item on the ground. wireFields chooses which optional fields it is sent with, none by
// default.
Item& Place(World& world, uint16_t graphic, Position at, uint8_t wireFields = 0) {
  Item item;
  item.serial = world.NewItemSerial();
  item.graphic = graphic;
  item.position = at;
  item.wireFields = wireFields;
  return world.AddItem(item);
}

// Puts an item inside a container: x and y are its place within the container's gump, and z is 0.
Item& PutInto(World& world, uint32_t container, uint16_t graphic, uint16_t amount, int x, int y,
              uint16_t hue = 0) {
  Item item;
  item.serial = world.NewItemSerial();
  item.graphic = graphic;
  item.amount = amount;
  item.position = Position{x, y, 0};
  item.container = container;
  item.hue = hue;
  return world.AddItem(item);
}

// A worn item gets the wearer's serial and a layer instead of a position.
void Wear(World& world, uint32_t wearer, const Garment& garment) {
  Item item;
  item.serial = world.NewItemSerial();
  item.graphic = garment.graphic;
  item.layer = garment.layer;
  item.hue = garment.hue;
  item.wearer = wearer;
  world.AddItem(item);
}

// Two steps from where new characters start: a fallen traveller's corpse with what he
// carried (his hair too, which the corpse's window does not show) and a chessboard with
// a game under way.
void LayCorpseAndBoard(World& world) {
  // The corpse lies at the start's x - 2, y + 2, and the board at x + 2, y + 1.
  Item& corpse = Place(world, demo::kItemCorpse,
                       {demo::kPlayerStart.x - 2, demo::kPlayerStart.y + 2, 0}, kWireAmount);
  corpse.amount = kBodyMale;  // a corpse's amount is the body it was
  corpse.gump = kGumpCorpse;
  PutInto(world, corpse.serial, demo::kItemHair, 1, 60, 100, 0x044E);
  PutInto(world, corpse.serial, demo::kItemSword, 1, 40, 120);
  PutInto(world, corpse.serial, demo::kItemSilverCoin, 17, 80, 150);
  PutInto(world, corpse.serial, demo::kItemBlackPearl, 4, 50, 160, 0x0481);

  Item& board =
      Place(world, demo::kItemChessboard, {demo::kPlayerStart.x + 2, demo::kPlayerStart.y + 1, 0});
  board.gump = kGumpChessboard;
  struct Piece {
    int kind;  // 2k white, 2k + 1 black
    int file, rank;
  };
  // The squares are 31 x 23 pixels from (16, 12); a piece stands 26 x 30 on its square.
  constexpr Piece kPieces[] = {{0, 4, 7}, {2, 3, 7}, {10, 4, 4}, {10, 2, 6},
                               {1, 4, 0}, {3, 3, 0}, {11, 4, 3}, {9, 6, 2}};
  // For example, kind 0 on file 4, rank 7 goes to x 16 + 124 + 2 = 142 and y 12 + 161 - 9 = 164,
  // with graphic kChessPieceFirst + 0.
  for (const Piece& p : kPieces) {
    PutInto(world, board.serial, uint16_t(kChessPieceFirst + p.kind), 1, 16 + 31 * p.file + 2,
            12 + 23 * p.rank - 9);
  }
}

// Places inside a container lie within its gump's item area: the backpack's is
// (44, 65)-(187, 160), the bag's (29, 34)-(138, 129), the chests' (18, 105)-(163, 179).
void LayGroundItems(World& world) {
  // A stack of coins: sent with its amount.
  Item& gold = Place(world, demo::kItemGoldCoin, At(demo::kSpotGoldPile), kWireAmount);
  gold.amount = 250;

  // A chest sent with none of the optional fields, holding coins, food and a bag.
  Item& chest = Place(world, demo::kStaticWoodenChest, At(demo::kSpotChest));
  chest.gump = kGumpWoodenChest;
  // The chest's later contents are addressed by this copied serial rather than through the
  // reference.
  const uint32_t chestSerial = chest.serial;
  PutInto(world, chestSerial, demo::kItemGoldCoin, 120, 40, 120);
  PutInto(world, chestSerial, demo::kItemApple, 3, 70, 140);
  PutInto(world, chestSerial, demo::kItemBlackPearl, 12, 100, 125, 0x0481);
  // The bag sits in the chest and the ingots sit in the bag, so the nesting is two containers
  // deep.
  Item& bag = PutInto(world, chestSerial, demo::kItemBag, 1, 130, 150);
  bag.gump = kGumpBag;
  PutInto(world, bag.serial, demo::kItemIngot, 8, 50, 60, 0x0496);

  // Goods on the store counter; the apples carry every optional field.
  Item& bread = Place(world, demo::kItemBread, At(demo::kSpotGoods), kWireAmount);
  bread.amount = 5;
  Position applesAt = At(demo::kSpotGoods);
  applesAt.x -= 1;
  // These flags make the apples carry all five optional fields named here.
  Item& apples = Place(world, demo::kItemApple, applesAt,
                       kWireIncrement | kWireAmount | kWireDirection | kWireHue | kWireFlags);
  apples.amount = 3;
  apples.hue = 0x0026;
  apples.flags = 0x20;
  Position arrowsAt = At(demo::kSpotGoods);
  arrowsAt.x += 1;
  Item& arrows = Place(world, demo::kItemArrow, arrowsAt, kWireAmount | kWireHue);
  arrows.amount = 40;
  arrows.hue = 0x0480;

  // A torch on the street, with the light direction.
  Item& torch = Place(world, demo::kItemTorch,
                      {demo::kTownCentre.x - 2, demo::kTownCentre.y + 2, 0}, kWireDirection);
  torch.direction = 1;

  // Ingots and logs outside the smithy.
  Item& ingots =
      Place(world, demo::kItemIngot, {demo::kSmithyDoor.x + 2, demo::kSmithyDoor.y - 2, 0},
            kWireAmount | kWireHue);
  ingots.amount = 15;
  ingots.hue = 0x0496;
  Item& logs = Place(world, demo::kItemLog, {demo::kSmithyDoor.x - 2, demo::kSmithyDoor.y - 2, 0},
                     kWireAmount);
  logs.amount = 20;

  // The bank's strongbox.
  Item& strongbox = Place(world, demo::kStaticMetalChest, At(demo::kBankChest));
  strongbox.gump = kGumpMetalChest;
  PutInto(world, strongbox.serial, demo::kItemGoldCoin, 5000, 60, 130);
  PutInto(world, strongbox.serial, demo::kItemSilverCoin, 300, 100, 140);

  LayCorpseAndBoard(world);

  // The house on its lot, and the cottage near the crossroads.
  for (Position at : {At(demo::kHouseMultiPlace), kCottagePlace}) {
    // The graphic is 0x4000 OR-ed with the multi number, which is also kept in multi. Both the lot
    // and the cottage get the same house.
    Item& house = Place(world, uint16_t(0x4000 | demo::kHouseMulti), at);
    house.multi = demo::kHouseMulti;
  }
}

void AddTownsfolk(World& world, uint32_t now) {
  // Each townsperson starts wandering 400 after the previous one: the first at now + 1000, the
  // sixth at now + 3000.
  uint32_t stagger = 0;
  for (const Townsperson& person : kTownsfolk) {
    Mobile m;
    m.serial = world.NewMobileSerial();
    m.name = person.name;
    m.body = person.body;
    m.hue = person.skinHue;
    m.position = person.home;
    m.direction = 4;
    m.sex = person.body == kBodyFemale ? 1 : 0;
    m.wander = Wander{person.home, person.radius, now + 1000 + stagger};
    stagger += 400;
    const uint32_t serial = world.AddMobile(std::move(m)).serial;
    // All five slots are visited, and zero-graphic slots are skipped rather than ending the loop.
    for (const Garment& g : person.outfit) {
      if (g.graphic != 0) Wear(world, serial, g);
    }
  }
}

// A book of a few spells of several circles, and a scroll of one it lacks to put in.
void PackSpellbook(World& world, uint32_t pack) {
  // Each spell becomes a scroll whose graphic is offset from kSpellScrollGraphic and whose amount
  // is the spell plus one. Spell 42, for example, gives kSpellScrollGraphic + 42 with amount 43.
  // The scrolls lie at 0, 0 in the book.
  constexpr int kSpells[] = {0, 1, 2, 7, 16, 21, 25, 42};
  constexpr int kLooseScroll = 19;
  Item& book = PutInto(world, pack, demo::kItemSpellbook, 1, 60, 115);
  book.gump = kGumpSpellbook;
  const uint32_t bookSerial = book.serial;
  for (int spell : kSpells) {
    const uint16_t scroll = uint16_t(data::kSpellScrollGraphic + spell);
    PutInto(world, bookSerial, scroll, uint16_t(spell + 1), 0, 0);
  }
  // The loose scroll goes into the backpack beside the book, not into it.
  PutInto(world, pack, uint16_t(data::kSpellScrollGraphic + kLooseScroll), 1, 100, 125);
}

// 3000 is kept, while 3001 and above become 0.
uint16_t ValidHue(uint16_t hue) { return hue <= 3000 ? hue : 0; }

}  // namespace

// A span over the constant table, valid for the whole program.
std::span<const StartingCity> StartingCities() { return kCities; }

// The lookup matches the index field, not the array position. An unknown index, such as 9, falls
// back to the first city, the crossroads.
Position StartingPlace(uint8_t cityIndex) {
  for (const StartingCity& c : kCities) {
    if (c.index == cityIndex) return c.place;
  }
  return kCities[0].place;
}

std::string WelcomeText() { return std::string("Welcome to the demo town of ") + kTownName + "."; }

void PopulateDemoTown(World& world, uint32_t now) {
  LayGroundItems(world);
  AddTownsfolk(world, now);
}

// The shirt hue depends on the body: 0x0026 for the female body, 0x0059 otherwise. Trousers and
// boots are the same for everyone.
void DressPlayer(World& world, const Mobile& player, const CharacterRecord& c) {
  const bool female = c.body == kBodyFemale;
  Wear(world, player.serial,
       {demo::kItemShirt, kLayerShirt, female ? uint16_t(0x0026) : uint16_t(0x0059)});
  Wear(world, player.serial, {demo::kItemPants, kLayerPants, 0x01BB});
  Wear(world, player.serial, {demo::kItemBoots, kLayerShoes, 0});
  // Hair is worn only when a style is chosen. A beard also needs a body other than the female one.
  if (c.hairStyle != 0)
    Wear(world, player.serial, {demo::kItemHair, kLayerHair, ValidHue(c.hairHue)});
  if (c.beardStyle != 0 && !female) {
    Wear(world, player.serial, {demo::kItemBeard, kLayerBeard, ValidHue(c.beardHue)});
  }
  // The backpack is worn on its own layer with its gump. Its contents go in by the serial that
  // AddItem returns.
  Item backpack;
  backpack.serial = world.NewItemSerial();
  backpack.graphic = demo::kItemBackpack;
  backpack.layer = kLayerBackpack;
  backpack.wearer = player.serial;
  backpack.gump = kGumpBackpack;
  const uint32_t pack = world.AddItem(backpack).serial;
  PutInto(world, pack, demo::kItemGoldCoin, 100, 45, 70);
  PutInto(world, pack, demo::kItemBread, 2, 80, 75);
  PutInto(world, pack, demo::kItemTorch, 1, 110, 80);
  PutInto(world, pack, demo::kItemCap, 1, 140, 100, 0x0026);
  PackSpellbook(world, pack);
}

// The hash argument is stored as given. The record starts with a male body, hair style 1 and
// facing direction 4, at city 0's place.
CharacterRecord FirstCharacter(const std::string& name, const std::string& passwordHash,
                               uint32_t now) {
  CharacterRecord c;
  c.name = name;
  c.password = passwordHash;
  c.created = now;
  c.body = kBodyMale;
  c.skinHue = 0x83EA;
  c.hairStyle = 1;
  c.hairHue = 0x044E;
  const Position start = StartingPlace(0);
  c.x = start.x;
  c.y = start.y;
  c.z = start.z;
  c.direction = 4;
  return c;
}

}  // namespace kv::server
