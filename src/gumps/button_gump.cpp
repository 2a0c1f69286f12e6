/*
 * Builds and drives a button. It is either an art button, sized from its up art (or from its down
 * art when the up art is not loaded), or an invisible hot area; both get two frame slots. Picture
 * chooses what is shown from ownFrames, currentFrame, hover state and the loaded art, and both
 * Draw and HitTest go through it. Presses and releases set currentFrame by Mode and call Act. Act
 * writes value into the parent's resultCode and calls the callback. OnMouseIdle repeats Act while
 * an auto-repeat button stays pressed.
 */
#include "gumps/button_gump.h"

#include <utility>

#include "gumps/control_forwarding.h"
#include "gumps/gump_canvas.h"
#include "gumps/gump_manager.h"

namespace kv::gumps {

CButtonGump::CButtonGump(const GumpContext& context, int x0, int y0, Mode mode0, int initialFrame,
                         Callback callback0, int upArt, int downArt0, bool minimizedView0)
    : CGump(x0, y0, 0, 0, 0),
      mode(mode0),
      downArt(downArt0),
      minimizedView(minimizedView0),
      callback(std::move(callback0)) {
  const int sizeArt = context.Art(upArt) ? upArt : downArt0;
  width = context.ArtWidth(sizeArt);
  height = context.ArtHeight(sizeArt);
  gumpArtId = upArt;
  currentFrame = initialFrame;
  frames.resize(2);
}

CButtonGump::CButtonGump(int left, int top, int right, int bottom, Mode mode0, int initialFrame,
                         Callback callback0, bool minimizedView0)
    : CGump(left, top, 0, 0, 0),
      mode(mode0),
      minimizedView(minimizedView0),
      callback(std::move(callback0)) {
  const int w = right - left + 1;
  // The corners are inclusive and the width is rounded up to even: left 10 and right 14 give w =
  // 5, which becomes 6.
  width = std::max(0, w + (w & 1));
  height = std::max(0, bottom - top + 1);
  currentFrame = initialFrame;
  frames.resize(2);
}

const Bitmap* CButtonGump::Picture() const {
  if (ownFrames) return CurrentPicture();
  if (!manager()) return nullptr;
  const GumpContext& context = manager()->context();
  // Priority order: the button's own frames, then the down art on frame 1, then the hover art of
  // an enabled, hovered button if it loads, then the up art.
  if (currentFrame == 1) return context.Art(downArt);
  if (hovered && !disabled && hoverArt > 0) {
    if (const Bitmap* hover = context.Art(hoverArt)) return hover;
  }
  return context.Art(gumpArtId);
}

void CButtonGump::Draw(GumpCanvas& canvas, const Rect& clip) {
  if (!visible) return;
  const Rect box = ScreenRect();
  if (!box.Intersects(clip)) return;
  if (const Bitmap* picture = Picture()) {
    canvas.DrawBitmap(*picture, box.left, box.top, clip.Intersect(box), true,
                      disabled ? kDisabledHue : 0);
  }
}

bool CButtonGump::HitTest(int px, int py) const {
  if (!visible || px < 0 || py < 0 || px >= width || py >= height) return false;
  if (!pixelHit) return true;
  const Bitmap* picture = Picture();
  // With nothing to show, own-frame buttons and artless hot areas (gumpArtId -1) hit anywhere in
  // their rectangle. An art id that failed to load hits nowhere.
  if (!picture) return ownFrames || gumpArtId < 0;
  return picture->At(px, py) != 0;
}

void CButtonGump::Act() {
  if (reportsValue && parent()) parent()->resultCode = value;
  if (callback) callback(*this);
}

void CButtonGump::ClearParentFlag() {
  if (parent()) parent()->resultFlag = 0;
}

void CButtonGump::OnLeftDown(int, int) {
  if (parent()) parent()->BringToFront(false);
  ClearParentFlag();
  pressed = true;
  // A disabled button still brings its parent forward and records the press, but its frame never
  // changes and it never acts.
  if (disabled) return;
  if (mode == Mode::Push) {
    currentFrame = 1;
  } else if (mode == Mode::AutoRepeat) {
    currentFrame = 1;
    // An auto-repeat button acts once on the press itself. OnMouseIdle then counts down from
    // kRepeatDelay.
    repeatCountdown = kRepeatDelay;
    Act();
  }
  Invalidate();
}

void CButtonGump::OnLeftUp(int, int) {
  pressed = false;
  ReleaseCapture();
  ClearParentFlag();
  if (disabled) return;
  Invalidate();
  switch (mode) {
    case Mode::Push:
      currentFrame = 0;
      Act();
      break;
    case Mode::Toggle:
      // Toggle flips between frames 0 and 1 on each release, then acts and tells the parent, in
      // that order.
      currentFrame = currentFrame == 1 ? 0 : 1;
      Act();
      if (parent()) parent()->OnChildCommand(*this);
      break;
    case Mode::AutoRepeat:
      currentFrame = 0;
      break;
  }
}

void CButtonGump::OnMouseIdle() {
  if (!pressed || disabled || mode != Mode::AutoRepeat) return;
  if (repeatCountdown > 0) --repeatCountdown;
  // With kRepeatDelay 5, the fifth idle tick after the press brings the countdown to 0 and acts.
  // From then on it stays 0, so every idle tick acts until release.
  if (repeatCountdown < 1) Act();
}

void CButtonGump::OnRightDown(int px, int py) { ForwardRightDown(*this, px, py); }

void CButtonGump::OnRightUp(int px, int py) { ForwardRightUp(*this, px, py); }

void CButtonGump::OnMouseOver(int, int) {
  if (hovered) return;
  hovered = true;
  if (hoverArt > 0) Invalidate();
}

void CButtonGump::OnMouseLeave() {
  hovered = false;
  if (hoverArt > 0) Invalidate();
}

}  // namespace kv::gumps
