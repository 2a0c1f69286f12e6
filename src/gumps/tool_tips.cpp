/*
 * Makes tooltip pictures and decides when one shows. MakeTextBox wraps a text, sizes a bordered
 * box to the lines and draws the text inside. ToolTips keeps a candidate gump and the time it
 * became the candidate. Choose restarts that clock whenever the gump under the pointer changes;
 * once the delay passes, it builds or reuses the picture for the gump's art and places it beside
 * the pointer. NeedsPass says when a pass would change the result, and Forget drops a departing
 * candidate.
 */
#include "gumps/tool_tips.h"

#include <algorithm>

#include "gumps/gump.h"
#include "render/text_draw.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kBoxColour = 0x0842;     // near black, not transparent
constexpr uint16_t kBorderColour = 0x4210;  // mid grey
constexpr int kPadding = 4;

}  // namespace

Bitmap MakeTextBox(const GumpContext& context, std::string_view text, int font, uint16_t hue,
                   int maxWidth) {
  const data::AsciiFont* glyphs = context.fonts ? context.fonts->Font(font) : nullptr;
  // Missing fonts, hues or boxes give an empty bitmap, which Choose treats as no tooltip.
  if (!glyphs || !context.hues || !context.boxes) return {};
  const std::vector<std::string> lines = data::WrapText(*glyphs, text, maxWidth, 0);
  int width = 0;
  int height = 0;
  // Glyphs are drawn on their baseline: the first line's goes below the top padding.
  const int firstBaseline = lines.empty() ? 0 : data::MeasureText(*glyphs, lines[0]).baseline;
  for (const std::string& line : lines) {
    const data::TextMetrics m = data::MeasureText(*glyphs, line);
    width = std::max(width, m.width);
    height += m.height;
  }
  Bitmap box(width + 2 * kPadding, height + 2 * kPadding);
  std::fill(box.pixels.begin(), box.pixels.end(), kBoxColour);
  for (int x = 0; x < box.width; ++x) {
    box.Set(x, 0, kBorderColour);
    box.Set(x, box.height - 1, kBorderColour);
  }
  for (int y = 0; y < box.height; ++y) {
    box.Set(0, y, kBorderColour);
    box.Set(box.width - 1, y, kBorderColour);
  }
  const render::TextPainter painter(*context.fonts, *context.hues, render::PixelFormat::RGB555,
                                    *context.boxes);
  const render::SpanTarget target = box.Target();
  // The whole text is drawn wrapped to the same width, starting at the first line's baseline
  // inside the padding.
  painter.DrawWrapped(target, target.bounds(), font, kPadding, kPadding + firstBaseline, hue,
                      maxWidth, 0, 0, text);
  return box;
}

namespace {

uint32_t DelayOf(const config::Settings& settings) {
  // Negative settings count as 0, and anything under kMinDelay is raised to it, so a setting of 40
  // waits 100.
  return std::max<uint32_t>(ToolTips::kMinDelay, uint32_t(std::max(0, settings.toolTipPreDelay)));
}

}  // namespace

bool ToolTips::NeedsPass(const GumpContext& context, const CGump* under, uint32_t now) const {
  if (!context.settings || !context.settings->useToolTips) return false;
  // A changed gump under the pointer needs a pass to reset the timer, unless it changed to none
  // and nothing is shown.
  if (under != candidate_) return under != nullptr || shown_;
  // The unsigned subtraction stays correct across one wrap of the clock.
  return under && !shown_ && now - since_ > DelayOf(*context.settings);
}

std::optional<PlacedPicture> ToolTips::Choose(const GumpContext& context, const CGump* under,
                                              int mouseX, int mouseY, const Rect& screen,
                                              uint32_t now) {
  const config::Settings* settings = context.settings;
  // Cleared on every pass; only a placed result sets it again.
  shown_ = false;
  if (!settings || !settings->useToolTips || !under || under->name() == "tutorial gump") {
    candidate_ = under;
    since_ = now;
    return std::nullopt;
  }
  if (under != candidate_) {
    candidate_ = under;
    since_ = now;
    return std::nullopt;
  }
  // Strictly more than the delay must pass, and without a help source nothing shows.
  if (now - since_ <= DelayOf(*settings) || !context.help) return std::nullopt;
  const int art = under->gumpArtId >= 0 ? under->gumpArtId : under->pictureArtId;
  // Rebuilt only when the art changes; an art without help text caches an empty bitmap, so the
  // lookup is not repeated.
  if (pictureArt_ != art || !picture_) {
    pictureArt_ = art;
    const std::optional<std::string> text = context.help->HelpTextFor(art);
    picture_ =
        text ? MakeTextBox(context, *text, settings->toolTipFont, settings->toolTipTextColor, 200)
             : Bitmap{};
  }
  if (picture_->empty()) return std::nullopt;
  const int centreX = screen.left + screen.width() / 2;
  const int centreY = screen.top + screen.height() / 2;
  // Starts right of the cursor and below the pointer, flipping left or up in the right or lower
  // half; for example, on an 800-wide screen a pointer at 600 with a 150-wide box places it at
  // 450.
  PlacedPicture placed{&*picture_, mouseX + kCursorWidth, mouseY};
  if (mouseX > centreX) placed.x = mouseX - picture_->width;
  if (mouseY > centreY) placed.y = mouseY - picture_->height;
  // Only the corner is tested; a corner off screen gives no tooltip.
  if (!screen.Contains(placed.x, placed.y)) return std::nullopt;
  shown_ = true;
  return placed;
}

void ToolTips::Forget(const CGump& gump) {
  if (candidate_ == &gump) candidate_ = nullptr;
}

}  // namespace kv::gumps
