#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gump_fixture.h"
#include "gumps/gump_opener.h"
#include "gumps/input_control_gump.h"
#include "gumps/skill_groups.h"
#include "gumps/skill_gump.h"
#include "gumps/status_gump.h"

namespace kv::gumps::test {
namespace {

struct StatusFixture : GumpFixture {
  StatusFixture() {
    art.Put(CStatusGump::kSheetArt, Solid(272, 140, 0x2100));
    art.Put(CStatusGump::kPlayerBarArt, Solid(170, 48, 0x2200));
    art.Put(CStatusGump::kOtherBarArt, Solid(170, 48, 0x2300));
  }
  CStatusGump* Bar(uint32_t serial) { return OpenStatusGump(*manager, serial, false, true); }
  int BarsOpen() const {
    int n = 0;
    for (const auto& g : manager->gumps()) n += g->IsStatus() && !g->closing();
    return n;
  }
};

TEST(StatusGump, PlacedOnThePointerAndKeptInsideTheScreen) {
  StatusFixture f;
  const CStatusGump centred(f.context, 1, true, false, 320, 240, 640, 480);
  EXPECT_EQ(centred.x, 320 - 136);
  EXPECT_EQ(centred.y, 240 - 70);
  const CStatusGump corner(f.context, 1, true, false, 639, 479, 640, 480);
  EXPECT_EQ(corner.x + corner.width, 639);
  EXPECT_EQ(corner.y + corner.height, 479);
  const CStatusGump topLeft(f.context, 1, true, false, 3, 3, 640, 480);
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 0);
  // A bar is placed by its own size.
  const CStatusGump bar(f.context, 2, false, true, 639, 479, 640, 480);
  EXPECT_EQ(bar.x + 170, 639);
  EXPECT_EQ(bar.y + 48, 479);
}

TEST(StatusGump, NinthBarClosesTheFirstAndClosedBarsLeaveTheList) {
  StatusFixture f;
  f.Bar(100);
  for (uint32_t s = 101; s <= 108; ++s) f.Bar(s);
  f.manager->UpdateGumps();
  EXPECT_EQ(f.BarsOpen(), 8);
  EXPECT_EQ(FindExistingGump(*f.manager, {100, false, true}, false, false), nullptr);
  // A bar closed by the player makes room: the next one closes nothing.
  CGump* second = FindExistingGump(*f.manager, {101, false, true}, false, false);
  ASSERT_NE(second, nullptr);
  second->Close();
  f.Bar(109);
  EXPECT_EQ(f.BarsOpen(), 8);
  EXPECT_NE(FindExistingGump(*f.manager, {102, false, true}, false, false), nullptr);
  // The player's sheet does not count among the bars.
  OpenStatusGump(*f.manager, 1, true, false);
  EXPECT_EQ(f.BarsOpen(), 9);
}

TEST(StatusGump, KnobMinimizesTheSheetToTheBarAndAClickRestoresIt) {
  StatusFixture f;
  CStatusGump* sheet = OpenStatusGump(*f.manager, 1, true, false);
  const int x0 = sheet->x, y0 = sheet->y;
  EXPECT_EQ(sheet->shownWidth(), 272);
  f.Click(x0 + 250, y0 + 120);
  EXPECT_TRUE(sheet->minimized);
  EXPECT_EQ(sheet->shownWidth(), 170);
  EXPECT_EQ(f.Drawn().At(sheet->x + 5, sheet->y + 5), 0x2200);
  f.Click(sheet->x + 5, sheet->y + 5);
  EXPECT_FALSE(sheet->minimized);
  EXPECT_EQ(sheet->x, x0);
  EXPECT_EQ(f.Drawn().At(x0 + 5, y0 + 5), 0x2100);
  // A click elsewhere on the sheet leaves it whole.
  f.Click(x0 + 20, y0 + 20);
  EXPECT_FALSE(sheet->minimized);
}

TEST(StatusGump, NumbersComeFromStatusAndAttributes) {
  StatusFixture f;
  CStatusGump* sheet = OpenStatusGump(*f.manager, 1, true, false);
  net::MobileStatus s;
  s.serial = 1;
  s.name = "Ann";
  s.hits = 10;
  s.maxHits = 20;
  sheet->Apply(s);
  world::MobileAttributes a;
  a.serial = 1;
  a.pairs = world::kManaPair;
  a.mana = 7;
  a.maxMana = 9;
  a.hits = 99;
  sheet->Apply(a);
  EXPECT_EQ(sheet->status().hits, 10);
  EXPECT_EQ(sheet->status().mana, 7);
  EXPECT_EQ(sheet->status().maxMana, 9);
  EXPECT_EQ(sheet->title(), "Ann");
}

TEST(SkillValues, WrittenInTenths) {
  EXPECT_EQ(SkillValueText(1234), "123.4");
  EXPECT_EQ(SkillValueText(5), "0.5");
  EXPECT_EQ(SkillValueText(1000), "100.0");
}

std::string GroupFile(uint32_t count, std::vector<std::string> names,
                      std::vector<uint32_t> groups) {
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
  };
  u32(count);
  for (std::string n : names) {
    n.resize(kGroupNameBytes, '\0');
    out += n;
  }
  for (uint32_t g : groups) u32(g);
  return out;
}

SkillGroups ParseText(const std::string& file) {
  return SkillGroups::Parse({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}

TEST(SkillGroups, FileRulings) {
  // A count outside 1..12 reads as no file.
  for (uint32_t bad : {0u, 13u, 0xFFFFFFFFu}) {
    const SkillGroups g = ParseText(GroupFile(bad, {}, {1, 1}));
    EXPECT_EQ(g.count(), 1);
    EXPECT_EQ(g.name(0), "Miscellaneous");
    EXPECT_EQ(g.groupOf(0), 0);
  }
  // Numbers out of range become 0; a short file leaves the rest in group 0.
  const SkillGroups g = ParseText(GroupFile(3, {"Combat", "Crafts"}, {2, 7, 1}));
  EXPECT_EQ(g.count(), 3);
  EXPECT_EQ(g.name(1), "Combat");
  EXPECT_EQ(g.groupOf(0), 2);
  EXPECT_EQ(g.groupOf(1), 0);
  EXPECT_EQ(g.groupOf(2), 1);
  EXPECT_EQ(g.groupOf(3), 0);
  EXPECT_EQ(g.groupOf(49), 0);
  EXPECT_EQ(g.groupOf(50), 0);
  // What is written reads back the same.
  EXPECT_EQ(ParseText(g.Serialize()).Serialize(), g.Serialize());
  EXPECT_EQ(g.Serialize().size(), 4 + 2 * kGroupNameBytes + 4 * kMaxSkills);
}

TEST(SkillGroups, TwelveGroupsAtMostAndDeletingShiftsTheRest) {
  SkillGroups g;
  for (int i = 1; i < kMaxSkillGroups; ++i) EXPECT_TRUE(g.Add());
  EXPECT_EQ(g.count(), 12);
  EXPECT_FALSE(g.Add());

  SkillGroups five;
  for (int i = 0; i < 4; ++i) five.Add();
  five.Rename(3, "A name longer than sixteen");
  EXPECT_EQ(five.name(3), "A name longer th");
  five.Rename(4, "Four");
  five.Move(10, 3);
  five.Move(11, 4);
  five.Move(12, 2);
  EXPECT_EQ(five.Delete(3), 1);
  EXPECT_EQ(five.count(), 4);
  EXPECT_EQ(five.groupOf(10), 0);
  EXPECT_EQ(five.groupOf(11), 3);
  EXPECT_EQ(five.name(3), "Four");
  EXPECT_EQ(five.groupOf(12), 2);
  EXPECT_FALSE(five.Delete(0));
  EXPECT_FALSE(five.Delete(4));
}

class RecordingRequests final : public GumpRequests {
 public:
  uint32_t PlayerSerial() const override { return 1; }
  void RequestStatus(uint32_t serial) override { statusFor.push_back(serial); }
  void RequestSkills() override { ++skills; }
  void UseSkill(int skill) override { used.push_back(skill); }
  void SystemMessage(std::string_view text) override { lines.emplace_back(text); }
  std::vector<uint32_t> statusFor;
  int skills = 0;
  std::vector<int> used;
  std::vector<std::string> lines;
};

struct SkillFixture : GumpFixture {
  SkillFixture() {
    dir = std::filesystem::temp_directory_path() /
          ("kv-skills-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    art.Put(CSkillGump::kArt, Solid(320, 420, 0x2400));
    context.requests = &requests;
    manager = std::make_unique<GumpManager>(context);
  }
  ~SkillFixture() { std::filesystem::remove_all(dir); }
  CSkillGump* Open(std::vector<SkillInfo> skills) {
    return manager->Add(
        std::make_unique<CSkillGump>(context, 0, 0, groups, dir.string(), std::move(skills)));
  }
  // The screen point of a row of the list.
  static int RowY(int row) { return CSkillGump::kListTop + row * CSkillGump::kRowHeight + 8; }
  std::filesystem::path dir;
  RecordingRequests requests;
  SkillGroups groups;
};

TEST(SkillGump, SkillsAreListedByNameAndMoveByDragging) {
  SkillFixture f;
  f.groups.Add();  // group 1, "New Group"
  CSkillGump* g = f.Open({{"Magery", false, 10}, {"Alchemy", true, 5}, {"Hiding", false, 1}});
  // Miscellaneous, Alchemy, Hiding, Magery, New Group.
  ASSERT_EQ(g->rows().size(), 5u);
  EXPECT_EQ(g->rows()[1].skill, 1);
  EXPECT_EQ(g->rows()[2].skill, 2);
  EXPECT_EQ(g->rows()[3].skill, 0);
  // Hiding dragged onto the "New Group" row.
  f.manager->LeftDown(60, f.RowY(2));
  f.manager->LeftUp(60, f.RowY(4));
  EXPECT_EQ(f.groups.groupOf(2), 1);
  EXPECT_EQ(SkillGroups::Load(f.dir.string()).groupOf(2), 1);
  // The gem of a usable skill uses it.
  f.Click(CSkillGump::kListLeft + 16, f.RowY(1));
  EXPECT_EQ(f.requests.used, std::vector<int>{1});
  // A click on a group's row closes it and selects it.
  f.Click(60, f.RowY(0));
  EXPECT_FALSE(g->groupOpen(0));
  EXPECT_EQ(g->selectedGroup(), 0);
  EXPECT_EQ(g->rows().size(), 3u);
}

TEST(SkillGump, GroupEditsReportAndSave) {
  SkillFixture f;
  CSkillGump* g = f.Open({{"Magery", false, 10}});
  for (int i = 1; i < kMaxSkillGroups; ++i) g->AddGroup();
  EXPECT_EQ(f.groups.count(), 12);
  EXPECT_EQ(SkillGroups::Load(f.dir.string()).count(), 12);
  g->AddGroup();
  EXPECT_EQ(f.groups.count(), 12);
  ASSERT_NE(f.manager->modal(), nullptr);
  EXPECT_EQ(f.manager->modal()->title(), "Too many skill groups.");
  f.manager->modal()->Close();
  f.manager->UpdateGumps();
  // Group 0 stays.
  f.Click(60, f.RowY(0));
  g->OnKey(kKeyDelete);
  ASSERT_NE(f.manager->modal(), nullptr);
  EXPECT_EQ(f.manager->modal()->title(), "Cannot delete this group.");
  f.manager->modal()->Close();
  f.manager->UpdateGumps();
  // Deleting a group that held a skill says where it went.
  g->MoveSkill(0, 3);
  g->ToggleGroup(3);
  g->OnKey(kKeyDelete);
  EXPECT_EQ(f.groups.count(), 11);
  EXPECT_EQ(f.groups.groupOf(0), 0);
  EXPECT_EQ(f.requests.lines, std::vector<std::string>{"Skills moved to Miscellaneous."});
  EXPECT_EQ(SkillGroups::Load(f.dir.string()).count(), 11);
}

// The editor opens on a double click on a group's name (never for Miscellaneous), over
// the list at (60, 140) of the window at (0, 0); its choices' labels stand 50 pixels
// above its bottom edge.
TEST(SkillGump, TheGroupEditorRenamesDeletesOrCancels) {
  SkillFixture f;
  f.groups.Add();
  f.groups.Add();
  CSkillGump* g = f.Open({{"Magery", false, 10}, {"Hiding", false, 3}});
  g->MoveSkill(1, 2);
  // Rows: Miscellaneous, Magery, New Group, New Group, Hiding.
  auto doubleClick = [&](int row) {
    f.Click(60, f.RowY(row));
    f.clock.Advance(100);
    f.Click(60, f.RowY(row));
  };
  auto choose = [&](int labelX) {
    f.Click(60 + labelX + 4, 140 + CEditGroupGump::kHeight - CEditGroupGump::kChoicesAbove + 3);
    f.manager->UpdateGumps();
  };
  doubleClick(0);
  EXPECT_EQ(g->groupEditor(), nullptr);
  EXPECT_TRUE(g->groupOpen(0));  // two clicks: closed and open again

  f.clock.Advance(1000);
  doubleClick(2);
  CEditGroupGump* editor = g->groupEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(std::pair(editor->x, editor->y), std::pair(60, 140));
  EXPECT_EQ(editor->group(), 1);
  EXPECT_EQ(editor->field()->text(), "New Group");
  EXPECT_EQ(f.manager->focus(), static_cast<CGump*>(editor->field()));
  editor->field()->SetText("Crafting and Trade");  // cut to the 16 a name holds
  choose(CEditGroupGump::kRenameX);
  EXPECT_EQ(g->groupEditor(), nullptr);
  EXPECT_EQ(f.groups.name(1), "Crafting and Tra");
  EXPECT_EQ(SkillGroups::Load(f.dir.string()).name(1), "Crafting and Tra");

  // Enter in the field renames; an emptied field keeps the name; Escape cancels.
  f.clock.Advance(1000);
  doubleClick(3);
  ASSERT_NE(g->groupEditor(), nullptr);
  g->groupEditor()->field()->SetText("Stealth");
  f.manager->Char(kKeyEnter);
  f.manager->UpdateGumps();
  EXPECT_EQ(f.groups.name(2), "Stealth");
  f.clock.Advance(1000);
  doubleClick(3);
  g->groupEditor()->field()->SetText("");
  choose(CEditGroupGump::kRenameX);
  EXPECT_EQ(f.groups.name(2), "Stealth");
  f.clock.Advance(1000);
  doubleClick(3);
  f.manager->Char(kKeyEscape);
  f.manager->UpdateGumps();
  EXPECT_EQ(g->groupEditor(), nullptr);
  f.clock.Advance(1000);
  doubleClick(3);
  choose(CEditGroupGump::kCancelX);
  EXPECT_EQ(g->groupEditor(), nullptr);
  EXPECT_EQ(f.groups.count(), 3);

  // Delete: Hiding goes back to Miscellaneous, and the journal says so.
  f.clock.Advance(1000);
  doubleClick(3);
  choose(CEditGroupGump::kDeleteX);
  EXPECT_EQ(f.groups.count(), 2);
  EXPECT_EQ(f.groups.groupOf(1), 0);
  EXPECT_EQ(f.requests.lines, std::vector<std::string>{"Skills moved to Miscellaneous."});
  EXPECT_EQ(SkillGroups::Load(f.dir.string()).count(), 2);
}

// The saved layout reopens the player's status where it was (a bar when it was one) and
// asks for its numbers; the skills record waits for the server's skill list.
TEST(SkillGump, TheSavedLayoutReopensStatusAndAsksForTheSkills) {
  SkillFixture f;
  f.art.Put(CStatusGump::kSheetArt, Solid(272, 140, 0x2400));
  f.art.Put(CStatusGump::kPlayerBarArt, Solid(170, 48, 0x2400));
  ASSERT_TRUE(f.manager->RestoreFromDesktop({1, {200, 150, 1}}));
  ASSERT_EQ(f.manager->gumps().size(), 1u);
  CGump* status = f.manager->head();
  EXPECT_TRUE(status->IsStatus());
  EXPECT_EQ(status->owner, 1u);
  EXPECT_TRUE(status->minimized);
  EXPECT_EQ(std::pair(status->restoreX, status->restoreY), std::pair(200, 150));
  EXPECT_LE(status->ScreenRect().bottom, 480);
  EXPECT_EQ(f.requests.statusFor, std::vector<uint32_t>{1});
  EXPECT_EQ(status->DesktopRecordFor(1), (DesktopRecord{1, {200, 150, 1}}));

  ASSERT_TRUE(f.manager->RestoreFromDesktop({4, {40, 30, 0, 320, 420}}));
  EXPECT_EQ(f.requests.skills, 1);
  EXPECT_EQ(f.manager->TakePending(4), (DesktopRecord{4, {40, 30, 0, 320, 420}}));
  EXPECT_EQ(f.manager->TakePending(4), std::nullopt);
  // A record cut short reopens nothing (and is kept for the next save).
  EXPECT_FALSE(f.manager->RestoreFromDesktop({4, {40, 30}}));

  CSkillGump* skills = f.Open({{"Magery", false, 10}});
  skills->MoveTo(60, 70);
  EXPECT_EQ(skills->DesktopRecordFor(1), (DesktopRecord{4, {60, 70, 0, 320, 420}}));
}

}  // namespace
}  // namespace kv::gumps::test
