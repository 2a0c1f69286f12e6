/*
 * Builds a fixed-place menu: the nine-part background is drawn into one bitmap with both labels
 * baked in, and a push button sits at the left of each label's row. Pressing a button passes that
 * row's choice number to the callback given at construction.
 */
#include "gumps/death_menu_gump.h"

#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/nine_part_background.h"

namespace kv::gumps {
namespace {

constexpr int kX = 180;
constexpr int kY = 190;
constexpr int kButtonX = 20;
constexpr int kTextX = 60;
constexpr int kGhostY = 20;
constexpr int kResurrectY = 60;
constexpr int kFont = 1;
constexpr uint16_t kTextHue = 0x386;
constexpr int kButtonUpArt = 0x13BA;
constexpr int kButtonDownArt = 0x13BB;

}  // namespace

CDeathMenuGump::CDeathMenuGump(const GumpContext& context, std::function<void(int)> onChoice)
    : CGump(kX, kY, 0, 0, 0), onChoice_(std::move(onChoice)) {
  // The gump takes the bitmap's size rather than kWidth and kHeight, so its area matches what was
  // built.
  Bitmap frame = BuildNinePartBackground(context, kBackgroundArt, kWidth, kHeight);
  width = frame.width;
  height = frame.height;
  const int baseline = FontLineMetrics(context, kFont).baseline;
  const Rect all{0, 0, width, height};
  // The row's y plus the font's baseline is passed, so each label sits on the same row as its
  // button.
  DrawLineInto(context, frame, all, kFont, kTextX, kGhostY + baseline, kTextHue, "Play As Ghost");
  DrawLineInto(context, frame, all, kFont, kTextX, kResurrectY + baseline, kTextHue,
               "Resurrect With Penalties");
  frames.push_back(std::move(frame));
  pictureArtId = kBackgroundArt;
  ghost_ = AddChoice(context, kGhostY, kChoiceGhost);
  resurrect_ = AddChoice(context, kResurrectY, kChoiceResurrect);
}

CButtonGump* CDeathMenuGump::AddChoice(const GumpContext& context, int by, int choice) {
  // Each button's lambda keeps its own choice; an empty callback makes a press do nothing.
  auto report = [this, choice](CButtonGump&) {
    if (onChoice_) onChoice_(choice);
  };
  return Add(std::make_unique<CButtonGump>(context, kButtonX, by, CButtonGump::Mode::Push, 0,
                                           report, kButtonUpArt, kButtonDownArt));
}

}  // namespace kv::gumps
