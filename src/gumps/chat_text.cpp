/*
 * Measures, wraps and draws chat text in the Unicode fonts. Each public method that touches the
 * fonts first calls Select, which sets the shared font object to the chat's font number and
 * smoothing. Advance gives one character's width and Width adds these up. Wrap flattens a line of
 * coloured runs into one cell per character, cuts the cells into rows and regroups each row into
 * runs. Draw paints a row run by run, moving right by each run's width.
 */
#include "gumps/chat_text.h"

#include <algorithm>

#include "render/text_draw.h"

namespace kv::gumps {
namespace {

// LineHeight takes the lowest glyph bottom among these characters as the height of the text.
constexpr std::u16string_view kMeasured = u"AQgjy|";
constexpr int kLineGap = 2;

struct Cell {
  char16_t code;
  uint16_t colour;
};

// Cells [from, to) are regrouped into runs, and a new run starts whenever the colour changes:
// cells coloured a, a, b give two runs.
ChatLine RunsOf(const std::vector<Cell>& cells, size_t from, size_t to) {
  ChatLine line;
  for (size_t i = from; i < to; ++i) {
    if (line.empty() || line.back().colour != cells[i].colour) {
      line.push_back({{}, cells[i].colour});
    }
    line.back().text.push_back(cells[i].code);
  }
  return line;
}

}  // namespace

const config::Settings& ChatSettings(const config::Settings* settings) {
  static const config::Settings defaults;
  return settings ? *settings : defaults;
}

ChatTextPainter::ChatTextPainter(data::UnicodeFonts* fonts, const config::Settings* settings)
    : fonts_(fonts), settings_(settings) {}

void ChatTextPainter::Select() const {
  if (!fonts_ || !settings_) return;
  fonts_->SelectUnicodeFont(settings_->chatFontNumber);
  fonts_->smoothing = settings_->chatAntiAlias;
}

int ChatTextPainter::Advance(char16_t code) const {
  if (code == u' ') return fonts_->spaceWidth();
  const auto glyph = fonts_->Glyph(uint16_t(code));
  if (!glyph) return 0;
  // Without smoothing each glyph gets one extra pixel after it, and a character with no glyph
  // takes no room.
  return glyph->xOffset + glyph->width + (fonts_->smoothing ? 0 : 1);
}

int ChatTextPainter::Width(std::u16string_view text) const {
  if (!fonts_) return 0;
  Select();
  int width = 0;
  for (char16_t code : text) width += Advance(code);
  return width;
}

int ChatTextPainter::LineHeight() const {
  if (!fonts_) return 1;
  Select();
  int bottom = 0;
  for (char16_t code : kMeasured) {
    if (auto glyph = fonts_->Glyph(uint16_t(code))) {
      bottom = std::max(bottom, glyph->yOffset + glyph->height);
    }
  }
  return std::max(1, bottom + kLineGap);
}

std::vector<ChatLine> ChatTextPainter::Wrap(const ChatLine& line, int width) const {
  std::vector<Cell> cells;
  for (const ChatRun& run : line) {
    for (char16_t code : run.text) cells.push_back({code, run.colour});
  }
  std::vector<ChatLine> rows;
  if (!fonts_ || cells.empty()) {
    rows.push_back(line);
    return rows;
  }
  Select();
  size_t start = 0;
  while (start < cells.size()) {
    int used = 0;
    size_t end = start;
    size_t lastBlank = 0;
    while (end < cells.size()) {
      const int advance = Advance(cells[end].code);
      // The end > start test lets a row take its first character even when that character alone is
      // wider than width, so each row holds at least one cell and the outer loop always moves on.
      if (used + advance > width && end > start) break;
      if (cells[end].code == u' ') lastBlank = end;
      used += advance;
      ++end;
    }
    // A row that stops before the end goes back to just after its last blank, keeping the blank at
    // the row's end. A blank in the row's first cell is not used, so that row keeps its cut inside
    // the word.
    if (end < cells.size() && lastBlank > start) end = lastBlank + 1;
    rows.push_back(RunsOf(cells, start, end));
    start = end;
  }
  return rows;
}

void ChatTextPainter::Draw(Bitmap& bitmap, const Rect& clip, int x, int y,
                           const ChatLine& line) const {
  if (!fonts_ || bitmap.empty()) return;
  Select();
  const render::SpanTarget target = bitmap.Target();
  for (const ChatRun& run : line) {
    render::DrawUnicodeText(*fonts_, target, x, y, run.colour, run.text, clip,
                            render::PixelFormat::RGB555);
    x += Width(run.text);
  }
}

}  // namespace kv::gumps
