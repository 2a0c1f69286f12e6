/*
 * Provides base window behaviour. Each gump owns its children, frontmost first, knows its manager
 * and parent, and stores its position relative to the parent, so screen coordinates are sums up
 * the parent chain. Its picture comes either from a gump art id looked up through the manager's
 * context or from the current frame, and hit testing, drawing and the opaque rect all start from
 * that picture. Move, Minimize and Restore invalidate the old and new screen areas through the
 * manager. Close hands deletion to the manager when the gump is attached and otherwise only marks
 * it as closing.
 */
#include "gumps/gump.h"

#include <algorithm>

#include "gumps/gump_canvas.h"
#include "gumps/gump_manager.h"
#include "gumps/opaque_band.h"

namespace kv::gumps {
namespace {

// At least this much of a dragged gump stays on the screen on each axis.
constexpr int kKeptOnScreen = 50;

}  // namespace

// Sizes are clamped to zero or more, and the restore and minimized positions start at the opening
// position.
CGump::CGump(int x0, int y0, int w, int h, int frameCount)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      x(x0),
      y(y0),
      restoreX(x0),
      restoreY(y0),
      minimizedX(x0),
      minimizedY(y0) {
  frames.reserve(size_t(std::max(frameCount, 0)));
  for (int i = 0; i < frameCount; ++i) frames.emplace_back(width, height);
}

// A minimize slot that is held is given back. (0, 0) means no slot is held, as Minimize and
// Restore also assume.
CGump::~CGump() {
  if (manager_) {
    if (arrangeX || arrangeY) manager_->minimizeSlots().Release(arrangeX, arrangeY);
    manager_->Forget(*this);
  }
}

CGump* CGump::AddChild(std::unique_ptr<CGump> child) {
  CGump* raw = child.get();
  // A new child goes to the front, so FindAt tests it first and Draw paints it last, on top.
  children_.insert(children_.begin(), std::move(child));
  raw->Attach(manager_, this);
  return raw;
}

void CGump::Attach(GumpManager* manager, CGump* parent) {
  manager_ = manager;
  parent_ = parent;
  // Attach recurses so that a subtree added later picks up the manager. OnAttached runs only when
  // there is a manager.
  for (auto& child : children_) child->Attach(manager, this);
  if (manager_) OnAttached();
}

std::unique_ptr<CGump> CGump::Detach(CGump* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  // Returns null for a gump that is not a child; otherwise the caller takes ownership.
  if (it == children_.end()) return nullptr;
  std::unique_ptr<CGump> owned = std::move(*it);
  children_.erase(it);
  return owned;
}

bool CGump::ChildShown(const CGump& child) const {
  if (!child.visible || child.closing_) return false;
  // Buttons show only in the view that matches this gump's minimized state.
  if (child.IsButton() && child.InMinimizedView() != minimized) return false;
  return child.page == 0 || child.page == page;
}

const Bitmap* CGump::CurrentPicture() const {
  // An art id takes precedence over the frames, and without a manager there is no picture.
  if (gumpArtId >= 0) return manager_ ? manager_->context().Art(gumpArtId) : nullptr;
  if (currentFrame < 0 || size_t(currentFrame) >= frames.size()) return nullptr;
  const Bitmap& frame = frames[size_t(currentFrame)];
  return frame.empty() ? nullptr : &frame;
}

CGump* CGump::FindAt(int px, int py, const CGump* exclude) {
  if (!HitTest(px, py)) return nullptr;
  for (auto& child : children_) {
    if (!ChildShown(*child) || child.get() == exclude) continue;
    if (child->HitTest(px - child->x, py - child->y)) {
      // Children are tried front to back, with the point shifted into each child's own
      // coordinates.
      if (CGump* found = child->FindAt(px - child->x, py - child->y, exclude)) return found;
    }
  }
  return this;
}

bool CGump::HitTest(int px, int py) const {
  if (!visible) return false;
  const Bitmap* picture = CurrentPicture();
  if (!picture) return false;
  // An opaque frame hit-tests as a plain rectangle. Art and transparent frames treat pixel value 0
  // as a hole.
  if (gumpArtId < 0 && !IsTransparent()) {
    return px >= 0 && py >= 0 && px < shownWidth() && py < shownHeight();
  }
  // Pixels are read only inside the picture itself (a minimized frame is smaller).
  return picture->At(px, py) != 0;
}

void CGump::Draw(GumpCanvas& canvas, const Rect& clip) {
  if (!visible) return;
  const Rect box = ScreenRect();
  if (box.Intersects(clip)) {
    if (const Bitmap* picture = CurrentPicture()) {
      canvas.DrawBitmap(*picture, box.left, box.top, clip.Intersect(box), IsTransparent());
    }
  }
  // Children are painted back to front.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (ChildShown(**it)) (*it)->Draw(canvas, clip);
  }
}

void CGump::OnLeftDown(int, int) {}

void CGump::OnLeftUp(int, int) { ReleaseCapture(); }

void CGump::OnCapturedMove(int px, int py) {
  if (dragging) DragTo(px, py);
}

void CGump::ReleaseCapture() {
  if (manager_ && manager_->capture() == this) manager_->SetCapture(nullptr);
}

void CGump::BeginDrag(int px, int py) {
  BringToFront(false);
  dragging = true;
  grabX = px;
  grabY = py;
}

void CGump::DragTo(int px, int py) {
  if (px != grabX || py != grabY) Move(px - grabX, py - grabY, true, nullptr, true);
}

void CGump::EndDrag() {
  dragging = false;
  ReleaseCapture();
}

void CGump::BringToFront(bool byProgram) {
  if (manager_) manager_->BringToFront(*this, byProgram);
}

Rect CGump::OpaqueScreenRect() const {
  if (!visible || minimized || closing_) return {};
  const Bitmap* picture = CurrentPicture();
  if (!picture) return {};
  if (!IsTransparent()) return ScreenRect();
  // The opaque band is cached against the picture pointer and recomputed only when the picture
  // changes.
  if (opaqueOf_ != picture) {
    opaqueBox_ = OpaqueBand(*picture);
    opaqueOf_ = picture;
  }
  return opaqueBox_.Offset(LocalToScreenX(0), LocalToScreenY(0)).Intersect(ScreenRect());
}

int CGump::LocalToScreenX(int px) const {
  for (const CGump* g = this; g; g = g->parent_) px += g->x;
  return px;
}

int CGump::LocalToScreenY(int py) const {
  for (const CGump* g = this; g; g = g->parent_) py += g->y;
  return py;
}

Rect CGump::ScreenRect() const {
  const int left = LocalToScreenX(0);
  const int top = LocalToScreenY(0);
  return {left, top, left + shownWidth(), top + shownHeight()};
}

void CGump::Invalidate() const {
  if (manager_) manager_->Invalidate(ScreenRect());
}

void CGump::Move(int dx, int dy, bool apply, Rect* dirty, bool clamp) {
  Rect changed = ScreenRect();
  if (apply) {
    const int oldX = x;
    const int oldY = y;
    x += dx;
    y += dy;
    if (clamp && manager_) {
      const int w = shownWidth();
      const int h = shownHeight();
      const int a = std::min(w, kKeptOnScreen);
      const int b = std::min(h, kKeptOnScreen);
      // For example, with w 300, a is 50, so x stays within -250 to screenWidth - 50. The max
      // keeps the range valid on a screen narrower than a.
      x = std::clamp(x, a - w, std::max(a - w, manager_->screenWidth() - a));
      y = std::clamp(y, b - h, std::max(b - h, manager_->screenHeight() - b));
    }
    // dx and dy become the move actually made after clamping, so attached barks follow by the same
    // amount.
    dx = x - oldX;
    dy = y - oldY;
  }
  changed = changed.Union(ScreenRect());
  // Only top-level gumps carry their attached barks along.
  if (apply && !parent_ && manager_) {
    for (const auto& other : manager_->gumps()) {
      if (other->IsBark() && other->attachedTo == this) {
        changed = changed.Union(other->ScreenRect());
        other->x += dx;
        other->y += dy;
        changed = changed.Union(other->ScreenRect());
      }
    }
  }
  if (dirty) *dirty = dirty->Union(changed);
  if (manager_) manager_->Invalidate(changed);
}

void CGump::MoveTo(int px, int py) { Move(px - x, py - y, true, nullptr, false); }

void CGump::Minimize() {
  if (minimized) return;
  Invalidate();
  // A slot is taken only once and held until Restore.
  if (!arrangeX && !arrangeY && manager_ && manager_->context().settings &&
      manager_->context().settings->autoArrangeMinimized) {
    std::tie(arrangeX, arrangeY) = manager_->minimizeSlots().Take(minimizedWidth, minimizedHeight);
    minimizedX = arrangeX;
    minimizedY = arrangeY;
  }
  restoreX = x;
  restoreY = y;
  minimized = true;
  x = minimizedX;
  y = minimizedY;
  OnMinimizedChanged();
  Invalidate();
}

void CGump::Restore() {
  if (!minimized) return;
  Invalidate();
  // Where the minimized gump was moved to is kept for the next Minimize.
  minimizedX = x;
  minimizedY = y;
  x = restoreX;
  y = restoreY;
  minimized = false;
  if ((arrangeX || arrangeY) && manager_) manager_->minimizeSlots().Release(arrangeX, arrangeY);
  arrangeX = arrangeY = 0;
  OnMinimizedChanged();
  Invalidate();
}

void CGump::Close() {
  if (closing_) return;
  if (manager_) {
    manager_->RequestDelete(*this);
  } else {
    closing_ = true;
  }
}

}  // namespace kv::gumps
