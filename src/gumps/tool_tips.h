#pragma once
// The help text of the gump under the pointer, shown after it has stayed there for the
// configured delay. The picture is made once per gump and drawn last in a redraw pass.
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/rect.h"
#include "gumps/bitmap.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CGump;

// A text in a dark box with a light border, wrapped to `maxWidth`.
Bitmap MakeTextBox(const GumpContext& context, std::string_view text, int font, uint16_t hue,
                   int maxWidth);

struct PlacedPicture {
  const Bitmap* picture = nullptr;
  int x = 0;
  int y = 0;
};

class ToolTips {
 public:
  // The smallest delay honoured, in milliseconds.
  static constexpr uint32_t kMinDelay = 100;
  static constexpr int kCursorWidth = 16;

  // Called once a redraw pass with the gump under the pointer (null: none); answers the
  // tooltip to draw, placed beside the pointer, or nothing.
  std::optional<PlacedPicture> Choose(const GumpContext& context, const CGump* under, int mouseX,
                                      int mouseY, const Rect& screen, uint32_t now);
  // Whether a redraw pass is due for the tooltip to start or stop showing.
  bool NeedsPass(const GumpContext& context, const CGump* under, uint32_t now) const;
  // The gump is going: it is no longer the candidate.
  void Forget(const CGump& gump);

 private:
  const CGump* candidate_ = nullptr;
  uint32_t since_ = 0;
  bool shown_ = false;
  int pictureArt_ = -1;
  std::optional<Bitmap> picture_;
};

}  // namespace kv::gumps
