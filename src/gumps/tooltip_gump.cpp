/*
 * Makes the popup help box with MakeTextBox and sets the pointer kPointerInset inside its top-left
 * corner, clamped on screen; for example, a pointer at 790 with a 100-wide box on an 800 screen
 * gives x 700.
 */
#include "gumps/tooltip_gump.h"

#include <algorithm>

#include "gumps/tool_tips.h"

namespace kv::gumps {

CTooltipGump::CTooltipGump(const GumpContext& context, std::string_view text, int font,
                           uint16_t hue, int pointerX, int pointerY, int screenWidth,
                           int screenHeight)
    : text_(text) {
  frames.push_back(MakeTextBox(context, text, font, hue, kMaxWidth));
  width = frames[0].width;
  height = frames[0].height;
  x = std::clamp(pointerX - kPointerInset, 0, std::max(0, screenWidth - width));
  y = std::clamp(pointerY - kPointerInset, 0, std::max(0, screenHeight - height));
  restoreX = minimizedX = x;
  restoreY = minimizedY = y;
}

}  // namespace kv::gumps
