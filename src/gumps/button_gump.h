#pragma once
// A button: a gump art picture (or two frames of its own, or an invisible hot area)
// that acts when pressed. Acting writes its value into the parent's resultCode (when
// it reports one) and calls its callback.
#include <functional>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CButtonGump : public CGump {
 public:
  enum class Mode {
    Push = 0,        // acts on release
    Toggle = 1,      // flips its frame on release, acts, then tells the parent
    AutoRepeat = 2,  // acts on press, then again every tick once the delay has run
  };
  using Callback = std::function<void(CButtonGump&)>;

  // Ticks between the press of an auto-repeat button and its first repetition.
  static constexpr int kRepeatDelay = 5;
  // Hue of a disabled button's picture.
  static constexpr uint16_t kDisabledHue = 0x3C0;
  static constexpr int kNoArt = -1;

  // A gump art button, the size of its up art (of its down art when it has no up art).
  CButtonGump(const GumpContext& context, int x, int y, Mode mode, int initialFrame,
              Callback callback, int upArt, int downArt, bool minimizedView = false);
  // An invisible hot area from (left, top) to (right, bottom) inclusive; the width is
  // rounded up to an even number.
  CButtonGump(int left, int top, int right, int bottom, Mode mode, int initialFrame,
              Callback callback, bool minimizedView = false);

  std::string_view name() const override { return "Button gump"; }
  std::string_view kind() const override { return "CButtonGump"; }
  bool IsButton() const override { return true; }
  bool InMinimizedView() const override { return minimizedView; }

  void Draw(GumpCanvas& canvas, const Rect& clip) override;
  bool HitTest(int x, int y) const override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnMouseOver(int x, int y) override;
  void OnMouseLeave() override;
  void OnMouseIdle() override;

  // Reports the value (when reportsValue) and calls the callback.
  void Act();
  int upArt() const { return gumpArtId; }

  Mode mode;
  int repeatCountdown = 0;
  int value = 0;
  int downArt = kNoArt;
  // Shown while the pointer is over an enabled button; 0 for none.
  int hoverArt = 0;
  bool reportsValue = false;
  bool disabled = false;
  bool minimizedView = false;
  // Draws frames[0] (up) and frames[1] (down) instead of gump art.
  bool ownFrames = false;
  bool hovered = false;
  // Hit only on the picture's opaque pixels; otherwise anywhere in the rectangle.
  bool pixelHit = true;
  Callback callback;
  bool pressed = false;

 private:
  // The picture drawn now, or null (an invisible hot area).
  const Bitmap* Picture() const;
  void ClearParentFlag();
};

}  // namespace kv::gumps
