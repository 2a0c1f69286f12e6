#pragma once
// Chat text in the Unicode fonts: measuring, wrapping a line of coloured runs to a
// width, and drawing it into a gump's picture. The font, the smoothing and the space
// width are the chat's settings.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/chat_line.h"
#include "common/rect.h"
#include "config/settings.h"
#include "data/font_unicode.h"
#include "gumps/bitmap.h"

namespace kv::gumps {

// The user's settings, or the defaults where a context has none (tests, tools).
const config::Settings& ChatSettings(const config::Settings* settings);

class ChatTextPainter {
 public:
  // Null fonts: nothing is drawn and every text is 0 pixels wide.
  ChatTextPainter(data::UnicodeFonts* fonts, const config::Settings* settings);

  int Width(std::u16string_view text) const;
  // The height of one line of chat text (at least 1).
  int LineHeight() const;
  // Rows no wider than `width`: broken after the last blank that fits, or inside a word
  // longer than a row.
  std::vector<ChatLine> Wrap(const ChatLine& line, int width) const;
  // One row with its top at y.
  void Draw(Bitmap& bitmap, const Rect& clip, int x, int y, const ChatLine& line) const;

 private:
  int Advance(char16_t code) const;
  void Select() const;

  data::UnicodeFonts* fonts_;
  const config::Settings* settings_;
};

}  // namespace kv::gumps
