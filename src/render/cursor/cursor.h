#pragma once
// The software cursor. It is drawn straight onto the screen surface, over the newest
// frame, and moved by a 25 ms timer thread so that it stays smooth while a frame takes
// long. The screen lock keeps the timer and the main thread's frame copy apart; the
// position, shape and size have locks of their own, always taken in the order screen,
// position, shape, size.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "common/rect.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "render/cursor/cursor_set.h"
#include "render/cursor/walk_direction.h"
#include "render/frame_layers.h"

namespace kv::render {

class ArtCache;

struct CursorPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CursorPoint&) const = default;
};

// What the shape depends on besides the position.
struct ShapeContext {
  bool overWorld = false;  // no gump under the point, inside the world view
  bool warMode = false;
  int centreX = kViewCentreX;  // the world view's centre on the screen
  int centreY = kViewCentreY;
  bool busy = false;  // something keeps the client busy: the busy shape
};

// The shape for a hot spot at (dx, dy) from the view centre: an arrow toward the
// point (near inside the walking ellipse) over the world, else the pointer; a forced
// shape wins; the peace set is the war one + 23. May lie outside 0..45.
int ChooseShapeIndex(int dx, int dy, bool overWorld, int forcedShape, bool warMode);

class Cursor final : public FramePresenter {
 public:
  static constexpr uint32_t kTimerPeriodMs = 25;
  static constexpr uint32_t kAnimationFrameMs = 200;

  // `screenLock` is the lock the frame copy takes around every write into the screen;
  // without one the cursor keeps its own, and the frame copy goes through PresentFrame.
  Cursor(platform::Display& display, const platform::Clock& clock,
         std::mutex* screenLock = nullptr);
  ~Cursor();  // kills the timer
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // --- Set-up, on the main thread.
  void InitCursors(ArtCache& art, uint16_t warTint);
  void SetShapes(CursorSet shapes);
  // Enables drawing; with timer drawing on, the 25 ms timer starts. Without it the
  // main thread calls OnTimer itself (after input, and in the game tick).
  void Start(bool timerDrawing);
  void Stop();
  bool timerRunning() const { return timer_.Running(); }

  // --- State.
  void SetEnabled(bool enabled);
  // Inside the play area the game draws its cursor; hiding erases it from the screen.
  void SetVisible(bool visible);
  bool visible() const { return visible_; }
  // The pointer's latest position, from the input events; the timer follows it.
  void SetMousePosition(int x, int y);
  CursorPoint mousePosition() const;
  // Stores the hot spot's position; the cursor's corner is it less the hot spot.
  void SetCursorPos(int x, int y);
  CursorPoint GetCursorPosition() const;
  // Picks the shape for the pointer's latest position.
  void ChooseShape(const ShapeContext& context);
  // Another part's override; 0 ends it. Takes effect at the next ChooseShape.
  void ForceShape(int shape);
  int currentShape() const;
  int forcedShape() const;
  bool dirty() const { return dirty_; }

  // --- Drawing.
  // Puts back what lay under the cursor, saves the new area and draws the cursor there.
  // With the lock taken here the screen is presented too; without it the caller holds
  // the screen lock and presents.
  void RedrawCursor(bool takeScreenLock);
  // The periodic tick: follows the pointer and redraws when it moved or the shape
  // changed. A tick that arrives while one runs is dropped.
  void OnTimer();
  // The frame copy: under the screen lock the cursor is lifted off, `copyFrame` writes
  // the frame into the screen, the cursor goes back on top and the screen is presented.
  void PresentFrame(const std::function<void(platform::Surface16&)>& copyFrame);
  // The renderer shows each frame through the cursor, so it stays on top.
  void Present(platform::Display&, const FrameCopy& copy) override { PresentFrame(copy); }
  // Runs `use` under the screen lock (anything that reads or writes the screen).
  void WithScreenLock(const std::function<void()>& use);
  // Runs `change` under the screen lock when the screen is remade (mode switch,
  // resize): what was saved under the cursor no longer applies.
  void ChangeScreen(const std::function<void()>& change);
  // The window was activated: redraw the cursor from scratch.
  void ResetState();

 private:
  struct Latched {
    CursorPoint position;
    int shape = -1;
    int frame = 0;
    int width = 0;
    int height = 0;
  };

  Latched Latch();
  void AdvanceAnimation(uint32_t now);
  // Both run under the screen lock; true when the screen changed.
  bool EraseLocked(platform::Surface16& screen);
  bool DrawLocked(platform::Surface16& screen);
  void Compose(platform::Surface16& screen, const Rect& area, const Rect& want,
               const CursorBitmap& bitmap);

  platform::Display& display_;
  const platform::Clock& clock_;
  CursorSet shapes_;

  std::mutex ownScreenLock_;
  std::mutex& screenLock_;
  mutable std::mutex positionLock_;
  mutable std::mutex shapeLock_;
  mutable std::mutex sizeLock_;
  mutable std::mutex reentryLock_;

  // Position lock.
  CursorPoint position_;
  // Shape lock.
  int shape_ = -1;
  int forced_ = 0;
  int frame_ = 0;
  uint32_t frameTime_ = 0;
  // Size lock.
  int width_ = 0;
  int height_ = 0;
  // Re-entrance lock.
  bool inTimer_ = false;

  std::atomic<bool> dirty_{false};
  std::atomic<bool> visible_{true};
  std::atomic<bool> enabled_{false};
  std::atomic<uint64_t> mouse_{0};

  // Screen lock: the pixels under the last drawn cursor and the composition.
  std::vector<uint16_t> saveUnder_;
  std::vector<uint16_t> composition_;
  Rect saveRect_;
  bool saveValid_ = false;

  platform::PeriodicTimer timer_;  // last: it stops before the state it uses goes
};

}  // namespace kv::render
