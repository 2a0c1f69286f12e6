/*
 * Implements a scroll-bar thumb as a child gump whose travel is the box minX..maxX by minY..maxY.
 * The constructor fixes that box, collapsing one axis to the start point. Dragging moves the thumb
 * within the box and reports position and range to the parent on each captured move and again on
 * release, while SetPosition moves it silently. It draws its hover art while hovered, falling back
 * to its own art.
 */
#include "gumps/thumb_gump.h"

#include <algorithm>

#include "gumps/control_forwarding.h"
#include "gumps/gump_canvas.h"
#include "gumps/gump_manager.h"

namespace kv::gumps {

CThumbGump::CThumbGump(const GumpContext& context, int x0, int y0, int art, int end, bool vertical0,
                       int hoverArt0)
    : CGump(x0, y0, context.ArtWidth(art), context.ArtHeight(art), 0),
      vertical(vertical0),
      minX(x0),
      maxX(x0),
      minY(y0),
      maxY(y0),
      hoverArt(hoverArt0) {
  gumpArtId = art;
  if (vertical) {
    // For example, y 10, end 110 and height 20 give maxY 90 and range 80; a shorter track leaves
    // maxY at minY.
    maxY = std::max(minY, end - height);
  } else {
    maxX = std::max(minX, end - width);
  }
}

int CThumbGump::position() const { return vertical ? y - minY : x - minX; }

int CThumbGump::range() const { return vertical ? maxY - minY : maxX - minX; }

void CThumbGump::SetPosition(int position) {
  // Only the travel axis changes; the other coordinate stays.
  const int nx = vertical ? x : std::clamp(minX + position, minX, maxX);
  const int ny = vertical ? std::clamp(minY + position, minY, maxY) : y;
  if (nx != x || ny != y) Move(nx - x, ny - y, true, nullptr, false);
}

void CThumbGump::Draw(GumpCanvas& canvas, const Rect& clip) {
  if (!visible || !manager()) return;
  const Rect box = ScreenRect();
  if (!box.Intersects(clip)) return;
  const GumpContext& context = manager()->context();
  // The hover art is tried first; if it does not load, the normal art is used.
  const Bitmap* picture = hovered && hoverArt > 0 ? context.Art(hoverArt) : nullptr;
  if (!picture) picture = context.Art(gumpArtId);
  if (picture) canvas.DrawBitmap(*picture, box.left, box.top, clip.Intersect(box), true);
}

void CThumbGump::OnLeftDown(int px, int py) {
  dragging = true;
  grabX = px;
  grabY = py;
}

void CThumbGump::OnCapturedMove(int px, int py) {
  if (!dragging) return;
  // Shifts the thumb by the pointer's distance from the grab point, clamped to the track.
  const int nx = std::clamp(px - grabX + x, minX, maxX);
  const int ny = std::clamp(py - grabY + y, minY, maxY);
  if (nx != x || ny != y) Move(nx - x, ny - y, true, nullptr, false);
  // Reported even when the clamp kept the thumb still.
  if (parent()) parent()->OnScroll(position(), range());
}

void CThumbGump::OnLeftUp(int, int) {
  dragging = false;
  ReleaseCapture();
  if (parent()) parent()->OnScrollEnd(position(), range(), *this);
}

void CThumbGump::OnRightDown(int px, int py) { ForwardRightDown(*this, px, py); }

void CThumbGump::OnRightUp(int px, int py) { ForwardRightUp(*this, px, py); }

void CThumbGump::OnMouseOver(int, int) {
  if (hovered) return;
  hovered = true;
  if (hoverArt > 0) Invalidate();
}

void CThumbGump::OnMouseLeave() {
  hovered = false;
  if (hoverArt > 0) Invalidate();
}

}  // namespace kv::gumps
