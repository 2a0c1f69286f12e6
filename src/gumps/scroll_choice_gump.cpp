/*
 * Shows up to twelve choices on a scroll. The constructor drops any beyond that and gives each row
 * a push button that calls Choose with its position. Paint writes the heading and the rows,
 * flagging the marked one, and arrows move the mark for Confirm. Choose hands the caller the
 * entry's value, not its position.
 */
#include "gumps/scroll_choice_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 360;
constexpr int kTextLeft = 50;
constexpr int kHeadingTop = 28;
constexpr int kFirstRow = 90;
constexpr int kRowHeight = 20;
constexpr int kBackY = 328;

}  // namespace

// The corner is (320 - 210, 240 - 180) = (110, 60), which centres the scroll on the point (320,
// 240).
CScrollChoiceGump::CScrollChoiceGump(const GumpContext& context, std::string heading,
                                     std::vector<ScrollChoice> choices,
                                     std::function<void(size_t)> onChoose,
                                     std::function<void()> onBack)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      heading_(std::move(heading)),
      choices_(std::move(choices)),
      onChoose_(std::move(onChoose)),
      onBack_(std::move(onBack)) {
  // Entries past the twelfth get no row or button and can never be chosen.
  if (choices_.size() > size_t(kMaxShown)) choices_.resize(kMaxShown);
  SetBackground(login_art::kListScroll);
  Redraw();
  for (size_t i = 0; i < choices_.size(); ++i) {
    const int top = kFirstRow + int(i) * kRowHeight;
    // Each button spans its row from 20 left of the text to 50 short of the right edge. It is 18
    // pixels high, leaving a 2-pixel gap below.
    Add(std::make_unique<CButtonGump>(kTextLeft - 20, top, kWidth - kTextLeft, top + kRowHeight - 2,
                                      CButtonGump::Mode::Push, 0,
                                      [this, i](CButtonGump&) { Choose(i); }));
  }
  if (onBack_) AddTextButton(kTextLeft - 20, kBackY, "Back", [this] { Cancel(); });
}

void CScrollChoiceGump::Paint(Bitmap& frame) const {
  Wrapped(frame, {kTextLeft, kHeadingTop, kWidth - kTextLeft, kFirstRow - 8}, heading_,
          login_art::kFont, login_art::kInkHue);
  for (size_t i = 0; i < choices_.size(); ++i) {
    const int top = kFirstRow + int(i) * kRowHeight;
    // The marked row always takes the chosen hue. Other rows use their own hue, with 0 meaning the
    // ink hue.
    const uint16_t hue = i == marked_ ? login_art::kChosenHue : choices_[i].hue;
    if (i == marked_) Label(frame, kTextLeft - 16, top, ">", login_art::kFont, login_art::kInkHue);
    Label(frame, kTextLeft, top, choices_[i].text, login_art::kFont,
          hue ? hue : login_art::kInkHue);
  }
}

void CScrollChoiceGump::OnArrow(int step) {
  if (choices_.empty()) return;
  const int last = int(choices_.size()) - 1;
  // The mark stops at either end instead of wrapping.
  marked_ = size_t(std::clamp(int(marked_) + step, 0, last));
  Redraw();
}

void CScrollChoiceGump::Confirm() { Choose(marked_); }

void CScrollChoiceGump::Choose(size_t position) {
  // An empty list makes Confirm land here and do nothing.
  if (position >= choices_.size()) return;
  marked_ = position;
  onChoose_(choices_[position].value);
}

}  // namespace kv::gumps
