/*
 * Builds a centred, draggable dialog whose one bitmap holds the stone frame with the question and
 * both labels drawn in, then adds a Yes and a No push button. The constructor sizes the window
 * from the built frame before it centres and draws, and either button closes the window and then
 * passes its answer to the callback.
 */
#include "gumps/yes_no_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/nine_part_background.h"

namespace kv::gumps {
namespace {

// The same stone frame and buttons as the death menu.
constexpr int kBackgroundArt = 0x13EC;
constexpr int kButtonUpArt = 0x13BA;
constexpr int kButtonDownArt = 0x13BB;
constexpr int kFont = 1;
constexpr uint16_t kTextHue = 0x386;
constexpr int kMargin = 20;
constexpr int kButtonY = 60;
constexpr int kYesX = 40;
constexpr int kNoX = 160;
constexpr int kLabelGap = 40;

}  // namespace

CYesNoGump::CYesNoGump(const GumpContext& context, std::string question,
                       std::function<void(bool)> onAnswer, int screenWidth, int screenHeight)
    : CGump(0, 0, 0, 0, 0), question_(std::move(question)), onAnswer_(std::move(onAnswer)) {
  Bitmap frame = BuildNinePartBackground(context, kBackgroundArt, kWidth, kHeight);
  width = frame.width;
  height = frame.height;
  // Centring uses the frame's real size and clamps at zero: a 280-wide frame on a 640-wide screen
  // sits at x 180, while on a 200-wide screen the negative offset becomes 0.
  x = std::max(0, (screenWidth - width) / 2);
  y = std::max(0, (screenHeight - height) / 2);
  const int baseline = FontLineMetrics(context, kFont).baseline;
  const Rect all{0, 0, width, height};
  DrawLineInto(context, frame, all, kFont, kMargin, kMargin + baseline, kTextHue, question_);
  // Each label sits kLabelGap right of its button on the button row, so Yes starts at x 80 and No
  // at x 200.
  DrawLineInto(context, frame, all, kFont, kYesX + kLabelGap, kButtonY + baseline, kTextHue, "Yes");
  DrawLineInto(context, frame, all, kFont, kNoX + kLabelGap, kButtonY + baseline, kTextHue, "No");
  frames.push_back(std::move(frame));
  pictureArtId = kBackgroundArt;
  yes_ = AddAnswer(context, kYesX, true);
  no_ = AddAnswer(context, kNoX, false);
}

CButtonGump* CYesNoGump::AddAnswer(const GumpContext& context, int bx, bool answer) {
  auto report = [this, answer](CButtonGump&) {
    // Closing may delete this window (and the button running this) outside an input call.
    const bool chosen = answer;
    // The answer and a copy of the callback are kept in locals, so nothing read after Close
    // depends on the window's members.
    const std::function<void(bool)> onAnswer = onAnswer_;
    Close();
    if (onAnswer) onAnswer(chosen);
  };
  // The window takes ownership of the button, and the returned pointer is what yes_ and no_ keep.
  return Add(std::make_unique<CButtonGump>(context, bx, kButtonY, CButtonGump::Mode::Push, 0,
                                           report, kButtonUpArt, kButtonDownArt));
}

}  // namespace kv::gumps
