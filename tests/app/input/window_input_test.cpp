/*
 * Covers the window side of input. Pure helpers resize the play area, clamp dragged client sizes,
 * build the window title and map accelerator keys to commands. Fixture tests then check the effect
 * of resizes, focus loss, full-screen switching and menu commands on the fake window, session,
 * gumps and app.
 */
#include <gtest/gtest.h>

#include "app/input/menu_commands.h"
#include "input_fixture.h"

namespace kv::app::input::testing {
namespace {

using platform::EventType;

TEST(PlayAreaResize, RoundsUpToMultiplesOfFourWhenAllowed) {
  // With resizing allowed, 801 by 603 rounds up to 804 by 604. With it forbidden, the result is
  // 640 by 480 with no offsets and not full screen, whatever the old area held.
  PlayArea area = ResizePlayArea({}, 801, 603, true);
  EXPECT_EQ(area.width, 804);
  EXPECT_EQ(area.height, 604);
  PlayArea fixed = ResizePlayArea({900, 700, 100, 100, false}, 801, 603, false);
  EXPECT_EQ(fixed, (PlayArea{640, 480, 0, 0, false}));
}

TEST(PlayAreaResize, OffsetsShrinkSoTheViewFits) {
  // At 800 by 600 the view offsets drop from 300 and 250 to 160 and 120; at 500 by 400, below 640
  // by 480, both drop to zero.
  PlayArea area = ResizePlayArea({1000, 800, 300, 250, false}, 800, 600, true);
  EXPECT_EQ(area.viewOffsetX, 160);
  EXPECT_EQ(area.viewOffsetY, 120);
  PlayArea small = ResizePlayArea({1000, 800, 300, 250, false}, 500, 400, true);
  EXPECT_EQ(small.viewOffsetX, 0);
  EXPECT_EQ(small.viewOffsetY, 0);
}

TEST(PlayAreaResize, DragLimits) {
  // Dragged sizes round up to multiples of four and stay between 640 by 480 and the desktop size;
  // without resizing, every size becomes 640 by 480.
  EXPECT_EQ(ConstrainClientSize(801, 603, true, 1920, 1080), (ClientSize{804, 604}));
  EXPECT_EQ(ConstrainClientSize(300, 200, true, 1920, 1080), (ClientSize{640, 480}));
  EXPECT_EQ(ConstrainClientSize(5000, 5000, true, 1920, 1080), (ClientSize{1920, 1080}));
  EXPECT_EQ(ConstrainClientSize(1000, 900, false, 1920, 1080), (ClientSize{640, 480}));
}

TEST(MainWindowTitle, AccountAndLastNameOnlyWhenBothKnown) {
  // The title falls back to the default whenever either the account or the last name is empty.
  EXPECT_EQ(MainWindowTitle("", "Smith"), "Kelvane Online");
  EXPECT_EQ(MainWindowTitle("anna", ""), "Kelvane Online");
  EXPECT_EQ(MainWindowTitle("anna", "Smith"), "anna Smith");
}

using WindowInputTest = InputTest;

TEST_F(WindowInputTest, ResizedWindowResizesTheScreenAndTheGumps) {
  Resize(801, 603);
  EXPECT_EQ(input().playArea().width, 804);
  // The screen and the gumps' relayout both get the rounded size, not the size the event carried.
  EXPECT_EQ(window.screen.width, 804);
  EXPECT_EQ(window.screen.height, 604);
  EXPECT_EQ(gumps.layouts, (std::vector<ClientSize>{{804, 604}}));
}

TEST_F(WindowInputTest, ResizeForbiddenKeepsTheScreen) {
  settings.allowWindowResize = false;
  Resize(801, 603);
  EXPECT_EQ(input().playArea(), (PlayArea{640, 480, 0, 0, false}));
  EXPECT_EQ(window.screen.width, 640);
  EXPECT_TRUE(gumps.layouts.empty());
}

TEST_F(WindowInputTest, SystemCursorOutsideThePlayAreaOrWithoutFocus) {
  Mouse(EventType::MouseMove, 10, 10);
  EXPECT_FALSE(window.systemCursor);
  EXPECT_TRUE(cursor.visible());
  // A second move inside the play area must not call ShowSystemCursor again, so the window is told
  // only when the state changes.
  int calls = window.systemCursorCalls;
  Mouse(EventType::MouseMove, 20, 20);
  EXPECT_EQ(window.systemCursorCalls, calls);
  // x 640 is one past the 640-wide play area, so the system cursor shows and the drawn cursor
  // hides.
  Mouse(EventType::MouseMove, 640, 20);
  EXPECT_TRUE(window.systemCursor);
  EXPECT_FALSE(cursor.visible());
  Mouse(EventType::MouseMove, 20, 20);
  // Losing focus shows the system cursor even though the pointer is still inside.
  platform::Event lost;
  lost.type = EventType::FocusLost;
  input().HandleEvent(lost);
  EXPECT_TRUE(window.systemCursor);
}

TEST_F(WindowInputTest, FullScreenSwitchesBothWays) {
  settings.fullScreenRes = "1024x768";
  Resize(801, 603);
  // Alt+Return switches to the configured 1024 by 768. The menu command then returns to the last
  // windowed area, 804 by 604, and relays out the gumps at that size.
  Key(0x0D, platform::kModAlt);
  EXPECT_TRUE(window.fullScreen);
  EXPECT_EQ(input().playArea(), (PlayArea{1024, 768, 0, 0, true}));
  EXPECT_EQ(window.screen.width, 1024);
  input().RunCommand(kCmdFullScreen);
  EXPECT_FALSE(window.fullScreen);
  EXPECT_EQ(input().playArea(), (PlayArea{804, 604, 0, 0, false}));
  EXPECT_EQ(window.screen.width, 804);
  EXPECT_EQ(gumps.layouts.back(), (ClientSize{804, 604}));
}

TEST_F(WindowInputTest, FullScreenFromTheStart) {
  settings.fullScreen = true;
  input();
  EXPECT_TRUE(window.fullScreen);
  EXPECT_TRUE(input().playArea().fullScreen);
}

TEST_F(WindowInputTest, WorldCommandsNeedTheWorld) {
  session.inWorld = false;
  for (int command : {kCmdOptions, kCmdOptionsToo, kCmdWarMode, kCmdSpellbook, kCmdRadar})
    input().RunCommand(command);
  EXPECT_TRUE(session.sent.empty());
  EXPECT_TRUE(gumps.opened.empty());
  session.inWorld = true;
  for (int command : {kCmdOptions, kCmdOptionsToo, kCmdWarMode, kCmdSpellbook, kCmdRadar})
    input().RunCommand(command);
  EXPECT_EQ(gumps.opened, (std::vector<int>{kOptionsGump, kOptionsGump, kRadarGump}));
  ASSERT_EQ(session.sent.size(), 2u);
  // The war command sends 1 with zeroed combat bytes, since the fake session starts out of war
  // with all-zero settings.
  EXPECT_EQ(session.sent[0], (std::vector<uint8_t>{0x72, 1, 0, 0, 0}));
  // 0x12 of type 0x43 with an empty text: id, length, type, the text's terminator.
  EXPECT_EQ(session.sent[1], (std::vector<uint8_t>{0x12, 0x00, 0x05, 0x43, 0x00}));
}

TEST_F(WindowInputTest, OtherCommandsRunAnywhere) {
  session.inWorld = false;
  for (int command :
       {kCmdExit, kCmdToggleMusic, kCmdToggleSound, kCmdObscenityFilter, kCmdFootsteps, kCmdHelp}) {
    input().RunCommand(command);
  }
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"close", "music", "sound", "obscenity", "footsteps"}));
  ASSERT_EQ(session.sent.size(), 1u);
  EXPECT_EQ(session.sent[0].size(), 258u);
  EXPECT_EQ(session.sent[0][0], 0x9B);
}

TEST_F(WindowInputTest, AltF4ClosesTheWindowWhateverHasTheKeys) {
  // A focused text field, a macro and the world would all take other keys.
  gumps.focus = gumps.textField = true;
  macros.key = 0x73;
  macros.alt = true;
  Key(0x73, platform::kModAlt);
  // The repeat flag keeps a held Alt+F4 to one close request.
  Key(0x73, platform::kModAlt, true);  // held down: still one request
  EXPECT_EQ(app.calls, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(gumps.keys.empty());
  EXPECT_EQ(macros.runs, 0);
  // F4 alone, or with Ctrl too, is an ordinary key.
  Key(0x73);
  // Both presses go to the focused text field, since it takes every key other than Alt+F4.
  Key(0x73, platform::kModAlt | platform::kModCtrl);
  EXPECT_EQ(app.calls.size(), 1u);
  EXPECT_EQ(gumps.keys.size(), 2u);
}

TEST_F(WindowInputTest, EveryCommandHasAKey) {
  for (int command : {kCmdExit, kCmdOptions, kCmdFullScreen, kCmdToggleMusic, kCmdToggleSound,
                      kCmdFullScreenSwitch, kCmdWarMode, kCmdSpellbook, kCmdRadar,
                      kCmdObscenityFilter, kCmdOptionsToo, kCmdHelp, kCmdFootsteps}) {
    bool found = false;
    // Searches every key below 0x100 with each modifier mask from 0 to 7; the streamed command
    // number names any command left without a key.
    for (uint32_t key = 0; key < 0x100 && !found; ++key)
      for (uint16_t mods = 0; mods < 8 && !found; ++mods)
        found = AcceleratorCommand(key, mods) == command;
    EXPECT_TRUE(found) << command;
  }
}

}  // namespace
}  // namespace kv::app::input::testing
