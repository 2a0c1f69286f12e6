// The spellbook: which page shows what, where a double click casts, the corners that
// turn to the first and last spreads, and scrolls let go over the book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tile_flags.h"
#include "gumps/drag_gump.h"
#include "gumps/gump_fixture.h"
#include "gumps/item_gumps.h"
#include "gumps/spellbook_gump.h"
#include "gumps/spellbook_pages.h"
#include "world/events/null_events.h"
#include "world/world_fixture.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kBookGraphic = 0x0EFA;
constexpr uint16_t kSpellItem = 0x2260;
constexpr uint32_t kBook = 0x40000100;
constexpr int kRowHeight = 10;

// Spell numbers as the server puts them in a book: the amount is the number plus one.
enum Spell { kLight = 0, kChill = 3, kFireball = 16, kPoison = 19, kLightning = 25 };

TEST(SpellbookPages, AmountsOutsideTheTableCarryNoSpell) {
  const uint16_t amounts[] = {0, 1, 17, 64, 65, 0xFFFF};
  const SpellbookPages pages = SpellbookPages::FromAmounts(amounts);
  EXPECT_EQ(pages.spells(), (std::vector<int>{0, 16, 63}));
  EXPECT_EQ(pages.LastPage(), 8 + 3);
}

TEST(SpellbookPages, OpeningPageIsTheLastSpellsCircleOnAnOddPage) {
  const SpellbookPages pages({kLight, kChill, kFireball, kLightning, 33, 63});
  struct Case {
    int lastSpell, page;
  } cases[] = {
      {-1, 1},          // nothing cast yet
      {kLight, 1},      // first circle
      {kFireball, 3},   // third circle
      {kLightning, 3},  // fourth circle: its spread starts on page 3
      {33, 5},          // fifth circle
      {63, 7},          // eighth circle
      {kPoison, 1},     // not in this book
  };
  for (const Case& c : cases) EXPECT_EQ(pages.OpeningPage(c.lastSpell), c.page) << c.lastSpell;
}

TEST(SpellbookPages, SpellPagesFollowTheIndexInBookOrder) {
  const SpellbookPages pages({kLight, kFireball, kPoison});
  EXPECT_EQ(pages.SpellsOfCircle(3), (std::vector<int>{kFireball, kPoison}));
  EXPECT_TRUE(pages.SpellsOfCircle(2).empty());
  struct Case {
    int page, spell;
  } cases[] = {{1, -1}, {8, -1}, {9, kLight}, {10, kFireball}, {11, kPoison}, {12, -1}};
  for (const Case& c : cases) EXPECT_EQ(pages.SpellOnPage(c.page), c.spell) << c.page;
  EXPECT_EQ(pages.PageOfSpell(kPoison), 11);
  EXPECT_EQ(pages.PageOfSpell(kChill), 0);
  EXPECT_EQ(SpellbookPages::SpreadStart(10), 9);
  EXPECT_EQ(SpellbookPages::SpreadStart(11), 11);
}

class BookHands final : public ItemHands {
 public:
  const HeldItem* Held() const override { return held ? &*held : nullptr; }
  void DropHeld(uint16_t x, uint16_t y, int8_t z, uint32_t container) override {
    calls.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(z) + " in " + std::to_string(container));
  }
  void PlaySound(uint16_t id) override { calls.push_back("sound " + std::to_string(id)); }

  std::optional<HeldItem> held;
  std::vector<std::string> calls;
};

class CastRecorder final : public GumpRequests {
 public:
  uint32_t PlayerSerial() const override { return 1; }
  void RequestStatus(uint32_t) override {}
  void RequestSkills() override {}
  void UseSkill(int) override {}
  void SystemMessage(std::string_view) override {}
  void CastSpell(int spell) override {
    casts.push_back(spell);
    last = spell;
  }
  int LastSpell() const override { return last; }

  int last = -1;
  std::vector<int> casts;
};

class SpellbookTest : public world::testing::WorldTest {
 protected:
  SpellbookTest() {
    world::testing::SetStaticTile(data.tiles, kBookGraphic, {data::tile_flags::kContainer});
    ui.art.Put(CSpellbookGump::kBookArt, test::Solid(384, 228, 0x0101));
    ui.art.Put(CSpellbookGump::kMinimizedArt, test::Solid(44, 38, 0x0202));
    ui.art.Put(CSpellbookGump::kLeftCornerArt, test::Solid(24, 24, 0x0303));
    ui.art.Put(CSpellbookGump::kRightCornerArt, test::Solid(24, 24, 0x0404));
    LoadRowFont();
    ui.context.requests = &requests;
    PlacePlayer(100, 100);
    book = static_cast<world::ContainerObject*>(Announce(kBook, kBookGraphic, 101, 100));
  }

  // Font 9, the index rows: every glyph kRowHeight high.
  void LoadRowFont() {
    std::vector<std::pair<uint8_t, kv::test::GlyphSpec>> glyphs;
    for (int code = 32; code < 127; ++code)
      glyphs.push_back({uint8_t(code), {4, kRowHeight, 0, 1}});
    const kv::test::ByteVector font = kv::test::EncodeFontGlyphs(glyphs);
    kv::test::ByteVector file(9, 0);  // fonts 0 to 8 absent
    file.push_back(1);
    file.insert(file.end(), font.begin(), font.end());
    ui.fonts.Load(file);
  }

  void Hold(std::initializer_list<int> spells) {
    uint32_t serial = kBook + 1;
    for (int spell : spells) PutIn(kBook, serial++, kSpellItem, 0, 0, uint16_t(spell + 1));
  }

  CSpellbookGump& Open() {
    ui.context.requests = &requests;
    ui.manager = std::make_unique<GumpManager>(ui.context);
    return *ui.manager->Add(std::make_unique<CSpellbookGump>(ui.context, hands, *book, 0, 0));
  }

  void DoubleClick(int x, int y) {
    ui.Click(x, y);
    ui.clock.Advance(100);
    ui.Click(x, y);
    ui.clock.Advance(1000);
    ui.manager->MouseTick(x, y);
  }

  test::GumpFixture ui;
  BookHands hands;
  CastRecorder requests;
  world::ContainerObject* book = nullptr;
};

TEST_F(SpellbookTest, ABookOfThirdCircleSpellsOpensThereAfterOneWasCast) {
  Hold({kFireball, kPoison});
  EXPECT_EQ(Open().page(), 1);
  requests.last = kPoison;
  EXPECT_EQ(Open().page(), 3);
  requests.last = kLight;  // not in this book
  EXPECT_EQ(Open().page(), 1);
}

TEST_F(SpellbookTest, IndexRowsCountAmongTheCirclesSpellsFromY48) {
  Hold({kFireball, kPoison, kLightning});
  requests.last = kFireball;
  CSpellbookGump& gump = Open();
  ASSERT_EQ(gump.page(), 3);
  struct Case {
    int x, y, spell;
  } cases[] = {
      {70, 48, kFireball},                    // first row of the left page (third circle)
      {180, 48 + kRowHeight - 1, kFireball},  // still the first row
      {70, 48 + kRowHeight, kPoison},         // second row
      {70, 48 + 2 * kRowHeight, -1},          // an empty row
      {70, 47, -1},                           // above the rows: the headings
      {230, 50, kLightning},                  // right page: fourth circle
      {200, 50, -1},                          // the gutter
      {70, 195, -1},                          // below the page
  };
  for (const Case& c : cases) EXPECT_EQ(gump.SpellAt(c.x, c.y), c.spell) << c.x << "," << c.y;
}

TEST_F(SpellbookTest, DoubleClickingASpellCastsAndMinimizesAndAnEmptyRowDoesNothing) {
  Hold({kFireball, kPoison});
  requests.last = kFireball;
  CSpellbookGump& gump = Open();
  DoubleClick(70, 48 + 2 * kRowHeight);
  EXPECT_TRUE(requests.casts.empty());
  EXPECT_FALSE(gump.minimized);

  DoubleClick(70, 48 + kRowHeight);
  EXPECT_EQ(requests.casts, std::vector<int>{kPoison});
  EXPECT_TRUE(gump.minimized);
  // A double click on the small book opens it again.
  DoubleClick(gump.x + 5, gump.y + 5);
  EXPECT_FALSE(gump.minimized);
  EXPECT_EQ(requests.casts.size(), 1u);
}

TEST_F(SpellbookTest, CornersTurnToTheFirstAndLastSpreadWithTheirSound) {
  Hold({kLight, kFireball, kPoison});  // pages 9 to 11
  CSpellbookGump& gump = Open();
  DoubleClick(55, 12);  // top-left corner on page 1
  EXPECT_EQ(gump.page(), 1);
  EXPECT_TRUE(hands.calls.empty());

  DoubleClick(325, 12);  // top-right corner: the last page, 11
  EXPECT_EQ(gump.page(), 11);
  DoubleClick(55, 12);
  EXPECT_EQ(gump.page(), 1);
  EXPECT_EQ(hands.calls, (std::vector<std::string>{"sound 85", "sound 85"}));

  // The last page even: its spread starts on the page before.
  book->contents.head()->amount = 0;  // one item no longer a spell
  gump.Render();
  DoubleClick(325, 12);
  EXPECT_EQ(gump.page(), 9);
}

TEST_F(SpellbookTest, SpellPagesCastTheSpellOfTheClickedPage) {
  Hold({kLight, kFireball, kPoison});
  CSpellbookGump& gump = Open();
  gump.OnKey(kKeyEnd);
  gump.OnKey(kKeyPageUp);
  ASSERT_EQ(gump.page(), 9);  // Light on the left, Fireball on the right
  DoubleClick(240, 60);
  EXPECT_EQ(requests.casts, std::vector<int>{kFireball});
  EXPECT_EQ(requests.LastSpell(), kFireball);
}

TEST_F(SpellbookTest, ASingleClickOnAnIndexRowTurnsToThatSpellsPage) {
  Hold({kLight, kFireball, kPoison});
  CSpellbookGump& gump = Open();
  ui.Click(70, 50);
  ui.clock.Advance(kDoubleClickMs + 1);
  ui.manager->MouseTick(70, 50);
  EXPECT_EQ(gump.page(), 9);
  EXPECT_TRUE(requests.casts.empty());
}

TEST_F(SpellbookTest, OnlyScrollsGoIntoTheBook) {
  CSpellbookGump& gump = Open();
  hands.held = HeldItem{0x40000200, 0x0EED, 0, 0, 1, 0};  // coins
  EXPECT_FALSE(gump.DropHere());
  hands.held = HeldItem{0x40000201, uint16_t(kSpellItem + kFireball), 0, 0, 1, 0};
  EXPECT_TRUE(gump.DropHere());
  EXPECT_EQ(hands.calls,
            std::vector<std::string>{"drop 65535,65535,0 in " + std::to_string(kBook)});
}

TEST_F(SpellbookTest, TheWindowGoesWhenTheBookLeavesTheWorld) {
  Hold({kLight});
  ItemGumps items(*ui.manager);
  items.SetHands(&hands, nullptr);
  CSpellbookGump* gump = items.OpenSpellbook(*book);
  ASSERT_TRUE(gump);
  EXPECT_EQ(book->gump, gump);
  // Opening again brings the same window.
  EXPECT_EQ(items.OpenSpellbook(*book), gump);
  items.CloseGumpsOf(*book);
  ui.manager->MouseTick(0, 0);
  EXPECT_FALSE(ui.Alive(gump));
  EXPECT_EQ(book->gump, nullptr);
}

// The world closing item windows, bound as the application binds it, for one test.
class BoundItemWindows final : public world::NullEvents {
 public:
  BoundItemWindows(world::EventBindings& bindings, ItemGumps& items)
      : bindings_(bindings), items_(items) {
    bindings_.BindGumps(this);
  }
  ~BoundItemWindows() override { bindings_.BindGumps(nullptr); }
  void CloseGumpsOf(const world::ItemObject& object) override { items_.CloseGumpsOf(object); }

 private:
  world::EventBindings& bindings_;
  ItemGumps& items_;
};

TEST_F(SpellbookTest, TheWindowStaysWhenTheBackpackIsListedAgainAndGoesWithTheBook) {
  constexpr uint32_t kPack = 0x40000200;
  constexpr uint16_t kPackGraphic = 0x0E75;
  world::testing::SetStaticTile(data.tiles, kPackGraphic, {data::tile_flags::kContainer});
  auto* pack = static_cast<world::ContainerObject*>(Announce(kPack, kPackGraphic, 101, 100));
  book = static_cast<world::ContainerObject*>(PutIn(kPack, kBook, kBookGraphic));
  ASSERT_TRUE(book);
  Hold({kLight});
  ItemGumps items(*ui.manager);
  items.SetHands(&hands, nullptr);
  BoundItemWindows bound(bindings, items);
  CSpellbookGump* gump = items.OpenSpellbook(*book);
  ASSERT_TRUE(gump);

  // The player opens the backpack: its contents come again, the book among them.
  const world::ContainerItem listing[] = {{kBook, kBookGraphic, 0, 1, 20, 30, kPack, 0}};
  world.ReplaceContents(*pack, listing);
  for (const world::ContainerItem& item : listing) world.AddToContainer(item);
  ui.manager->MouseTick(0, 0);
  EXPECT_TRUE(ui.Alive(gump));
  EXPECT_EQ(world.FindObject(kBook), book);
  EXPECT_EQ(book->gump, gump);
  EXPECT_EQ(book->x, 20);

  // Listed without the book: it left the world, and its window with it.
  world.ReplaceContents(*pack, {});
  ui.manager->MouseTick(0, 0);
  EXPECT_FALSE(ui.Alive(gump));
  EXPECT_EQ(world.FindObject(kBook), nullptr);
}

}  // namespace
}  // namespace kv::gumps
