/*
 * Turns platform window events into play-area, cursor and game input. HandleEvent sends each event
 * to the pointer, key or window handlers and then drives the cursor, and Tick does the same cursor
 * work for the game loop. The play area is the shared state: resizes and full-screen switches
 * replace it, resize the screen surface inside the cursor's ChangeScreen, lay the gumps out again
 * and decide again whether the system cursor or the game's own shows. The last pointer position is
 * cached, so ticks and cursor choices can work between events. Menu commands come in through
 * RunCommand, from the accelerators or from other callers.
 */
#include "app/input/window_input.h"

#include <array>

#include "app/input/menu_commands.h"
#include "net/requests/other_requests.h"
#include "render/cursor/cursor_shape_table.h"
#include "render/screen_output.h"

namespace kv::app::input {

using platform::EventType;

// Only these three bits decide whether Alt is held alone; any other modifier bits are masked out
// before the comparison.
constexpr uint16_t kWindowMods = platform::kModAlt | platform::kModCtrl | platform::kModShift;

WindowInput::WindowInput(platform::Display& display, render::Cursor& cursor,
                         const config::Settings& settings, const InputSeams& seams)
    : display_(display),
      cursor_(cursor),
      settings_(settings),
      seams_(seams),
      keys_(settings, seams_),
      pointer_(settings, seams_) {
  // The first play area takes its size from the screen surface the display already has, not from
  // the 640 x 480 defaults.
  const platform::Surface16& screen = display_.Screen();
  area_ = ResizePlayArea(area_, screen.width, screen.height, settings_.allowWindowResize);
}

void WindowInput::Start() {
  // Without a window the pointer moves only between ticks (scripted input), so the tick
  // draws the cursor and no timer wakes the client forty times a second.
  cursor_.Start(settings_.mouseThread && !display_.Headless());
  // The first call always reaches the display, because systemCursorShown_ starts empty and so
  // differs from either answer.
  UpdateSystemCursor();
  // Switches only when not already full screen, since the command toggles and would otherwise go
  // back to a window.
  if (settings_.fullScreen && !area_.fullScreen) RunCommand(kCmdFullScreenSwitch);
}

void WindowInput::HandleEvent(const platform::Event& event) {
  switch (event.type) {
    case EventType::MouseMove:
      MouseMoved(event.x, event.y);
      break;
    case EventType::MouseDown:
      // Button events update the pointer position first, so the gumps, the world and the cursor
      // see the press at its own point even when no move event came before it.
      MouseMoved(event.x, event.y);
      pointer_.Down(event.button, event.x, event.y, event.clicks, event.mods, area_);
      break;
    case EventType::MouseUp:
      MouseMoved(event.x, event.y);
      pointer_.Up(event.button, event.x, event.y);
      break;
    case EventType::KeyDown:
      KeyDown(event);
      break;
    case EventType::KeyUp:
      keys_.KeyUp(event.key);
      break;
    case EventType::Text:
      keys_.Text(event.text);
      break;
    case EventType::FocusGained:
      SetFocus(true);
      break;
    case EventType::FocusLost:
      SetFocus(false);
      break;
    case EventType::Resized:
      Resized(event.width, event.height);
      break;
    default:
      break;
  }
  // Every event ends by advancing the cursor whenever its own timer is not running.
  DriveCursor();
}

void WindowInput::MouseMoved(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  cursor_.SetMousePosition(x, y);
  seams_.gumps.MouseMove(x, y);
  seams_.world.PointerMoved(x, y);
  UpdateSystemCursor();
  ChooseCursorShape();
}

void WindowInput::KeyDown(const platform::Event& event) {
  // Alt+F4 belongs to the window system, before anything in the window sees it: it asks
  // to close the window as the frame's close button does (and with no window manager it
  // is the one way out).
  bool altOnly = (event.mods & kWindowMods) == platform::kModAlt;
  // Checked before the accelerators and key input, and it returns, so nothing else sees Alt+F4; a
  // held key's repeats close nothing.
  if (event.key == vk::kF4 && altOnly) {
    if (!event.repeat) seams_.app.CloseWindow();
    return;
  }
  // The accelerators see the key first; the key then goes on as usual.
  if (auto command = AcceleratorCommand(event.key, event.mods); command && !event.repeat) {
    RunCommand(*command);
  }
  keys_.KeyDown(event.key, event.mods, event.repeat);
  // These four come as keys only, yet they are characters too, unless a system or
  // control combination took them.
  if (event.mods & (platform::kModAlt | platform::kModCtrl)) return;
  switch (event.key) {
    case vk::kBack:
    case vk::kTab:
    case vk::kReturn:
    case vk::kEscape:
      keys_.Char(char16_t(event.key));
      break;
    default:
      break;
  }
}

void WindowInput::SetFocus(bool active) {
  active_ = active;
  if (active) cursor_.ResetState();
  UpdateSystemCursor();
}

void WindowInput::UpdateSystemCursor() {
  // In full screen the pointer's place never shows the system cursor. In a window, any point
  // outside the client area shows it, including the starting -1, -1.
  bool outside = !area_.fullScreen && !area_.Contains(mouseX_, mouseY_);
  bool show = outside || !active_;
  // The game cursor hides exactly when the system cursor shows.
  cursor_.SetVisible(!show);
  // The display is called only when the choice changes.
  if (systemCursorShown_ == show) return;
  systemCursorShown_ = show;
  display_.ShowSystemCursor(show);
}

void WindowInput::ChooseCursorShape() {
  render::ShapeContext context;
  context.overWorld = pointer_.OverWorld(mouseX_, mouseY_, area_);
  context.warMode = seams_.session.WarMode();
  context.busy = seams_.gumps.Busy();
  // A target cursor shows over the world and over the windows alike.
  cursor_.ForceShape(seams_.session.TargetPending() ? render::kShapeTarget : 0);
  context.centreX = area_.centreX();
  context.centreY = area_.centreY();
  cursor_.ChooseShape(context);
}

void WindowInput::DriveCursor() {
  // With its timer running the cursor moves by itself; otherwise each event and tick does the
  // timer's work here.
  if (!cursor_.timerRunning()) cursor_.OnTimer();
}

void WindowInput::Tick() {
  // The world's idle work runs before the cursor shape is chosen and before any walking step.
  seams_.world.Idle();
  ChooseCursorShape();
  pointer_.WalkTick(mouseX_, mouseY_, area_);
  DriveCursor();
}

void WindowInput::Resized(int width, int height) {
  // In full screen the size belongs to the full-screen layout, so resize events are ignored; zero
  // or negative sizes are ignored as well.
  if (area_.fullScreen || width <= 0 || height <= 0) return;
  platform::DesktopInfo desktop = display_.Desktop();
  ClientSize size = ConstrainClientSize(width, height, settings_.allowWindowResize, desktop.width,
                                        desktop.height);
  // Constrains first, then resizes. A 1001 x 700 drag on a 1920 x 1080 desktop with resizing
  // allowed becomes 1004 x 700.
  ApplyPlayArea(ResizePlayArea(area_, size.width, size.height, settings_.allowWindowResize));
}

void WindowInput::ApplyPlayArea(const PlayArea& area) {
  // Compared before area_ is replaced, so only a real size change lays the gumps out again; a
  // moved view alone does not.
  bool sizeChanged = area.width != area_.width || area.height != area_.height;
  area_ = area;
  const platform::Surface16& screen = display_.Screen();
  if (screen.width != area_.width || screen.height != area_.height) {
    // Skipped when the surface already matches the new size; otherwise the display resize runs
    // inside the cursor's ChangeScreen.
    cursor_.ChangeScreen([&] { display_.ResizeScreen(area_.width, area_.height); });
  }
  if (sizeChanged) seams_.gumps.Relayout(area_.width, area_.height);
  UpdateSystemCursor();
}

void WindowInput::SwitchFullScreen() {
  // Filled in inside the lambda and copied to area_ only after ChangeScreen returns.
  PlayArea next;
  cursor_.ChangeScreen([&] {
    if (!area_.fullScreen) {
      // The windowed area is saved before leaving it, so the way back restores both its size and
      // its view offsets.
      windowed_ = area_;
      render::ScreenSettings screen;
      screen.fullScreen = true;
      screen.fullScreenRes = settings_.fullScreenRes;
      screen.pageFlip = settings_.pageFlip;
      screen.use565 = settings_.use565;
      screen.windowScale = settings_.windowScale;
      render::ScreenLayout layout =
          render::PlanScreen(screen, kViewWidth, kViewHeight, render::DesktopSize(display_));
      render::ApplyScreen(display_, layout, settings_.windowScale);
      // The full-screen area takes the planned layout's size and view offsets, marked as full
      // screen.
      next = {layout.width, layout.height, layout.viewOffsetX, layout.viewOffsetY, true};
    } else {
      display_.SetFullScreen(false, windowed_.width, windowed_.height);
      next = windowed_;
      next.fullScreen = false;
    }
  });
  area_ = next;
  // Runs on every switch, even when the size stays the same.
  seams_.gumps.Relayout(area_.width, area_.height);
  UpdateSystemCursor();
}

void WindowInput::ToggleWarMode(int mode) { input::ToggleWarMode(seams_.session, mode); }

void WindowInput::RunCommand(int command) {
  SessionControl& session = seams_.session;
  bool inWorld = session.InWorld();
  // One buffer serves whichever request the command builds.
  std::array<uint8_t, 300> buffer{};
  // Gump opening, war mode and the spellbook request need the session in the world; exit, full
  // screen, the toggles and help run at any time, and unknown ids do nothing.
  switch (command) {
    case kCmdExit:
      seams_.app.CloseWindow();
      break;
    case kCmdOptions:
    case kCmdOptionsToo:
      if (inWorld) seams_.gumps.Open(kOptionsGump);
      break;
    case kCmdFullScreen:
    case kCmdFullScreenSwitch:
      SwitchFullScreen();
      break;
    case kCmdToggleMusic:
      seams_.app.ToggleMusic();
      break;
    case kCmdToggleSound:
      seams_.app.ToggleSound();
      break;
    case kCmdWarMode:
      if (inWorld) ToggleWarMode(-1);
      break;
    case kCmdSpellbook:
      if (inWorld) session.Send(net::BuildCommand(buffer, kSpellbookCommandType, ""));
      break;
    case kCmdRadar:
      if (inWorld) seams_.gumps.Open(kRadarGump);
      break;
    case kCmdStatus:
      if (inWorld) seams_.gumps.Open(kStatusGump);
      break;
    case kCmdSkills:
      if (inWorld) seams_.gumps.Open(kSkillsGump);
      break;
    case kCmdObscenityFilter:
      seams_.app.ToggleObscenityFilter();
      break;
    case kCmdHelp:
      session.Send(net::BuildHelpRequest(buffer, 0, ""));
      break;
    case kCmdFootsteps:
      seams_.app.ToggleFootsteps();
      break;
    default:
      break;
  }
}

}  // namespace kv::app::input
