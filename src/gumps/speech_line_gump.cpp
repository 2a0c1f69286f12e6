/*
 * Keeps a one-frame bitmap as wide as the game area that holds the label, the text and an optional
 * trailing underscore as caret. Place moves and resizes it along the bottom, and Show changes it
 * only when the line or hue differ; both repaint through Redraw.
 */
#include "gumps/speech_line_gump.h"

#include <algorithm>

#include "gumps/bitmap_text.h"

namespace kv::gumps {

CSpeechLineGump::CSpeechLineGump(const GumpContext& context, int font)
    : context_(context), font_(font) {
  const data::TextMetrics metrics = FontLineMetrics(context, font);
  // Kept at least 1 so the gump never gets zero height when the font reports none.
  lineHeight_ = std::max(metrics.height, 1);
  baseline_ = metrics.baseline;
  frames.emplace_back(1, 1);
  width = height = 1;
}

void CSpeechLineGump::Place(int gameWidth, int gameHeight) {
  // For example, a game height of 480 and a line height of 14 give y = 480 - 14 - 2 = 464; it is
  // clamped to 0 on a shorter area.
  const int newY = std::max(0, gameHeight - lineHeight_ - kBottomMargin);
  if (gameWidth == width && newY == y) return;
  Invalidate();
  width = std::max(gameWidth, 1);
  height = lineHeight_;
  x = 0;
  y = newY;
  Redraw();
}

void CSpeechLineGump::Show(std::string_view label, std::string_view text, uint16_t hue,
                           bool caret) {
  std::string line = std::string(label) + std::string(text);
  if (caret) line += '_';
  // The caret is appended before the comparison, so turning only the caret on or off still
  // redraws.
  if (line == shown_ && hue == hue_) return;
  shown_ = std::move(line);
  hue_ = hue;
  Redraw();
}

void CSpeechLineGump::Redraw() {
  frames.assign(1, Bitmap(width, height));
  DrawLineInto(context_, frames[0], Rect{0, 0, width, height}, font_, kLeftMargin, baseline_, hue_,
               shown_);
  PictureChanged();
  Invalidate();
}

}  // namespace kv::gumps
