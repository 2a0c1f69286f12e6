/*
 * Checks the options window. ParseOptionsLayout turns a flat list of strings into tabs and their
 * controls, and COptionsGump edits a draft of the settings that reaches the host only on Okay.
 * RecordingHost stands in for the options host: it serves the layout strings, settings and
 * profanity words, and records each apply and word save. OptionsFixture puts the host into the
 * context before building the manager and opening the gump through OpenGump. The tests then click
 * controls, type and press keys, comparing the draft with the host's settings and checking the
 * filter-password dialog, its messages and the profanity-list editor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/option_tables.h"
#include "gump_fixture.h"
#include "gumps/filter_pw_gump.h"
#include "gumps/gump_opener.h"
#include "gumps/options_gump.h"
#include "gumps/profanity_list_gump.h"

namespace kv::gumps::test {
namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
  return {lines.begin(), lines.end()};
}

// The key test given to the parser: a control is made only for a key that config knows as an
// option.
bool Known(std::string_view key) { return config::IsOptionKey(key); }

TEST(OptionsLayout, ReadsTabsAndControlsUpToWhatEndsTheDescription) {
  struct Case {
    std::vector<std::string> strings;
    std::vector<std::string> expected;  // "tab:name" and "kind key numbers" entries
  };
  // "##" starts a tab, "#TABn" gives its number, and a name and a description follow; after that,
  // controls come as a label string and then a "#KIND args%Key" string.
  const std::vector<std::string> oneTab = Lines({"##", "#TAB3", "Sound", "Sound and music"});
  auto with = [&](std::initializer_list<const char*> more) {
    std::vector<std::string> all = oneTab;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Kinds read back as numbers: CHECKBOX 0, COLOR 1, HUE 2, SLIDER 5, with a slider's range after
  // its key. "#END" stops reading, so the later checkbox is dropped. An unknown directive, a bad
  // slider, a bad "#TABn" or a control before any tab also stops everything after it, while an
  // unknown key only skips its own control.
  const Case cases[] = {
      {with({"Volume", "#SLIDER 0 255%SoundVol", "Music", "#CHECKBOX%Music", "#END", "X",
             "#CHECKBOX%Sound"}),
       {"tab3:Sound", "5 SoundVol 0 255", "0 Music"}},
      // A key that is no option makes no control; the next one still counts.
      {with({"Nothing", "#CHECKBOX%NoSuchKey", "Hue", "#HUE%HighlightColorEnemy"}),
       {"tab3:Sound", "2 HighlightColorEnemy"}},
      // An unknown directive, a slider without its range or with a word for a number.
      {with({"Odd", "#SPINNER%SoundVol", "Music", "#CHECKBOX%Music"}), {"tab3:Sound"}},
      {with({"Volume", "#SLIDER 7%SoundVol"}), {"tab3:Sound"}},
      {with({"Volume", "#SLIDER 0 x%SoundVol", "Music", "#CHECKBOX%Music"}), {"tab3:Sound"}},
      // A control before the first tab; a tab whose next string is not "#TABn".
      {Lines({"Music", "#CHECKBOX%Music", "##", "#TAB0", "A", "B"}), {}},
      {with({"##", "#TABx", "A", "B", "Music", "#CHECKBOX%Music"}), {"tab3:Sound"}},
      // A tab cut short, and a label without its directive.
      {Lines({"##", "#TAB1", "Only a name"}), {}},
      {with({"Music"}), {"tab3:Sound"}},
      {with({"##", "#TAB4", "Chat", "Chat colours", "Names", "#COLOR%ChatColorName"}),
       {"tab3:Sound", "tab4:Chat", "1 ChatColorName"}},
  };
  for (const Case& c : cases) {
    const OptionsLayout layout = ParseOptionsLayout(c.strings, Known);
    std::vector<std::string> got;
    for (const OptionTab& tab : layout.tabs) {
      got.push_back("tab" + std::to_string(tab.number) + ":" + tab.name);
      for (const OptionControl& control : tab.controls) {
        // The kind is written as its int so it can be compared with the numbers in the expected
        // strings.
        std::string entry = std::to_string(int(control.kind)) + " " + control.key;
        for (int n : control.numbers) entry += " " + std::to_string(n);
        got.push_back(entry);
      }
    }
    // The input strings are printed so a failure shows which case broke.
    EXPECT_EQ(got, c.expected) << ::testing::PrintToString(c.strings);
  }
}

struct RecordingHost final : OptionsHost {
  std::vector<std::string> OptionsTexts() const override { return texts; }
  const config::Settings& CurrentSettings() const override { return settings; }
  // Keeps a copy of every apply and also adopts it, so a gump opened later reads the applied
  // settings.
  void ApplyOptions(const config::Settings& chosen) override {
    applied.push_back(chosen);
    settings = chosen;
  }
  std::vector<std::string> ProfanityWords() const override { return words; }
  void SaveProfanityWords(const std::vector<std::string>& saved) override {
    words = saved;
    // Counts saves, so a test can tell that exactly one save happened.
    ++wordSaves;
  }
  std::vector<std::string> texts;
  config::Settings settings;
  std::vector<config::Settings> applied;
  std::vector<std::string> words;
  int wordSaves = 0;
};

struct OptionsFixture : GumpFixture {
  OptionsFixture() {
    art.Put(COptionsGump::kBackgroundArt, Solid(460, 380, 0x0421));
    art.Put(COptionsGump::kTabStripArt, Solid(460, 40, 0x0421));
    art.Put(5518, Solid(16, 16, 0x7C00));
    art.Put(5519, Solid(16, 16, 0x03E0));
    art.Put(5524, Solid(200, 12, 0x1111));
    art.Put(5525, Solid(12, 18, 0x2222));
    art.Put(0x98B, Solid(210, 24, 0x6318));
    art.Put(0x98C, Solid(210, 24, 0x7BDE));
    // Tab 0 holds three checkboxes and tab 1 a slider and a hue control; "#END" closes the list.
    host.texts =
        Lines({"##", "#TAB0", "General", "General settings", "Filter obscene words",
               "#CHECKBOX%ObscenityFilter", "Filter password", "#CHECKBOX%FilterPWOn", "Footsteps",
               "#CHECKBOX%Footsteps", "##", "#TAB1", "Sound", "Sound", "Sound volume",
               "#SLIDER 0 255%SoundVol", "Friend", "#HUE%HighlightColorFriend", "#END"});
    // Set before the manager is made, so the manager built from this context already points at the
    // recording host and its settings.
    context.settings = &host.settings;
    context.options = &host;
    manager = std::make_unique<GumpManager>(context);
    // OpenGump may return null, which the tests assert against before use; the cast assumes the
    // options kind yields a COptionsGump.
    gump = static_cast<COptionsGump*>(OpenGump(*manager, {}, kKindOptions, nullptr, false));
  }
  void ClickChild(const CGump& child, int dx = 4, int dy = 4) {
    // Clicks the point (dx, dy) inside the child, turned into screen coordinates.
    Click(child.LocalToScreenX(dx), child.LocalToScreenY(dy));
  }
  void Type(std::string_view text) {
    // Going through uint8_t keeps bytes above 0x7F from being sign-extended into huge code points.
    for (char c : text) manager->Char(uint32_t(uint8_t(c)));
  }
  template <class T>
  T* Top(std::string_view kind) const {
    for (const auto& g : manager->gumps()) {
      // Returns the first gump of that kind in the manager's list that is not already closing.
      if (!g->closing() && g->kind() == kind) return static_cast<T*>(g.get());
    }
    return nullptr;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& g : manager->gumps()) {
      // The titles of the open waiting boxes, which is where password errors appear.
      if (!g->closing() && g->IsWaiting()) texts.push_back(g->title());
    }
    return texts;
  }

  RecordingHost host;
  COptionsGump* gump = nullptr;
};

TEST(OptionsGump, OkayHandsOnWhatTheControlsChangedAndCancelForgetsIt) {
  OptionsFixture f;
  ASSERT_NE(f.gump, nullptr);
  ASSERT_EQ(f.gump->layout().tabs.size(), 2u);
  f.ClickChild(*f.gump->CheckBoxFor("Footsteps"));
  EXPECT_FALSE(f.gump->draft().footsteps);
  // The click changes only the draft; the host's settings stay untouched until Okay.
  EXPECT_TRUE(f.host.settings.footsteps);  // nothing applied before Okay
  // Escape cancels: the window closes and nothing is applied.
  f.manager->Char(kKeyEscape);
  EXPECT_TRUE(f.host.applied.empty());

  // Reopened, the gump starts a fresh draft from the host's settings, so the first click's change
  // is gone.
  f.gump = static_cast<COptionsGump*>(OpenGump(*f.manager, {}, kKindOptions, nullptr, false));
  f.ClickChild(*f.gump->CheckBoxFor("Footsteps"));
  // The second tab: the slider dragged to its far end, the hue stepped up once.
  f.gump->ShowTab(1);
  CThumbGump* thumb = f.gump->SliderFor("SoundVol");
  ASSERT_NE(thumb, nullptr);
  const int sx = thumb->LocalToScreenX(4), sy = thumb->LocalToScreenY(4);
  f.manager->LeftDown(sx, sy);
  // Dragging 300 pixels left, past the start of the track, clamps the volume at 0.
  f.manager->MouseTick(sx - 300, sy);
  f.manager->LeftUp(sx - 300, sy);
  EXPECT_EQ(f.gump->draft().soundVol, 0);
  // Rows start at gump-local y 82 and are 20 apart, so +20 +4 is inside the second row, the Friend
  // hue; x aims 8 pixels in from the right end of that control.
  const int right = f.gump->x + 260 + 80 - 8, row = f.gump->y + 82 + 20 + 4;
  f.Click(right, row);
  EXPECT_EQ(f.gump->draft().highlightColorFriend, 64);  // from its notoriety hue 63
  // Enter acts as Okay: the draft is applied once and the window closes.
  f.manager->Char(kKeyEnter);
  ASSERT_EQ(f.host.applied.size(), 1u);
  EXPECT_FALSE(f.host.applied[0].footsteps);
  EXPECT_EQ(f.host.applied[0].soundVol, 0);
  EXPECT_EQ(f.host.applied[0].highlightColorFriend, 64);
  EXPECT_EQ(f.Top<COptionsGump>("COptionsGump"), nullptr);
}

TEST(OptionsGump, TheFilterPasswordGuardsTurningTheFilterOff) {
  OptionsFixture f;
  f.host.settings.filterPWOn = true;
  f.host.settings.filterPassword = "sesame";
  // Closed and reopened so the draft holds the filter password just set on the host.
  f.gump->Close();
  f.gump = static_cast<COptionsGump*>(OpenGump(*f.manager, {}, kKindOptions, nullptr, false));
  CToggleControlGump* filter = f.gump->CheckBoxFor("ObscenityFilter");
  f.ClickChild(*filter);
  // While the guard is on, the click does not untick the filter; it opens the password dialog
  // instead.
  EXPECT_TRUE(filter->ticked());
  ASSERT_NE(f.Top<CFilterPWGump>("CFilterPWGump"), nullptr);
  f.Type("wrong");
  f.manager->Char(kKeyEnter);
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"Password incorrect!"});
  // A wrong password shows an error and leaves the filter on, both in the control and in the
  // draft.
  EXPECT_TRUE(filter->ticked());
  EXPECT_TRUE(f.gump->draft().obscenityFilter);
  // The error box is closed before the next try, so Messages() sees only fresh errors.
  f.manager->CloseEvery([](const CGump& g) { return g.IsWaiting(); });

  f.ClickChild(*filter);
  f.Type("sesame");
  f.manager->Char(kKeyEnter);
  EXPECT_FALSE(filter->ticked());
  EXPECT_FALSE(f.gump->draft().obscenityFilter);
}

TEST(OptionsGump, ANewFilterPasswordMustMatchItsRepetition) {
  OptionsFixture f;
  CToggleControlGump* guard = f.gump->CheckBoxFor("FilterPWOn");
  f.ClickChild(*guard);
  // Turning the guard on first asks for a new password; the box stays unticked until that
  // succeeds.
  EXPECT_FALSE(guard->ticked());
  auto* dialog = f.Top<CFilterPWGump>("CFilterPWGump");
  ASSERT_NE(dialog, nullptr);
  f.Type("one");
  // Tab moves to the repeat field of the dialog.
  f.manager->Char(kKeyTab);
  f.Type("two");
  f.manager->Char(kKeyEnter);
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"Passwords did not match!"});
  EXPECT_FALSE(f.gump->draft().filterPWOn);
  f.manager->CloseEvery([](const CGump& g) { return g.IsWaiting(); });

  f.ClickChild(*guard);
  f.Type("same");
  f.manager->Char(kKeyTab);
  f.Type("same");
  f.manager->Char(kKeyEnter);
  EXPECT_TRUE(guard->ticked());
  EXPECT_TRUE(f.gump->draft().filterPWOn);
  // Matching entries tick the guard and store the password in the draft.
  EXPECT_EQ(f.gump->draft().filterPassword, "same");
}

TEST(OptionsGump, TheProfanityListEditorAddsWordsThroughItsNewRow) {
  OptionsFixture f;
  f.host.words = {"darn", "heck"};
  // "Click to edit Profanity List" is the row below the tab's three controls.
  f.Click(f.gump->x + 44, f.gump->y + 82 + 3 * 20 + 4);
  auto* editor = f.Top<CProfanityListGump>("CProfanityListGump");
  ASSERT_NE(editor, nullptr);
  const auto& rows = editor->list()->rows();
  // One row per stored word plus a trailing "(new)" row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.back()->text(), "(new)");
  f.manager->SetFocus(rows.back());
  f.Type("drat");
  // `rows` is a reference to the live list: typing into "(new)" makes it a word row and adds a
  // fresh "(new)" after it.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2]->text(), "drat");
  EXPECT_EQ(rows.back()->text(), "(new)");
  // A word emptied this way is left out of Words().
  rows[0]->SetText("");  // an emptied word goes
  EXPECT_EQ(editor->Words(), (std::vector<std::string>{"heck", "drat"}));
  // Confirm hands the words to the host in a single save.
  editor->Confirm();
  EXPECT_EQ(f.host.words, (std::vector<std::string>{"heck", "drat"}));
  EXPECT_EQ(f.host.wordSaves, 1);
}

}  // namespace
}  // namespace kv::gumps::test
