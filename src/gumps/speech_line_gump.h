#pragma once
// The speech entry line along the bottom of the game area: the mode's label, the typed
// text and the caret. Clicks pass through it and closing every window leaves it.
#include <cstdint>
#include <string>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CSpeechLineGump : public CGump {
 public:
  static constexpr int kLeftMargin = 2;
  static constexpr int kBottomMargin = 2;

  CSpeechLineGump(const GumpContext& context, int font);

  std::string_view name() const override { return "speech line gump"; }
  std::string_view kind() const override { return "CSpeechLineGump"; }
  bool HitTest(int, int) const override { return false; }
  bool ClosesWithAll() const override { return false; }
  bool IsSpeechLine() const override { return true; }

  // Sits along the bottom of a game area of that size.
  void Place(int gameWidth, int gameHeight);
  // Draws the line anew when anything in it changed.
  void Show(std::string_view label, std::string_view text, uint16_t hue, bool caret);

 private:
  void Redraw();

  const GumpContext& context_;
  int font_;
  int lineHeight_ = 0;
  int baseline_ = 0;
  std::string shown_;
  uint16_t hue_ = 0;
};

}  // namespace kv::gumps
