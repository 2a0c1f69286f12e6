// What a container's window shows and says beyond its items: the open and close sounds
// (only with ChestOpening), the world forgetting the contents as it closes (not when the
// container itself goes), the corpse's flies, a board's pieces as gump pictures, the
// backpack's minimized view, and the paperdoll's profile picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tile_flags.h"
#include "gumps/container_gump.h"
#include "gumps/drag_gump.h"
#include "gumps/gump_fixture.h"
#include "gumps/item_gumps.h"
#include "gumps/paperdoll_gump.h"
#include "world/mobile_object.h"
#include "world/world_fixture.h"

namespace kv::gumps {
namespace {

namespace flags = data::tile_flags;

constexpr uint16_t kBackpack = 0x0E75;    // opens gump 0x3C
constexpr uint16_t kChessboard = 0x0FA6;  // opens gump 0x91A
constexpr uint16_t kWhiteKing = 0x3584;   // a board piece: gump 0x91B
// The one serial every test box is announced under; Box reuses it, and PutIn places items into
// whichever box holds it.
constexpr uint32_t kBox = 0x40000010;

// Records each sound, each container closed by the player, each use and each look; PlayerIsGhost
// answers from the ghost field.
class SayingHands final : public ItemHands {
 public:
  void PlaySound(uint16_t id) override { sounds.push_back(id); }
  void ContainerClosed(world::ContainerObject& container) override {
    closed.push_back(container.serial);
  }
  void Use(uint32_t serial) override { used.push_back(serial); }
  void Look(uint32_t serial) override { looked.push_back(serial); }
  bool PlayerIsGhost() const override { return ghost; }

  std::vector<uint16_t> sounds;
  std::vector<uint32_t> closed, used, looked;
  bool ghost = false;
};

class ContainerViewsTest : public world::testing::WorldTest {
 protected:
  // The three graphics are marked as containers in the tile data, which is what lets Box cast the
  // announced object to ContainerObject. Each art is a solid picture of its own colour, so reading
  // one pixel tells which art was drawn there. The player stands at (100, 100), one tile from the
  // box at (101, 100).
  ContainerViewsTest() {
    for (uint16_t graphic : {kBackpack, kChessboard, uint16_t(0x2006)}) {
      world::testing::SetStaticTile(data.tiles, graphic, {flags::kContainer});
    }
    ui.context.settings = &settings;
    ui.art.Put(0x3C, test::Solid(230, 180, 0x0101));
    ui.art.Put(0x91A, test::Solid(282, 210, 0x0202));
    ui.art.Put(0x91B, test::Solid(26, 30, 0x7C00));
    ui.art.Put(9, test::Solid(146, 216, 0x0303));
    // Two fly frames in different colours; the corpse tests read (45, 30) to see which frame is
    // shown.
    ui.art.Put(CContainerGump::kCorpseOverlayArt, test::Solid(10, 10, 0x0011));
    ui.art.Put(CContainerGump::kCorpseOverlayArt + 1, test::Solid(10, 10, 0x0022));
    ui.art.PutItem(kBackpack, test::Solid(30, 28, 0x03E0));
    PlacePlayer(100, 100);
  }

  // Announces the shared box serial with the given graphic next to the player.
  world::ContainerObject& Box(uint16_t graphic) {
    return *static_cast<world::ContainerObject*>(Announce(kBox, graphic, 101, 100));
  }
  // The manager owns the gump; it opens at (0, 0) with the given background art.
  CContainerGump& Open(world::ContainerObject& box, int art) {
    return *ui.manager->Add(std::make_unique<CContainerGump>(ui.context, hands, box, art, 0, 0));
  }

  config::Settings settings;
  test::GumpFixture ui;
  SayingHands hands;
};

TEST_F(ContainerViewsTest, OpeningAndClosingMakeTheGumpsSoundsOnlyWithChestOpening) {
  struct Case {
    bool chestOpening;
    std::vector<uint16_t> heard;
  } const cases[] = {{true, {0x48, 0x58}}, {false, {}}};
  for (const Case& c : cases) {
    // Each pass opens a fresh backpack with the setting changed and the records cleared.
    settings.chestOpening = c.chestOpening;
    hands.sounds.clear();
    hands.closed.clear();
    CContainerGump& pack = Open(Box(kBackpack), 0x3C);
    // A right click closes the window; with ChestOpening the open sound 0x48 comes before the
    // close sound 0x58.
    pack.OnRightUp(5, 5);
    EXPECT_EQ(hands.sounds, c.heard);
    // Closed by the player: the world forgets what it held.
    EXPECT_EQ(hands.closed, std::vector<uint32_t>{kBox});
  }
}

TEST_F(ContainerViewsTest, AContainerThatGoesAwayClosesItsWindowWithoutForgettingAgain) {
  ItemGumps windows(*ui.manager);
  PaperdollCommands commands;
  windows.SetHands(&hands, &commands);
  world::ContainerObject& box = Box(kBackpack);
  // CloseGumpsOf stands for the container leaving the world: the window goes, but ContainerClosed
  // is not called, unlike a close by the player.
  windows.OpenContainer(&box, 0x3C, true);
  windows.CloseGumpsOf(box);
  EXPECT_TRUE(ui.manager->gumps().empty());
  EXPECT_TRUE(hands.closed.empty());
}

TEST_F(ContainerViewsTest, TheFliesOverACorpseSwitchWithinFiveToFourteenTicks) {
  CContainerGump& corpse = Open(Box(0x2006), 9);
  EXPECT_EQ(corpse.frames[0].At(45, 30), 0x0011);
  int ticks = 0;
  // Ticks until the fly frame changes, giving up after 20 so a frame that never changes fails the
  // bounds below instead of looping.
  while (corpse.corpseFrame() == 0 && ticks < 20) {
    corpse.Update();
    ++ticks;
  }
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, 14);
  // The new frame shows only after the picture is redrawn.
  corpse.UpdatePicture();
  EXPECT_EQ(corpse.frames[0].At(45, 30), 0x0022);
}

TEST_F(ContainerViewsTest, AnItemArrivingIsHitBeforeTheNextDraw) {
  CContainerGump& gump = Open(Box(kChessboard), 0x91A);
  // The board art is 210 high, so y 215 lies below it.
  EXPECT_FALSE(gump.HitTest(45, 215));  // below the board's art: nothing there yet
  // The piece's 26 x 30 picture at (40, 212) covers (45, 215) once it is in the box.
  PutIn(kBox, 0x40000020, kWhiteKing, 40, 212);
  gump.Render();
  EXPECT_TRUE(gump.HitTest(45, 215));
}

TEST_F(ContainerViewsTest, BoardPiecesAreGumpPicturesInTheBoardAndUnderTheCursor) {
  world::ContainerObject& board = Box(kChessboard);
  PutIn(kBox, 0x40000020, kWhiteKing, 40, 50);
  CContainerGump& gump = Open(board, 0x91A);
  // The gump is 20 taller than the board art's 210.
  EXPECT_EQ(gump.height, 210 + 20);
  // The piece is drawn with its gump picture (0x7C00), not with item art.
  EXPECT_EQ(gump.frames[0].At(41, 51), 0x7C00);
  // The piece spans x 40..65 and y 50..79, so (65, 79) is its last pixel and x 66 is outside.
  ASSERT_NE(gump.ItemAt(65, 79), nullptr);
  EXPECT_EQ(gump.ItemAt(66, 79), nullptr);
  // Held under the cursor, the piece has the same 26 x 30 gump picture size.
  const CDragGump held(ui.context, hands, HeldItem{0x40000020, kWhiteKing, 0, 0, 1, 0}, 100, 100);
  EXPECT_EQ(held.width, 26);
  EXPECT_EQ(held.height, 30);
}

TEST_F(ContainerViewsTest, TheBackpackMinimizesByItsKnobAndADoubleClickRestoresIt) {
  CContainerGump& pack = Open(Box(kBackpack), 0x3C);
  pack.MoveTo(200, 100);
  const Rect knob = CContainerGump::kMinimizeArea;
  // The knob area is relative to the gump, so after the move it is offset by (200, 100); the click
  // lands 2 pixels inside it.
  ui.Click(200 + knob.left + 2, 100 + knob.top + 2);
  ASSERT_TRUE(pack.minimized);
  // Minimized, the window is the backpack's 30 x 28 item picture, and its screen rectangle shrinks
  // to match.
  EXPECT_EQ(pack.shownWidth(), 30);
  EXPECT_EQ(pack.shownHeight(), 28);
  EXPECT_EQ(pack.ScreenRect().width(), 30);
  // Time passes so the two clicks after the knob click make a double click of their own.
  ui.clock.Advance(1000);
  const int x = pack.x + 5, y = pack.y + 5;
  ui.Click(x, y);
  ui.Click(x, y);
  EXPECT_FALSE(pack.minimized);
  // Restored in place, at the x it had before.
  EXPECT_EQ(pack.x, 200);
}

// Writes each paperdoll command as a line of text so one vector comparison checks what was asked
// and in what order.
class ProfileCommands final : public PaperdollCommands {
 public:
  void RequestProfile(uint32_t serial) override {
    said.push_back("profile " + std::to_string(serial));
  }
  void ProfileBark(CGump&, int x, int y) override {
    said.push_back("bark at " + std::to_string(x) + "," + std::to_string(y));
  }
  void DeadCannot() override { said.push_back("dead"); }
  std::vector<std::string> said;
};

TEST_F(ContainerViewsTest, TheProfilePictureAsksForTheProfileOrNamesItself) {
  constexpr uint32_t kMobile = 5;
  auto* mobile = static_cast<world::MobileObject*>(Announce(kMobile, 0x190, 100, 101));
  ui.art.Put(CPaperdollGump::kBackgroundArt, test::Solid(262, 324, 0x0202));
  // The 24 x 30 picture in art 0x7D2 covers (30, 200) but not (60, 200).
  ui.art.Put(0x7D2, test::Solid(24, 30, 0x0404));
  ProfileCommands commands;
  CPaperdollGump& doll = *ui.manager->Add(std::make_unique<CPaperdollGump>(
      ui.context, hands, commands, *mobile, false, "Someone", 0, 0));
  // A single click, once the double-click time has passed.
  ui.Click(30, 200);
  ui.clock.Advance(kDoubleClickMs + 1);
  ui.manager->MouseTick(30, 200);
  EXPECT_EQ(commands.said, std::vector<std::string>{"bark at 39,196"});
  // A double click asks for the profile; next to the picture, nothing.
  commands.said.clear();
  ui.Click(30, 200);
  ui.Click(30, 200);
  // Time passes so the clicks at (60, 200) are not paired with those at (30, 200).
  ui.clock.Advance(1000);
  ui.Click(60, 200);
  ui.Click(60, 200);
  EXPECT_EQ(commands.said, std::vector<std::string>{"profile 5"});
  // Over the profile picture there is no equipment layer, so LayerAt gives -1.
  EXPECT_EQ(doll.LayerAt(30, 200, true), -1);
}

}  // namespace
}  // namespace kv::gumps
