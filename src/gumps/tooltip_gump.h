#pragma once
// A text in a small box: the server's help text for a world object (popup help),
// placed so the pointer lies inside it; it goes once the pointer leaves it.
#include <string>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CTooltipGump : public CGump {
 public:
  static constexpr int kMaxWidth = 200;
  // The pointer lies this far inside the box's corner.
  static constexpr int kPointerInset = 4;

  // Placed around (pointerX, pointerY), inside a screen of that size.
  CTooltipGump(const GumpContext& context, std::string_view text, int font, uint16_t hue,
               int pointerX, int pointerY, int screenWidth, int screenHeight);

  std::string_view name() const override { return "tooltip gump"; }
  std::string_view kind() const override { return "CTooltipGump"; }
  std::string title() const override { return text_; }
  bool IsTooltip() const override { return true; }
  bool IsTransparent() const override { return false; }
  void OnRightUp(int, int) override { Close(); }

 private:
  std::string text_;
};

}  // namespace kv::gumps
