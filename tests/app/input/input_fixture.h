/*
 * Provides a fixture that builds one window input over a fake window, a manual clock, a real
 * cursor and fakes of each seam. Each fake exposes plain public fields that tests set before
 * acting and read afterwards. The input is built lazily on first use and started once, so a test
 * can change settings or fake state before the first event. Helper methods pack keys, text, mouse
 * and resize actions into platform events and pass each one through HandleEvent, as the window
 * loop would.
 */
#pragma once
// Fakes of every input seam and of the window, recording what the input asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input/window_input.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "render/cursor/cursor.h"

namespace kv::app::input::testing {

// Starts with a 640 by 480 screen and never yields events. It counts presents and system-cursor
// calls, keeps the last full-screen flag and reports a fixed desktop.
class FakeWindow final : public platform::Display {
 public:
  FakeWindow() { screen.Resize(640, 480); }
  bool PollEvent(platform::Event&) override { return false; }
  bool WaitEvent(platform::Event&, uint32_t) override { return false; }
  platform::Surface16& Screen() override { return screen; }
  void Present() override { ++presents; }
  void ResizeScreen(int width, int height) override { screen.Resize(width, height); }
  void SetTitle(std::string_view) override {}
  platform::DesktopInfo Desktop() const override { return {32, 1920, 1080}; }
  void ShowSystemCursor(bool show) override {
    systemCursor = show;
    ++systemCursorCalls;
  }
  // Only a positive width and height resize the screen; otherwise only the flag changes.
  void SetFullScreen(bool on, int width, int height) override {
    fullScreen = on;
    if (width > 0 && height > 0) screen.Resize(width, height);
  }
  void SetVsync(bool) override {}
  void SetScale(int) override {}
  bool Headless() const override { return true; }
  void Raise() override {}

  platform::Surface16 screen;
  int presents = 0;
  bool systemCursor = true;
  int systemCursorCalls = 0;
  bool fullScreen = false;
};

// One requested step as the walk seam received it; the defaulted equality lets tests compare whole
// step lists.
struct Step {
  int directionPlusOne;
  int runMode;
  bool operator==(const Step&) const = default;
};

class FakeWalk final : public WalkControl {
 public:
  void RequestStep(int directionPlusOne, int runMode) override {
    steps.push_back({directionPlusOne, runMode});
  }
  // Tests set ready to false to make mouse walking wait.
  bool ReadyForMouseStep() const override { return ready; }
  void WalkTo(int x, int y, int z) override { walks.push_back({x, y, z}); }
  std::vector<Step> steps;
  std::vector<std::array<int, 3>> walks;
  bool ready = true;
};

// Each sent message is copied into its own byte vector. Answering a prompt or cancelling a target
// clears the matching flag and logs a call name, so a second Escape sees the next pending thing.
class FakeSession final : public SessionControl {
 public:
  bool InWorld() const override { return inWorld; }
  bool WarMode() const override { return war; }
  std::array<uint8_t, 3> CombatSettings() const override { return combat; }
  void Send(Bytes message) override { sent.emplace_back(message.begin(), message.end()); }
  bool PromptPending() const override { return prompt; }
  void AnswerPromptEmpty() override {
    prompt = false;
    calls.push_back("answer prompt");
  }
  bool TargetPending() const override { return target; }
  void CancelTarget() override {
    target = false;
    calls.push_back("cancel target");
  }
  bool inWorld = true;
  bool war = false;
  bool prompt = false;
  bool target = false;
  std::array<uint8_t, 3> combat{};
  std::vector<std::vector<uint8_t>> sent;
  std::vector<std::string> calls;
};

// A single rectangle stands for every open gump: it answers both Covers and MouseDown, so a press
// inside it counts as taken. Keys sent to the focus and characters are recorded separately.
class FakeGumps final : public GumpInput {
 public:
  bool HasFocus() const override { return focus; }
  bool FocusTakesKeys() const override { return textField; }
  void KeyToFocus(uint32_t key, uint16_t) override { keys.push_back(key); }
  void CharToFocus(char16_t c) override { chars.push_back(c); }
  bool ModalOpen() const override { return modal; }
  bool Busy() const override { return busy; }
  void CloseTopmost() override { ++closed; }
  void Open(int kind) override { opened.push_back(kind); }
  bool Covers(int x, int y) const override { return cover.Contains(x, y); }
  bool MouseDown(platform::MouseButton, int x, int y, int) override { return cover.Contains(x, y); }
  void Relayout(int width, int height) override { layouts.push_back({width, height}); }
  bool focus = false;
  bool textField = false;
  bool modal = false;
  bool busy = false;
  Rect cover;
  int closed = 0;
  std::vector<uint32_t> keys;
  std::u16string chars;
  std::vector<int> opened;
  std::vector<ClientSize> layouts;
};

// One macro bound to a key with exactly one set of modifiers.
class FakeMacros final : public MacroInput {
 public:
  // Runs only when the key and all three modifier flags match exactly; an extra or missing
  // modifier returns false and counts nothing.
  bool RunMacroFor(uint32_t k, bool c, bool a, bool s) override {
    if (k != key || c != ctrl || a != alt || s != shift) return false;
    ++runs;
    return true;
  }
  uint32_t key = 0;
  bool ctrl = false, alt = false, shift = false;
  int runs = 0;
};

class FakeSpeech final : public SpeechInput {
 public:
  // The entry line counts as holding text whenever anything has been typed, and tests rely on that
  // to block the Up key.
  bool HasText() const override { return !typed.empty(); }
  void TypeChar(char16_t c) override { typed.push_back(c); }
  void RecallLastLine() override { ++recalls; }
  std::u16string typed;
  int recalls = 0;
};

class FakeWorld final : public WorldPointer {
 public:
  // Logs each pick position and returns whatever picked holds, so an empty picked means nothing is
  // under the pointer.
  std::optional<Picked> Pick(int viewX, int viewY) override {
    picks.push_back({viewX, viewY});
    return picked;
  }
  void LeftDown(int, int, int clicks, uint16_t) override { leftDowns.push_back(clicks); }
  void LeftUp(int, int) override { ++leftUps; }
  std::optional<Picked> picked;
  int leftUps = 0;
  std::vector<std::array<int, 2>> picks;
  std::vector<int> leftDowns;
};

class FakeApp final : public AppCommands {
 public:
  void CloseWindow() override { calls.push_back("close"); }
  void ToggleMusic() override { calls.push_back("music"); }
  void ToggleSound() override { calls.push_back("sound"); }
  void ToggleObscenityFilter() override { calls.push_back("obscenity"); }
  void ToggleFootsteps() override { calls.push_back("footsteps"); }
  std::vector<std::string> calls;
};

class InputTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so window and clock must stay declared above
  // cursor, which is built from them. Mouse threading is switched off for every test.
  InputTest() : cursor(window, clock) { settings.mouseThread = false; }

  // Building here rather than in the constructor lets each test adjust settings and fakes first;
  // Start runs once, right after construction.
  WindowInput& input() {
    if (!input_) {
      input_ = std::make_unique<WindowInput>(
          window, cursor, settings,
          InputSeams{&walk, &session, &gumps, &macros, &speech, &world, &app});
      input_->Start();
    }
    return *input_;
  }
  // repeat marks an auto-repeated press of a key that is held down.
  void Key(uint32_t key, uint16_t mods = 0, bool repeat = false) {
    platform::Event e;
    e.type = platform::EventType::KeyDown;
    e.key = key;
    e.mods = mods;
    e.repeat = repeat;
    input().HandleEvent(e);
  }
  void KeyUp(uint32_t key) {
    platform::Event e;
    e.type = platform::EventType::KeyUp;
    e.key = key;
    input().HandleEvent(e);
  }
  void Text(std::string text) {
    platform::Event e;
    e.type = platform::EventType::Text;
    e.text = std::move(text);
    input().HandleEvent(e);
  }
  void Mouse(platform::EventType type, int x, int y,
             platform::MouseButton button = platform::MouseButton::None, int clicks = 1) {
    platform::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    e.clicks = clicks;
    input().HandleEvent(e);
  }
  void Resize(int width, int height) {
    platform::Event e;
    e.type = platform::EventType::Resized;
    e.width = width;
    e.height = height;
    input().HandleEvent(e);
  }

  config::Settings settings;
  platform::ManualClock clock;
  FakeWindow window;
  render::Cursor cursor;
  FakeWalk walk;
  FakeSession session;
  FakeGumps gumps;
  FakeMacros macros;
  FakeSpeech speech;
  FakeWorld world;
  FakeApp app;

 private:
  // Declared last, so it is destroyed before the fakes and the cursor it refers to.
  std::unique_ptr<WindowInput> input_;
};

}  // namespace kv::app::input::testing
