#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/scripted_input.h"
#include "app/typed_keys.h"
#include "event_text.h"
#include "platform/sdl_events.h"
#include "platform/sdl_keys.h"

namespace kv::app {
namespace {

using ::testing::ElementsAre;
using testing::EventTexts;
using ::testing::IsEmpty;

// Releases the script at `moment` and returns what the headless display then holds.
std::vector<platform::Event> Release(ScriptedInput& input, platform::HeadlessDisplay& display,
                                     const ScriptMoment& moment) {
  input.Release(moment, display);
  std::vector<platform::Event> events;
  platform::Event event;
  while (display.PollEvent(event)) events.push_back(event);
  return events;
}

std::vector<platform::Event> Release(ScriptedInput& input, platform::HeadlessDisplay& display,
                                     uint32_t elapsed, bool inWorld) {
  return Release(input, display, {elapsed, inWorld, {}, {}});
}

class ScriptedInputTest : public ::testing::Test {
 protected:
  std::vector<std::string> At(uint32_t elapsed, bool inWorld) {
    return EventTexts(Release(*input, display(), elapsed, inWorld));
  }
  platform::HeadlessDisplay& display() {
    return static_cast<platform::HeadlessDisplay&>(*display_);
  }
  void Load(const char* text) {
    InputScript script = ParseInputScript(text);
    ASSERT_EQ(script.error, "");
    input = std::make_unique<ScriptedInput>(script);
  }

  std::unique_ptr<platform::Display> display_ = platform::MakeHeadlessDisplay({});
  std::unique_ptr<ScriptedInput> input;
};

TEST_F(ScriptedInputTest, StartTimesRunAtOnceWorldTimesWaitForTheWorld) {
  Load(
      "world+50 move 5 5\n"
      "300 move 3 3\n"
      "0 move 1 1\n"
      "world+0 move 4 4\n"
      "100 move 2 2\n");
  EXPECT_THAT(At(0, false), ElementsAre("move b0 x1 y1 n0"));
  EXPECT_THAT(At(99, false), IsEmpty());
  EXPECT_THAT(At(100, false), ElementsAre("move b0 x2 y2 n0"));
  // A slow login: the world comes long after the start, and no world event is lost.
  EXPECT_THAT(At(5000, false), ElementsAre("move b0 x3 y3 n0"));
  EXPECT_FALSE(input->Finished());
  EXPECT_THAT(At(6000, true), ElementsAre("move b0 x4 y4 n0"));
  EXPECT_THAT(At(6049, true), IsEmpty());
  // Leaving the world later does not hold back what counts from entering it.
  EXPECT_THAT(At(6050, false), ElementsAre("move b0 x5 y5 n0"));
  EXPECT_TRUE(input->Finished());
}

TEST_F(ScriptedInputTest, BothClocksReleaseInTimeOrder) {
  Load(
      "0 move 9 9\n"
      "1000 move 1 1\n"
      "1010 move 3 3\n"
      "world+5 move 2 2\n");
  EXPECT_THAT(At(0, false), ElementsAre("move b0 x9 y9 n0"));
  EXPECT_THAT(At(1000, true), ElementsAre("move b0 x1 y1 n0"));
  // Entered at 1000: world+5 is due at 1005, before 1010.
  EXPECT_THAT(At(2000, true), ElementsAre("move b0 x2 y2 n0", "move b0 x3 y3 n0"));
}

TEST_F(ScriptedInputTest, WindowTimesWaitForTheFirstWindowOfTheirKind) {
  Load(
      "open:CTradeGump+500 move 2 2\n"
      "open:CTradeGump+0 move 1 1\n"
      "open:CJournalGump+0 move 3 3\n"
      "2000 move 4 4\n");
  std::vector<std::string> opened;
  auto at = [&](uint32_t elapsed) {
    ScriptMoment moment{elapsed,
                        true,
                        [&](std::string_view kind) {
                          return std::find(opened.begin(), opened.end(), kind) != opened.end();
                        },
                        {}};
    return EventTexts(Release(*input, display(), moment));
  };
  EXPECT_THAT(at(1000), IsEmpty());
  opened.push_back("CTradeGump");
  EXPECT_THAT(at(1200), ElementsAre("move b0 x1 y1 n0"));
  EXPECT_THAT(at(1699), IsEmpty());
  // A window closing again does not hold back what counts from its opening.
  opened.clear();
  EXPECT_THAT(at(2500), ElementsAre("move b0 x2 y2 n0", "move b0 x4 y4 n0"));
  EXPECT_FALSE(input->Finished());
  opened.push_back("CJournalGump");
  EXPECT_THAT(at(2600), ElementsAre("move b0 x3 y3 n0"));
  EXPECT_TRUE(input->Finished());
}

// SDL events as a window delivers them; a window twice the game area's size, so every
// pointer position is the game-area position doubled.
class SdlEvents {
 public:
  void Key(uint32_t type, SDL_Keycode sym, uint16_t mod) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    events.push_back(e);
  }
  void Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    events.push_back(e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x * 2;
    e.motion.y = y * 2;
    events.push_back(e);
  }
  void Button(uint32_t type, uint8_t button, int x, int y, uint8_t clicks) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x * 2;
    e.button.y = y * 2;
    events.push_back(e);
  }

  std::vector<platform::Event> Translated() const {
    platform::SdlInputState state;
    state.windowWidth = 1280;
    state.windowHeight = 960;
    state.areaWidth = 640;
    state.areaHeight = 480;
    state.scale = 2;
    std::vector<platform::Event> out;
    for (const SDL_Event& in : events) {
      platform::Event event;
      if (platform::TranslateSdlEvent(in, state, event)) out.push_back(event);
    }
    return out;
  }

  std::vector<SDL_Event> events;
};

TEST(ScriptedInputAsAWindow, TypingPointingAndDoubleClickingGiveTheWindowsEvents) {
  InputScript script = ParseInputScript(
      "0 text hello\n"
      "0 text H\xC3\xA9\n"
      "0 key 0x0D\n"
      "0 move 100 50\n"
      "0 dclick 100 50\n"
      "0 click right 639 479\n"
      "0 key 0x41 ctrl shift\n"
      "0 key 0x73 alt\n");
  ASSERT_EQ(script.error, "");
  auto display = platform::MakeHeadlessDisplay({});
  ScriptedInput input(script);
  auto scripted = Release(input, static_cast<platform::HeadlessDisplay&>(*display), 0, false);

  SdlEvents window;
  // A window reports each typed character between its key's press and release.
  for (const char* c : {"h", "e", "l", "l", "o"}) {
    window.Key(SDL_KEYDOWN, SDL_Keycode(c[0]), KMOD_NONE);
    window.Text(c);
    window.Key(SDL_KEYUP, SDL_Keycode(c[0]), KMOD_NONE);
  }
  window.Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
  window.Key(SDL_KEYDOWN, SDLK_h, KMOD_LSHIFT);
  window.Text("H");
  window.Key(SDL_KEYUP, SDLK_h, KMOD_LSHIFT);
  window.Key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE);
  // A character without a key of its own arrives as text alone (an input method's).
  window.Text("\xC3\xA9");
  window.Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
  window.Key(SDL_KEYUP, SDLK_RETURN, KMOD_NONE);
  window.Motion(100, 50);
  for (uint8_t clicks : {1, 2}) {
    window.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50, clicks);
    window.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50, clicks);
  }
  window.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 639, 479, 1);
  window.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 639, 479, 1);
  window.Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
  window.Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LCTRL | KMOD_LSHIFT);
  window.Key(SDL_KEYDOWN, SDLK_a, KMOD_LCTRL | KMOD_LSHIFT);
  window.Key(SDL_KEYUP, SDLK_a, KMOD_LCTRL | KMOD_LSHIFT);
  window.Key(SDL_KEYUP, SDLK_LSHIFT, KMOD_LCTRL);
  window.Key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
  window.Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
  window.Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
  window.Key(SDL_KEYUP, SDLK_F4, KMOD_LALT);
  window.Key(SDL_KEYUP, SDLK_LALT, KMOD_NONE);

  EXPECT_EQ(EventTexts(scripted), EventTexts(window.Translated()));
  EXPECT_EQ(scripted.size(), 40u);
}

// Scripted typing presses the key a window reports for the character: an unshifted
// character's key is the one SDL's key code for that character translates to, and every
// shifted character shares its key with an unshifted one.
TEST(ScriptedInputAsAWindow, TypedCharactersUseTheKeysTheWindowReports) {
  std::vector<uint32_t> unshiftedKeys;
  for (uint32_t c = 0x20; c < 0x7F; ++c) {
    auto key = KeyForCharacter(c);
    ASSERT_TRUE(key) << "character " << c;
    if (key->shift) continue;
    unshiftedKeys.push_back(key->key);
    EXPECT_EQ(key->key, platform::VirtualKeyFromSdl(SDL_Keycode(c), KMOD_NONE)) << char(c);
  }
  for (uint32_t c = 0x20; c < 0x7F; ++c) {
    auto key = KeyForCharacter(c);
    if (!key->shift) continue;
    EXPECT_NE(std::find(unshiftedKeys.begin(), unshiftedKeys.end(), key->key), unshiftedKeys.end())
        << char(c);
  }
  EXPECT_FALSE(KeyForCharacter(0xE9));  // é: text alone
}

}  // namespace
}  // namespace kv::app
