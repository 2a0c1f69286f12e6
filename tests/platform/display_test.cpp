#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/display.h"
#include "platform/letterbox.h"
#include "platform/message_box.h"
#include "platform/sdl_keys.h"

namespace kv::platform {
namespace {

Event KeyEvent(uint32_t key, uint16_t mods) {
  Event event;
  event.type = EventType::KeyDown;
  event.key = key;
  event.mods = mods;
  return event;
}

TEST(HeadlessDisplay, InjectedEventsComeOutInOrder) {
  auto display = MakeHeadlessDisplay({}, DesktopInfo{16, 800, 600});
  auto& headless = dynamic_cast<HeadlessDisplay&>(*display);
  EXPECT_TRUE(display->Headless());
  EXPECT_EQ(display->Desktop().bitsPerPixel, 16);
  EXPECT_EQ(display->Screen().width, 640);
  EXPECT_EQ(display->Screen().height, 480);
  EXPECT_EQ(display->Screen().pixels.size(), 640u * 480u);

  Event event;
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
  ASSERT_TRUE(display->WaitEvent(event, 0));
  EXPECT_EQ(event.text, "\xC3\xA9");
  EXPECT_FALSE(display->PollEvent(event));

  display->Present();
  display->Present();
  EXPECT_EQ(headless.PresentCount(), 2);
  display->ResizeScreen(804, 604);
  EXPECT_EQ(display->Screen().width, 804);
  EXPECT_EQ(display->Screen().pixels.size(), 804u * 604u);
}

TEST(HeadlessDisplay, WaitEventWakesForAnotherThread) {
  auto display = MakeHeadlessDisplay({});
  auto& headless = dynamic_cast<HeadlessDisplay&>(*display);
  std::thread injector([&] { headless.Inject(Event{}); });
  Event event;
  event.type = EventType::Resized;
  // Generous bound: this only fails if the wake-up is lost entirely.
  EXPECT_TRUE(display->WaitEvent(event, 10'000));
  EXPECT_EQ(event.type, EventType::Quit);
  injector.join();
}

TEST(Letterbox, IntegerScalingCentredAndMouseMappedBack) {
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
  WindowToGameArea(barred, 640, 480, 61, 21, &gx, &gy);
  EXPECT_EQ(gx, 0);
  EXPECT_EQ(gy, 0);
  WindowToGameArea(barred, 640, 480, 1339, 979, &gx, &gy);
  EXPECT_EQ(gx, 639);
  EXPECT_EQ(gy, 479);
  WindowToGameArea(barred, 640, 480, 59, 19, &gx, &gy);  // in the bar: outside the area
  EXPECT_EQ(gx, -1);
  EXPECT_EQ(gy, -1);
  WindowToGameArea(barred, 640, 480, 1340, 980, &gx, &gy);
  EXPECT_EQ(gx, 640);
  EXPECT_EQ(gy, 480);

  // Smaller than the area: shrunk with its aspect kept.
  Letterbox small = FitGameArea(320, 400, 640, 480);
  EXPECT_EQ(small.width, 320);
  EXPECT_EQ(small.height, 240);
  EXPECT_EQ(small.y, 80);

  EXPECT_EQ(AutomaticScale(1920, 1080, 640, 480), 2);
  EXPECT_EQ(AutomaticScale(3840, 2160, 640, 480), 4);
  EXPECT_EQ(AutomaticScale(640, 480, 640, 480), 1);
}

TEST(SdlKeys, VirtualKeyCodes) {
  struct Case {
    SDL_Keycode sdl;
    uint16_t mods;
    uint32_t vk;
  };
  const Case cases[] = {
      {SDLK_a, 0, 'A'},           {SDLK_z, 0, 'Z'},          {SDLK_0, 0, '0'},
      {SDLK_F1, 0, 0x70},         {SDLK_F12, 0, 0x7B},       {SDLK_F13, 0, 0x7C},
      {SDLK_F24, 0, 0x87},        {SDLK_LEFT, 0, 0x25},      {SDLK_DOWN, 0, 0x28},
      {SDLK_PAGEUP, 0, 0x21},     {SDLK_PAGEDOWN, 0, 0x22},  {SDLK_END, 0, 0x23},
      {SDLK_HOME, 0, 0x24},       {SDLK_INSERT, 0, 0x2D},    {SDLK_DELETE, 0, 0x2E},
      {SDLK_TAB, 0, 0x09},        {SDLK_RETURN, 0, 0x0D},    {SDLK_ESCAPE, 0, 0x1B},
      {SDLK_BACKSPACE, 0, 0x08},  {SDLK_SPACE, 0, 0x20},     {SDLK_RSHIFT, 0, 0x10},
      {SDLK_LCTRL, 0, 0x11},      {SDLK_RALT, 0, 0x12},      {SDLK_SEMICOLON, 0, 0xBA},
      {SDLK_SLASH, 0, 0xBF},      {SDLK_BACKQUOTE, 0, 0xC0}, {SDLK_QUOTE, 0, 0xDE},
      {SDLK_KP_0, KMOD_NUM, 0x60}, {SDLK_KP_9, KMOD_NUM, 0x69},
      {SDLK_KP_8, 0, 0x26},       {SDLK_KP_9, 0, 0x21},      {SDLK_KP_1, 0, 0x23},
      {SDLK_KP_PERIOD, 0, 0x2E},  {SDLK_KP_PERIOD, KMOD_NUM, 0x6E},
      {SDLK_UNKNOWN, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyFromSdl(c.sdl, c.mods), c.vk) << SDL_GetKeyName(c.sdl);
  }
  EXPECT_EQ(KeyModsFromSdl(KMOD_LCTRL | KMOD_RSHIFT), kModCtrl | kModShift);
  EXPECT_EQ(KeyModsFromSdl(KMOD_RALT | KMOD_NUM), kModAlt);
}

// The SDL window through SDL's dummy video driver: no desktop needed.
TEST(SdlDisplay, OpensOnDummyDriverAndPresents) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  DisplayOptions options;
  options.scale = 2;
  std::string error;
  auto display = MakeSdlDisplay(options, &error);
  if (!display) GTEST_SKIP() << "no SDL video: " << error;
  EXPECT_FALSE(display->Headless());
  EXPECT_GE(display->Desktop().bitsPerPixel, 16);
  display->Screen().Row(0)[0] = 0x7FFF;
  display->Present();
  display->Screen().format = PixelFormat::RGB565;
  display->ResizeScreen(800, 600);
  display->Present();
  std::thread other([&] { display->Present(); });  // handed to the display's thread
  other.join();
  Event event;
  while (display->PollEvent(event)) {
  }
  display->SetScale(1);
  display->SetVsync(true);
  display->SetTitle("Kelvane Online - Connecting...");
}

TEST(MessageBoxes, StderrNeverBlocks) {
  ::testing::internal::CaptureStderr();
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
