/*
 * Draws a software cursor onto the display's screen surface and saves the pixels under it, so the
 * next draw or a frame copy can put them back first. Input stores the pointer in an atomic.
 * OnTimer, run by the periodic timer or the main thread, advances the animation and redraws under
 * the screen lock when the pointer moved or dirty_ is set. DrawLocked latches position, shape and
 * size under their locks. PresentFrame, ChangeScreen and WithScreenLock take the same screen lock,
 * so a frame copy never interleaves with a cursor draw.
 */
#include "render/cursor/cursor.h"

#include <algorithm>

#include "data/color.h"
#include "render/art_cache.h"

namespace kv::render {

namespace {

// Both coordinates share one 64-bit value, so mouse_ changes atomically as a pair. The uint32
// casts keep negatives: (-1, 5) packs to 0xFFFFFFFF00000005 and unpacks to (-1, 5).
uint64_t PackPoint(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
CursorPoint UnpackPoint(uint64_t packed) {
  return {int(int32_t(uint32_t(packed >> 32))), int(int32_t(uint32_t(packed)))};
}

}  // namespace

int ChooseShapeIndex(int dx, int dy, bool overWorld, int forcedShape, bool warMode) {
  int shape = kShapePointer;
  if (overWorld) {
    int direction = WalkDirectionToward(dx, dy);
    shape = InsideWalkEllipse(dx, dy) ? kShapeNearArrow + direction : kShapeFarArrow + direction;
  }
  // The peace offset is added after this step, so it also applies to a forced shape and to the
  // pointer.
  if (forcedShape != 0) shape = forcedShape;
  if (!warMode) shape += kPeaceShapeOffset;
  return shape;
}

Cursor::Cursor(platform::Display& display, const platform::Clock& clock, std::mutex* screenLock)
    : display_(display), clock_(clock), screenLock_(screenLock ? *screenLock : ownScreenLock_) {}

Cursor::~Cursor() { Stop(); }

void Cursor::InitCursors(ArtCache& art, uint16_t warTint) {
  SetShapes(CursorSet::Build(art, warTint));
}

void Cursor::SetShapes(CursorSet shapes) {
  // The screen lock is taken before the shape lock, in the order the header requires.
  std::lock_guard screen(screenLock_);
  std::lock_guard shape(shapeLock_);
  shapes_ = std::move(shapes);
  // The save buffers are saveWidth × saveHeight, the bound DrawLocked clips every shape to.
  size_t pixels = size_t(shapes_.saveWidth()) * size_t(shapes_.saveHeight());
  saveUnder_.assign(pixels, 0);
  composition_.assign(pixels, 0);
  // The saved pixels belong to the old layout, so EraseLocked must not restore them.
  saveValid_ = false;
  dirty_ = true;
}

void Cursor::Start(bool timerDrawing) {
  enabled_ = true;
  dirty_ = true;
  // Without timer drawing, only the flags change.
  if (timerDrawing) timer_.Start(kTimerPeriodMs, [this] { OnTimer(); });
}

void Cursor::Stop() { timer_.Kill(); }

void Cursor::SetEnabled(bool enabled) {
  enabled_ = enabled;
  dirty_ = true;
}

void Cursor::SetVisible(bool visible) {
  // exchange returns the old value, so repeated calls do nothing. Showing only marks the cursor
  // dirty for the next tick; hiding erases at once and presents only if pixels changed.
  if (visible_.exchange(visible) == visible) return;
  if (visible) {
    dirty_ = true;
    return;
  }
  std::lock_guard screen(screenLock_);
  if (EraseLocked(display_.Screen())) display_.Present();
}

void Cursor::SetMousePosition(int x, int y) { mouse_ = PackPoint(x, y); }

CursorPoint Cursor::mousePosition() const { return UnpackPoint(mouse_); }

void Cursor::SetCursorPos(int x, int y) {
  std::lock_guard position(positionLock_);
  position_ = {x, y};
}

CursorPoint Cursor::GetCursorPosition() const {
  std::lock_guard position(positionLock_);
  return position_;
}

void Cursor::ChooseShape(const ShapeContext& context) {
  CursorPoint at = mousePosition();
  std::lock_guard shape(shapeLock_);
  int chosen = ChooseShapeIndex(at.x - context.centreX, at.y - context.centreY, context.overWorld,
                                context.busy ? kShapeBusy : forced_, context.warMode);
  // Indices outside -1..kCursorShapeCount-1, or the current shape, are ignored, which keeps the
  // frame and its timing. -1 means no shape is drawn.
  if (chosen < -1 || chosen >= kCursorShapeCount || chosen == shape_) return;
  dirty_ = true;
  {
    // The size lock is nested inside the shape lock, following the lock order.
    std::lock_guard size(sizeLock_);
    width_ = chosen >= 0 ? shapes_.shape(chosen).width : 0;
    height_ = chosen >= 0 ? shapes_.shape(chosen).height : 0;
  }
  shape_ = chosen;
  frame_ = 0;
  frameTime_ = clock_.TickCount();
}

void Cursor::ForceShape(int shape) {
  std::lock_guard lock(shapeLock_);
  forced_ = shape;
}

int Cursor::currentShape() const {
  std::lock_guard lock(shapeLock_);
  return shape_;
}

int Cursor::forcedShape() const {
  std::lock_guard lock(shapeLock_);
  return forced_;
}

Cursor::Latched Cursor::Latch() {
  Latched latched;
  // Taking all three locks in order gives one consistent snapshot for DrawLocked.
  std::lock_guard position(positionLock_);
  std::lock_guard shape(shapeLock_);
  std::lock_guard size(sizeLock_);
  latched.position = position_;
  latched.shape = shape_;
  latched.frame = frame_;
  latched.width = width_;
  latched.height = height_;
  return latched;
}

void Cursor::AdvanceAnimation(uint32_t now) {
  std::lock_guard lock(shapeLock_);
  if (shape_ < 0 || shapes_.shape(shape_).frames < 2) return;
  // Unsigned subtraction keeps the interval right when the tick count wraps.
  if (now - frameTime_ < kAnimationFrameMs) return;
  frameTime_ = now;
  frame_ = (frame_ + 1) % shapes_.shape(shape_).frames;
  dirty_ = true;
}

bool Cursor::EraseLocked(platform::Surface16& screen) {
  if (!saveValid_) return false;
  // The flag is cleared first, so a second erase restores nothing.
  saveValid_ = false;
  Rect area = saveRect_.Intersect({0, 0, screen.width, screen.height});
  int stride = shapes_.saveWidth();
  for (int y = area.top; y < area.bottom; ++y) {
    // saveUnder_ rows have pitch saveWidth, and row 0 holds saveRect_.top.
    const uint16_t* from = saveUnder_.data() + size_t(y - saveRect_.top) * size_t(stride);
    std::copy_n(from + (area.left - saveRect_.left), area.width(), screen.Row(y) + area.left);
  }
  return !area.empty();
}

void Cursor::Compose(platform::Surface16& screen, const Rect& area, const Rect& want,
                     const CursorBitmap& bitmap) {
  int stride = shapes_.saveWidth();
  bool convert = screen.format == platform::PixelFormat::RGB565;
  for (int y = area.top; y < area.bottom; ++y) {
    size_t row = size_t(y - area.top) * size_t(stride);
    uint16_t* screenRow = screen.Row(y) + area.left;
    // The screen row is saved before it is overwritten, so EraseLocked can restore it.
    std::copy_n(screenRow, area.width(), saveUnder_.data() + row);
    uint16_t* out = composition_.data() + row;
    std::copy_n(screenRow, area.width(), out);
    int by = y - want.top;
    // Bitmap coordinates count from the unclipped rectangle. With want.left −5 and area.left 0, bx
    // starts at 5.
    if (by < bitmap.height) {
      for (int x = area.left; x < area.right; ++x) {
        int bx = x - want.left;
        if (bx >= bitmap.width) break;
        // Zero pixels are transparent. Bitmap pixels go through To565 only when the screen is
        // RGB565.
        if (uint16_t p = bitmap.At(bx, by)) out[x - area.left] = convert ? data::To565(p) : p;
      }
    }
    std::copy_n(out, area.width(), screenRow);
  }
}

bool Cursor::DrawLocked(platform::Surface16& screen) {
  // A hidden or disabled cursor is neither drawn nor erased here.
  if (!visible_ || !enabled_) return false;
  Latched now = Latch();
  // `changed` is true whenever the erase altered the screen, even if nothing new is drawn.
  bool changed = EraseLocked(screen);
  dirty_ = false;
  if (now.shape < 0) return changed;
  const CursorShape& shape = shapes_.shape(now.shape);
  if (!shape.exists || shape.frames == 0) return changed;
  int left = now.position.x - shape.hotX;
  int top = now.position.y - shape.hotY;
  // Clamping to the save size keeps Compose inside saveUnder_ and composition_.
  Rect want{left, top, left + std::min(now.width, shapes_.saveWidth()),
            top + std::min(now.height, shapes_.saveHeight())};
  Rect area = want.Intersect({0, 0, screen.width, screen.height});
  if (area.empty()) return changed;
  // The modulo keeps the frame index inside the shape's bitmap list.
  const CursorBitmap& bitmap = shapes_.bitmap(shape.bitmaps[size_t(now.frame % shape.frames)]);
  Compose(screen, area, want, bitmap);
  saveRect_ = area;
  saveValid_ = true;
  return true;
}

void Cursor::RedrawCursor(bool takeScreenLock) {
  if (!takeScreenLock) {
    DrawLocked(display_.Screen());
    return;
  }
  std::lock_guard screen(screenLock_);
  if (DrawLocked(display_.Screen())) display_.Present();
}

void Cursor::OnTimer() {
  {
    std::lock_guard lock(reentryLock_);
    // A tick that arrives while another runs returns at once.
    if (inTimer_) return;
    inTimer_ = true;
  }
  AdvanceAnimation(clock_.TickCount());
  CursorPoint mouse = mousePosition();
  if (mouse != GetCursorPosition() || dirty_) {
    SetCursorPos(mouse.x, mouse.y);
    RedrawCursor(true);
  }
  std::lock_guard lock(reentryLock_);
  inTimer_ = false;
}

void Cursor::PresentFrame(const std::function<void(platform::Surface16&)>& copyFrame) {
  std::lock_guard screen(screenLock_);
  platform::Surface16& surface = display_.Screen();
  // Erasing before the copy and drawing after it means saveUnder_ ends up holding the new frame's
  // pixels, not the old frame's.
  EraseLocked(surface);
  copyFrame(surface);
  DrawLocked(surface);
  display_.Present();
}

void Cursor::WithScreenLock(const std::function<void()>& use) {
  std::lock_guard screen(screenLock_);
  use();
}

void Cursor::ChangeScreen(const std::function<void()>& change) {
  std::lock_guard screen(screenLock_);
  // The saved pixels are dropped before the change, so no erase writes old pixels onto the remade
  // screen.
  saveValid_ = false;
  change();
  dirty_ = true;
}

void Cursor::ResetState() {
  std::lock_guard screen(screenLock_);
  // The saved pixels are dropped without being restored; the next draw starts from whatever the
  // screen holds.
  saveValid_ = false;
  dirty_ = true;
}

}  // namespace kv::render
