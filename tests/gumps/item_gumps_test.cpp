// The item windows: where a dropped item lands in a container, refused drops into small
// containers, the click timing and lift threshold of a container window, and a wearable
// put on a free paperdoll layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tile_flags.h"
#include "gumps/container_gump.h"
#include "gumps/gump_fixture.h"
#include "gumps/item_gumps.h"
#include "gumps/item_tables.h"
#include "gumps/paperdoll_gump.h"
#include "gumps/yes_no_gump.h"
#include "world/mobile_object.h"
#include "world/world_fixture.h"

namespace kv::gumps {
namespace {

namespace flags = data::tile_flags;

constexpr uint16_t kBackpack = 0x0E75;  // opens gump 0x3C
constexpr uint16_t kPouch = 0x0E79;     // also gump 0x3C
constexpr uint16_t kRing = 0x1F09;      // a small item, 10 x 10
constexpr uint16_t kCap = 0x1715;       // wearable on layer 6
constexpr uint16_t kCapGump = 508;
constexpr uint32_t kPack = 0x40000010;
constexpr uint32_t kRingSerial = 0x40000011;
constexpr uint32_t kMobile = 0x00000005;

// Stands in for the game side of item handling. Each call is logged as one string in order, so a
// test compares the exact sequence. Lift always succeeds. LayerOf and GumpNumberOf know only the
// cap.
class RecordingHands final : public ItemHands {
 public:
  bool Targeting() const override { return targeting; }
  void Target(const world::ItemObject& item) override { Note("target", item.serial); }
  void Look(uint32_t serial) override { Note("look", serial); }
  void Use(uint32_t serial) override { Note("use", serial); }
  bool Lift(world::ItemObject& item, int, int) override {
    Note("lift", item.serial);
    return true;
  }
  // Returns a pointer into the optional, or null when nothing is held.
  const HeldItem* Held() const override { return held ? &*held : nullptr; }
  void DropHeld(uint16_t x, uint16_t y, int8_t z, uint32_t container) override {
    calls.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(z) + " in " + std::to_string(container));
  }
  void EquipHeld(uint8_t layer, uint32_t mobile) override {
    calls.push_back("equip " + std::to_string(layer) + " on " + std::to_string(mobile));
  }
  bool InReach(const world::ItemObject&) const override { return inReach; }
  uint8_t LayerOf(uint16_t graphic) const override { return graphic == kCap ? 6 : 0; }
  uint16_t GumpNumberOf(uint16_t graphic) const override { return graphic == kCap ? kCapGump : 0; }
  void Note(const char* what, uint32_t serial) {
    calls.push_back(std::string(what) + " " + std::to_string(serial));
  }

  bool targeting = false;
  bool inReach = true;
  std::optional<HeldItem> held;
  std::vector<std::string> calls;
};

// The tile flags make the backpack and the pouch containers and the cap wearable on layer 6. The
// cap's paperdoll art is put at 50000 plus its gump number. The pack is announced one tile beside
// the player.
class ItemGumpsTest : public world::testing::WorldTest {
 protected:
  ItemGumpsTest() {
    world::testing::SetStaticTile(data.tiles, kBackpack, {flags::kContainer});
    world::testing::SetStaticTile(data.tiles, kPouch, {flags::kContainer});
    world::testing::SetStaticTile(data.tiles, kCap, {flags::kWearable, 1, 6, 0, kCapGump});
    ui.art.Put(0x3C, test::Solid(230, 180, 0x0101));
    ui.art.PutItem(kRing, test::Solid(10, 10, 0x7C00));
    ui.art.PutItem(kPouch, test::Solid(20, 20, 0x03E0));
    ui.art.Put(CPaperdollGump::kBackgroundArt, test::Solid(262, 324, 0x0202));
    ui.art.Put(50000 + kCapGump, test::Solid(40, 20, 0x001F));
    PlacePlayer(100, 100);
    // The cast relies on Announce creating a ContainerObject for a graphic flagged as a container.
    pack = static_cast<world::ContainerObject*>(Announce(kPack, kBackpack, 101, 100));
  }

  // Placed at (0, 0), so the window's local coordinates and the screen coordinates are the same in
  // these tests.
  CContainerGump& OpenPack() {
    return *ui.manager->Add(std::make_unique<CContainerGump>(ui.context, hands, *pack, 0x3C, 0, 0));
  }

  test::GumpFixture ui;
  RecordingHands hands;
  world::ContainerObject* pack = nullptr;
};

// Traced for a 30 x 20 picture: (100, 100) centres to 85,90. Right at area.right - 1 clamps to
// 156, which puts its right edge on the area's right, 186. (0, 0) clamps to the area's top-left,
// 44,65. area.bottom clamps to 139, which is bottom 159 less 20. Together these give the 142 x 94
// area.
TEST_F(ItemGumpsTest, ADropByPointStaysInsideTheItemArea) {
  CContainerGump& gump = OpenPack();
  hands.held = HeldItem{kRingSerial, kRing, 0, 0, 1, 0};
  const Rect area = ItemAreaOf(0x3C);
  struct Case {
    int x, y;
    std::string landsAt;
  };
  const std::string pack = std::to_string(kPack);
  // A 30 x 20 picture: centred on the point, its right edge at most the area's right.
  for (const Case& c : {Case{100, 100, "85,90"}, Case{area.right - 1, 100, "156,90"},
                        Case{0, 0, "44,65"}, Case{120, area.bottom, "105,139"}}) {
    hands.calls.clear();
    // Every drop here lands in the pack itself with z 0.
    EXPECT_TRUE(gump.DropHere(c.x, c.y, 30, 20));
    EXPECT_EQ(hands.calls, std::vector<std::string>{"drop " + c.landsAt + ",0 in " + pack})
        << c.x << "," << c.y;
  }
}

// The pouch sits at (60, 70) in the pack, so the point (65, 75) is over it.
TEST_F(ItemGumpsTest, ASmallContainerUnderThePointRefusesALargePicture) {
  PutIn(kPack, 0x40000020, kPouch, 60, 70);
  CContainerGump& gump = OpenPack();
  hands.held = HeldItem{kRingSerial, kRing, 0, 0, 1, 0};
  // The pouch opens gump 0x3C, whose item area is 142 x 94.
  EXPECT_FALSE(gump.DropHere(65, 75, 150, 20));
  EXPECT_TRUE(hands.calls.empty());
  // A picture that fits goes into the pouch with 65535 for x and y instead of a place taken from
  // the point.
  EXPECT_TRUE(gump.DropHere(65, 75, 30, 20));
  EXPECT_EQ(hands.calls,
            std::vector<std::string>{"drop 65535,65535,0 in " + std::to_string(0x40000020)});
}

// A single click looks only once more than kDoubleClickMs has passed; at exactly kDoubleClickMs
// nothing happens yet.
TEST_F(ItemGumpsTest, AContainerClickLooksLateAndADoubleClickOnlyUses) {
  PutIn(kPack, kRingSerial, kRing, 50, 70);
  CContainerGump& gump = OpenPack();
  const std::string ring = std::to_string(kRingSerial);
  ui.Click(55, 75);
  ui.clock.Advance(kDoubleClickMs);
  ui.manager->MouseTick(55, 75);
  EXPECT_TRUE(hands.calls.empty());
  ui.clock.Advance(1);
  ui.manager->MouseTick(55, 75);
  EXPECT_EQ(hands.calls, std::vector<std::string>{"look " + ring});

  // A second click 100 ms later makes a double click, which uses the ring and never looks, even
  // after 1000 ms.
  hands.calls.clear();
  ui.Click(55, 75);
  ui.clock.Advance(100);
  ui.Click(55, 75);
  ui.clock.Advance(1000);
  ui.manager->MouseTick(55, 75);
  EXPECT_EQ(hands.calls, std::vector<std::string>{"use " + ring});
  // The ring at (50, 70) is 10 x 10, so (55, 75) hits it.
  EXPECT_EQ(gump.ItemAt(55, 75)->serial, kRingSerial);
}

// A move of 4 in x and 4 in y is about 5.7 in a straight line, yet it stays a click; the lift goes
// by a move of 5 along one axis.
TEST_F(ItemGumpsTest, AnItemLiftsAtAMoveOfFivePixels) {
  PutIn(kPack, kRingSerial, kRing, 50, 70);
  OpenPack();
  ui.manager->LeftDown(55, 75);
  ui.manager->MouseTick(59, 79);  // 4 pixels: still a click
  EXPECT_TRUE(hands.calls.empty());
  ui.manager->MouseTick(60, 75);  // 5 pixels
  EXPECT_EQ(hands.calls, std::vector<std::string>{"lift " + std::to_string(kRingSerial)});
}

// Layer 11 is what HairHands reports for every graphic. Such an item is left out of hit tests, and
// the window's frame keeps the background colour 0x0101 where it would be drawn.
TEST_F(ItemGumpsTest, HairInAContainerIsNeitherDrawnNorHit) {
  constexpr uint16_t kHair = 0x203B;
  world::testing::SetStaticTile(data.tiles, kHair, {flags::kWearable, 0, 11});
  ui.art.PutItem(kHair, test::Solid(10, 10, 0x7FFF));
  hands.held.reset();
  struct HairHands final : public ItemHands {
    uint8_t LayerOf(uint16_t) const override { return 11; }
  } hairHands;
  PutIn(kPack, 0x40000030, kHair, 50, 70);
  CContainerGump& gump =
      *ui.manager->Add(std::make_unique<CContainerGump>(ui.context, hairHands, *pack, 0x3C, 0, 0));
  EXPECT_EQ(gump.ItemAt(55, 75), nullptr);
  EXPECT_EQ(gump.frames[0].At(55, 75), 0x0101);
}

// Graphic 0x190 is announced as a mobile; the cast relies on that.
TEST_F(ItemGumpsTest, AWearableGoesOnItsFreeLayer) {
  auto* mobile = static_cast<world::MobileObject*>(Announce(kMobile, 0x190, 100, 101));
  ASSERT_NE(mobile, nullptr);
  PaperdollCommands commands;
  CPaperdollGump& doll = *ui.manager->Add(std::make_unique<CPaperdollGump>(
      ui.context, hands, commands, *mobile, false, "Someone", 0, 0));
  const HeldItem cap{0x40000040, kCap, 0, 0, 1, flags::kWearable};
  hands.held = cap;
  // Layer 6 comes from RecordingHands::LayerOf for the cap, and it is free on the new doll.
  EXPECT_EQ(doll.FreeLayerFor(cap), 6);
  // Let go without the highlight the drag picture sets: nothing is worn.
  EXPECT_FALSE(doll.DropHere(50, 50));
  doll.SetHighlight(doll.FreeLayerFor(cap));
  EXPECT_TRUE(doll.DropHere(50, 50));
  EXPECT_EQ(hands.calls, std::vector<std::string>{"equip 6 on " + std::to_string(kMobile)});
  // With a cap worn, the layer is taken, and the cap's picture answers for it.
  world::ItemObject* worn = Announce(0x40000041, kCap, 100, 102);
  ASSERT_NE(worn, nullptr);
  world.Equip(*worn, *mobile, 6);
  // With a cap worn on layer 6, there is no free layer left for a second cap.
  EXPECT_EQ(doll.FreeLayerFor(cap), -1);
  // The worn cap's 40 x 20 picture covers 5 pixels in from the doll's origin; 45 in lies past its
  // width.
  EXPECT_EQ(doll.LayerAt(CPaperdollGump::kDollX + 5, CPaperdollGump::kDollY + 5, false), 6);
  EXPECT_EQ(doll.LayerAt(CPaperdollGump::kDollX + 45, CPaperdollGump::kDollY + 5, false), -1);
}

// Opening the same container twice leaves one window. pack->gump points at that window and goes
// back to null when it closes.
TEST_F(ItemGumpsTest, AContainerWindowOpensOnceAndClosesOutOfReachOrWithItsContainer) {
  ItemGumps windows(*ui.manager);
  PaperdollCommands commands;
  windows.SetHands(&hands, &commands);
  windows.OpenContainer(pack, 0x3C, true);
  windows.OpenContainer(pack, 0x3C, true);
  ASSERT_EQ(ui.manager->gumps().size(), 1u);
  ASSERT_EQ(pack->gump, ui.manager->head());
  // While the hands still report the pack in reach, the window stays.
  windows.CloseOutOfReach();
  EXPECT_EQ(ui.manager->gumps().size(), 1u);
  hands.inReach = false;
  windows.CloseOutOfReach();
  EXPECT_TRUE(ui.manager->gumps().empty());
  EXPECT_EQ(pack->gump, nullptr);

  // A container that goes away takes its window with it at once.
  windows.OpenContainer(pack, 0x3C, true);
  ASSERT_EQ(ui.manager->gumps().size(), 1u);
  windows.CloseGumpsOf(*pack);
  EXPECT_TRUE(ui.manager->gumps().empty());
}

// The callback runs once for each question, so answers holds exactly one value per pass, in order.
TEST_F(ItemGumpsTest, TheLogOutQuestionAnswersOnceAndCloses) {
  std::vector<bool> answers;
  for (bool yes : {true, false}) {
    // Each question is added and answered inside its own CallScope on the manager.
    GumpManager::CallScope inputCall(*ui.manager);
    auto* question = ui.manager->Add(std::make_unique<CYesNoGump>(
        ui.context, "Quit         Kelvane Online?", [&](bool a) { answers.push_back(a); }, 640,
        480));
    EXPECT_EQ(question->title(), "Quit         Kelvane Online?");
    (yes ? question->yesButton() : question->noButton())->Act();
    // After the answer the question is marked as closing.
    EXPECT_TRUE(question->closing());
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kv::gumps
