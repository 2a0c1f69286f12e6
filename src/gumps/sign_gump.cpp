/*
 * Builds a sign window whose picture is a copy of its gump art with the heading and text drawn in;
 * a left press drags it and a right release closes it.
 */
#include "gumps/sign_gump.h"

#include "gumps/bitmap_text.h"

namespace kv::gumps {

CSignGump::CSignGump(const GumpContext& context, int x0, int y0, int gumpArt,
                     std::string_view heading, std::string_view text, uint32_t owner0)
    : CGump(x0, y0, 0, 0, 0), signArt_(gumpArt), heading_(heading), text_(text) {
  owner = owner0;
  const Bitmap* picture = context.Art(gumpArt);
  Bitmap frame = picture ? *picture : Bitmap();
  width = frame.width;
  height = frame.height;
  // The picture is drawn from this frame, so the text goes with it.
  Rect area{kTextMargin, kTextMargin, width - kTextMargin, height - kTextMargin};
  // A heading that fits on one line is centred over the text.
  const int headingWidth = TextWidth(context, kFont, heading_);
  // An empty heading (width 0), or one wider than the area, takes the wrapped path, which moves
  // the text down by what DrawWrappedInto returns.
  if (headingWidth > 0 && headingWidth <= area.width()) {
    const data::TextMetrics line = FontLineMetrics(context, kFont);
    // Centring: in an area 244 wide, a heading 100 wide starts (244 − 100) / 2 = 72 pixels in.
    DrawLineInto(context, frame, area, kFont, area.left + (area.width() - headingWidth) / 2,
                 area.top + line.baseline, kTextHue, heading_);
    area.top += line.height;
  } else {
    area.top += DrawWrappedInto(context, frame, area, kFont, kTextHue, heading_);
  }
  // The gap is added after either path, so the text always starts kHeadingGap below the heading.
  area.top += kHeadingGap;
  DrawWrappedInto(context, frame, area, kFont, kTextHue, text_);
  frames.push_back(std::move(frame));
  pictureArtId = gumpArt;
}

void CSignGump::OnLeftDown(int px, int py) { BeginDrag(px, py); }

void CSignGump::OnLeftUp(int, int) { EndDrag(); }

void CSignGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

}  // namespace kv::gumps
