/*
 * Exercises the platform layer between SDL and the game. A headless display queues injected events
 * in order, counts presents, resizes its screen buffer and wakes its waits for other threads. The
 * SDL display is opened through SDL's dummy driver and skipped when that fails. Pure functions fit
 * the game area into a window by whole-number scaling, map window points back into it, and turn
 * SDL keycodes, modifiers and events into the platform's Event values using an SdlInputState. Once
 * caught, SIGTERM and SIGINT must surface as one Quit event from either display, and the stderr
 * message boxes print one line per message.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <unistd.h>

#include "platform/display.h"
#include "platform/letterbox.h"
#include "platform/message_box.h"
#include "platform/quit_signal.h"
#include "platform/sdl_events.h"
#include "platform/sdl_keys.h"

namespace kv::platform {
namespace {

// Builds a KeyDown event with the given key and modifiers. Every other field keeps Event's
// defaults.
Event KeyEvent(uint32_t key, uint16_t mods) {
  Event event;
  event.type = EventType::KeyDown;
  event.key = key;
  event.mods = mods;
  return event;
}

TEST(HeadlessDisplay, InjectedEventsComeOutInOrder) {
  // The desktop is reported as given (16 bits, 800 x 600), but the screen buffer starts at 640 x
  // 480 regardless, with one pixel value per pixel.
  auto display = MakeHeadlessDisplay({}, DesktopInfo{16, 800, 600});
  auto& headless = dynamic_cast<HeadlessDisplay&>(*display);
  EXPECT_TRUE(display->Headless());
  EXPECT_EQ(display->Desktop().bitsPerPixel, 16);
  EXPECT_EQ(display->Screen().width, 640);
  EXPECT_EQ(display->Screen().height, 480);
  EXPECT_EQ(display->Screen().pixels.size(), 640u * 480u);

  Event event;
  // With nothing queued, a poll and a 1-unit wait both report no event.
  EXPECT_FALSE(display->PollEvent(event));
  EXPECT_FALSE(display->WaitEvent(event, 1));

  headless.Inject(KeyEvent('A', kModCtrl));
  Event text;
  text.type = EventType::Text;
  text.text = "\xC3\xA9";
  headless.Inject(text);
  ASSERT_TRUE(display->PollEvent(event));
  EXPECT_EQ(event.type, EventType::KeyDown);
  EXPECT_EQ(event.key, uint32_t('A'));
  EXPECT_EQ(event.mods, kModCtrl);
  // A wait with timeout 0 still returns an event that is already queued, here the text injected
  // second.
  ASSERT_TRUE(display->WaitEvent(event, 0));
  EXPECT_EQ(event.text, "\xC3\xA9");
  EXPECT_FALSE(display->PollEvent(event));

  display->Present();
  display->Present();
  // PresentCount counts every Present call, so two calls read back as 2.
  EXPECT_EQ(headless.PresentCount(), 2);
  // Resizing reallocates the pixels to the new width times height, 804 * 604.
  display->ResizeScreen(804, 604);
  EXPECT_EQ(display->Screen().width, 804);
  EXPECT_EQ(display->Screen().pixels.size(), 804u * 604u);
}

TEST(HeadlessDisplay, WaitEventWakesForAnotherThread) {
  auto display = MakeHeadlessDisplay({});
  auto& headless = dynamic_cast<HeadlessDisplay&>(*display);
  std::thread injector([&] { headless.Inject(Event{}); });
  Event event;
  // The type is preset to Resized, so the check below can only pass if WaitEvent overwrote it. The
  // injected default Event reads back as Quit.
  event.type = EventType::Resized;
  // Generous bound: this only fails if the wake-up is lost entirely.
  EXPECT_TRUE(display->WaitEvent(event, 10'000));
  EXPECT_EQ(event.type, EventType::Quit);
  injector.join();
}

TEST(Letterbox, IntegerScalingCentredAndMouseMappedBack) {
  // 1280 x 960 is exactly twice 640 x 480, so no bar is left and the picture starts at x 0.
  Letterbox exact = FitGameArea(1280, 960, 640, 480);
  EXPECT_EQ(exact.x, 0);
  EXPECT_EQ(exact.width, 1280);

  // 1400 x 1000 holds the area twice, with bars of 60 and 20 pixels.
  Letterbox barred = FitGameArea(1400, 1000, 640, 480);
  EXPECT_EQ(barred.x, 60);
  EXPECT_EQ(barred.y, 20);
  EXPECT_EQ(barred.width, 1280);
  EXPECT_EQ(barred.height, 960);
  int gx = 0, gy = 0;
  // A window point maps back by removing the bar and dividing by the scale: (61 - 60) / 2 = 0 and
  // (21 - 20) / 2 = 0.
  WindowToGameArea(barred, 640, 480, 61, 21, &gx, &gy);
  EXPECT_EQ(gx, 0);
  EXPECT_EQ(gy, 0);
  // (1339 - 60) / 2 and (979 - 20) / 2 round down to 639 and 479, the last pixel of the area.
  WindowToGameArea(barred, 640, 480, 1339, 979, &gx, &gy);
  EXPECT_EQ(gx, 639);
  EXPECT_EQ(gy, 479);
  // A plain C++ division of (59 - 60) by 2 would give 0, so the expected -1 pins down that points
  // before the picture map to negative values.
  WindowToGameArea(barred, 640, 480, 59, 19, &gx, &gy);  // in the bar: outside the area
  EXPECT_EQ(gx, -1);
  EXPECT_EQ(gy, -1);
  // The point one past the picture maps to 640, 480. The result is not clamped to the area.
  WindowToGameArea(barred, 640, 480, 1340, 980, &gx, &gy);
  EXPECT_EQ(gx, 640);
  EXPECT_EQ(gy, 480);

  // Smaller than the area: shrunk with its aspect kept.
  Letterbox small = FitGameArea(320, 400, 640, 480);
  // Only half the width fits, so the area shrinks to 320 x 240 and is centred vertically: (400 -
  // 240) / 2 = 80.
  EXPECT_EQ(small.width, 320);
  EXPECT_EQ(small.height, 240);
  EXPECT_EQ(small.y, 80);

  // The scale is the largest whole factor that fits both ways: 1920 / 640 = 3 but 1080 / 480 = 2,
  // so 2. For 3840 x 2160 the height limits it to 4.
  EXPECT_EQ(AutomaticScale(1920, 1080, 640, 480), 2);
  EXPECT_EQ(AutomaticScale(3840, 2160, 640, 480), 4);
  EXPECT_EQ(AutomaticScale(640, 480, 640, 480), 1);
  EXPECT_EQ(AutomaticScale(1280, 960, 640, 480), 2);  // an exact fit fits
  EXPECT_EQ(AutomaticScale(1280, 959, 640, 480), 1);
  EXPECT_EQ(AutomaticScale(300, 200, 640, 480), 1);  // never below 1
}

// The table maps SDL keycodes to virtual-key numbers. Keypad keys depend on KMOD_NUM: with it they
// give their own numbers, without it they give the same numbers as PAGEUP, END and DELETE above.
// SDLK_UNKNOWN gives 0.
TEST(SdlKeys, VirtualKeyCodes) {
  struct Case {
    SDL_Keycode sdl;
    uint16_t mods;
    uint32_t vk;
  };
  const Case cases[] = {
      {SDLK_a, 0, 'A'},
      {SDLK_z, 0, 'Z'},
      {SDLK_0, 0, '0'},
      {SDLK_F1, 0, 0x70},
      {SDLK_F12, 0, 0x7B},
      {SDLK_F13, 0, 0x7C},
      {SDLK_F24, 0, 0x87},
      {SDLK_LEFT, 0, 0x25},
      {SDLK_DOWN, 0, 0x28},
      {SDLK_PAGEUP, 0, 0x21},
      {SDLK_PAGEDOWN, 0, 0x22},
      {SDLK_END, 0, 0x23},
      {SDLK_HOME, 0, 0x24},
      {SDLK_INSERT, 0, 0x2D},
      {SDLK_DELETE, 0, 0x2E},
      {SDLK_TAB, 0, 0x09},
      {SDLK_RETURN, 0, 0x0D},
      {SDLK_ESCAPE, 0, 0x1B},
      {SDLK_BACKSPACE, 0, 0x08},
      {SDLK_SPACE, 0, 0x20},
      {SDLK_RSHIFT, 0, 0x10},
      {SDLK_LCTRL, 0, 0x11},
      {SDLK_RALT, 0, 0x12},
      {SDLK_SEMICOLON, 0, 0xBA},
      {SDLK_SLASH, 0, 0xBF},
      {SDLK_BACKQUOTE, 0, 0xC0},
      {SDLK_QUOTE, 0, 0xDE},
      {SDLK_KP_0, KMOD_NUM, 0x60},
      {SDLK_KP_9, KMOD_NUM, 0x69},
      {SDLK_KP_8, 0, 0x26},
      {SDLK_KP_9, 0, 0x21},
      {SDLK_KP_1, 0, 0x23},
      {SDLK_KP_PERIOD, 0, 0x2E},
      {SDLK_KP_PERIOD, KMOD_NUM, 0x6E},
      {SDLK_UNKNOWN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyFromSdl(c.sdl, c.mods), c.vk) << SDL_GetKeyName(c.sdl);
  }
  // Left and right variants collapse into one flag each, and KMOD_NUM has no flag of its own, so
  // it is dropped.
  EXPECT_EQ(KeyModsFromSdl(KMOD_LCTRL | KMOD_RSHIFT), kModCtrl | kModShift);
  EXPECT_EQ(KeyModsFromSdl(KMOD_RALT | KMOD_NUM), kModAlt);
}

// The rest of the translation (keys, text, buttons and motion are compared with scripted
// input in the app's tests): resizes in game-area pixels, the wheel, what is dropped.
TEST(SdlEvents, ResizeWheelAndIgnoredEvents) {
  // A 1400 x 1000 window showing a 640 x 480 area at scale 2, the same letterbox as the test
  // above, with bars of 60 and 20.
  SdlInputState state;
  state.windowWidth = 1400;
  state.windowHeight = 1000;
  state.areaWidth = 640;
  state.areaHeight = 480;
  state.scale = 2;
  state.mouseX = 61;  // just inside the letterbox's left bar
  state.mouseY = 19;
  state.modState = KMOD_RSHIFT;
  Event out;

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1301;
  resize.window.data2 = 970;
  ASSERT_TRUE(TranslateSdlEvent(resize, state, out));
  EXPECT_EQ(out.type, EventType::Resized);
  // Sizes are reported in game-area pixels by dividing by the scale: 1301 / 2 = 650 and 970 / 2 =
  // 485.
  EXPECT_EQ(out.width, 650);
  EXPECT_EQ(out.height, 485);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  ASSERT_TRUE(TranslateSdlEvent(wheel, state, out));
  EXPECT_EQ(out.type, EventType::MouseWheel);
  // The flipped direction negates the 2 steps. The position comes from the stored mouse point, (61
  // - 60) / 2 = 0 and 19 - 20 below zero, so -1, and RSHIFT becomes kModShift.
  EXPECT_EQ(out.wheel, -2);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, -1);
  EXPECT_EQ(out.mods, kModShift);

  // Each of these five events must translate to nothing, leaving out unchanged as far as the
  // caller is concerned.
  SDL_Event ignored[5]{};
  ignored[0].type = SDL_MOUSEWHEEL;  // no steps
  ignored[1].type = SDL_MOUSEBUTTONDOWN;
  ignored[1].button.button = SDL_BUTTON_X1;
  ignored[2].type = SDL_KEYDOWN;
  ignored[2].key.keysym.sym = SDLK_VOLUMEUP;  // no virtual-key number
  ignored[3].type = SDL_TEXTINPUT;            // empty text
  ignored[4].type = SDL_WINDOWEVENT;
  ignored[4].window.event = SDL_WINDOWEVENT_MOVED;
  for (const SDL_Event& in : ignored) EXPECT_FALSE(TranslateSdlEvent(in, state, out)) << in.type;

  // The letter of Alt+R or Ctrl+K is no text; AltGr's "@" and a shifted letter are.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "r");
  const struct {
    uint16_t mods;
    bool typed;
  } cases[] = {{KMOD_NONE, true},   {KMOD_LSHIFT, true}, {KMOD_LALT, false},
               {KMOD_LCTRL, false}, {KMOD_RALT, true},   {KMOD_LCTRL | KMOD_RALT, true}};
  for (const auto& c : cases) {
    // Each case copies the state, so one case's keyDownMods cannot leak into the next.
    // keyDownMods, not modState, decides whether the text counts as typed.
    SdlInputState typing = state;
    typing.keyDownMods = c.mods;
    EXPECT_EQ(TranslateSdlEvent(text, typing, out), c.typed) << c.mods;
  }
}

// The SDL window through SDL's dummy video driver: no desktop needed.
TEST(SdlDisplay, OpensOnDummyDriverAndPresents) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  DisplayOptions options;
  options.scale = 2;
  std::string error;
  auto display = MakeSdlDisplay(options, &error);
  // Without a working video driver the test is skipped, not failed, and the error explains why.
  if (!display) GTEST_SKIP() << "no SDL video: " << error;
  EXPECT_FALSE(display->Headless());
  EXPECT_GE(display->Desktop().bitsPerPixel, 16);
  // Writing one pixel before Present checks that the screen buffer is writable and large enough to
  // be copied out.
  display->Screen().Row(0)[0] = 0x7FFF;
  display->Present();
  // Switching the pixel format and the size before the next Present checks that both changes are
  // picked up.
  display->Screen().format = PixelFormat::RGB565;
  display->ResizeScreen(800, 600);
  display->Present();
  std::thread other([&] { display->Present(); });  // handed to the display's thread
  other.join();
  Event event;
  // Draining the queue checks that polling after presents returns without blocking.
  while (display->PollEvent(event)) {
  }
  // These setters have no visible result here. The test only requires that they run on an open
  // window.
  display->SetScale(1);
  display->SetVsync(true);
  display->SetTitle("Kelvane Online - Connecting...");
}

// SIGTERM and SIGINT come out of either display as one Quit event each, and a blocked
// wait does not sleep through them.
TEST(QuitSignals, BecomeOneQuitEventAtTheNextPoll) {
  // Handlers must be installed before the raise below, or SIGTERM's default action would end the
  // test process.
  CatchQuitSignals();
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  std::vector<std::unique_ptr<Display>> displays;
  displays.push_back(MakeHeadlessDisplay({}));
  // The SDL display joins the loop only if it opens, so the headless display is always checked.
  if (auto sdl = MakeSdlDisplay({}, &error)) displays.push_back(std::move(sdl));
  for (auto& display : displays) {
    Event event;
    while (display->PollEvent(event)) {
    }
    ASSERT_EQ(::raise(SIGTERM), 0);
    // Presetting KeyDown makes the next check prove that PollEvent wrote the Quit.
    event.type = EventType::KeyDown;
    ASSERT_TRUE(display->PollEvent(event));
    EXPECT_EQ(event.type, EventType::Quit);
    // One signal yields one Quit: a second poll either finds nothing or finds an event that is not
    // Quit.
    EXPECT_FALSE(display->PollEvent(event) && event.type == EventType::Quit);
  }
  // SIGINT is sent to the whole process from another thread while the main thread is blocked in
  // the headless display's wait.
  std::thread interrupter([] { ::kill(::getpid(), SIGINT); });
  Event event;
  event.type = EventType::KeyDown;
  // Generous bound: this only fails if the signal is lost entirely.
  EXPECT_TRUE(displays[0]->WaitEvent(event, 60'000));
  EXPECT_EQ(event.type, EventType::Quit);
  interrupter.join();
}

TEST(MessageBoxes, StderrNeverBlocks) {
  ::testing::internal::CaptureStderr();
  // A nonempty title is printed before the message followed by ": ". An empty title leaves the
  // message alone, and each message ends with a newline.
  MakeStderrMessageBoxes()->Show("Another instance of KV is already running.", "ERROR",
                                 MessageIcon::Error);
  MakeStderrMessageBoxes()->Show("Another copy of KV is already running!", "",
                                 MessageIcon::Information);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ERROR: Another instance of KV is already running.\n"
            "Another copy of KV is already running!\n");
}

}  // namespace
}  // namespace kv::platform
