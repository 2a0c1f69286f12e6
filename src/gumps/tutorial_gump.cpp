/*
 * A centred dialog that pages through tutorial pictures, one at a time. Back, Next and Done text
 * buttons drive it. Turn moves the shown index and redraws. Paint blits the current picture with a
 * "page / total" label. Cancel closes the window and then runs the close callback.
 */
#include "gumps/tutorial_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kMargin = 20;
// With the 400x300 picture: width 440, height 386, buttons at y 346.
constexpr int kWidth = CTutorialGump::kPictureWidth + 2 * kMargin;
constexpr int kHeight = CTutorialGump::kPictureHeight + 86;
constexpr int kButtonsY = CTutorialGump::kPictureHeight + 46;

}  // namespace

CTutorialGump::CTutorialGump(const GumpContext& context, std::vector<Bitmap> pages,
                             std::function<void()> onClose)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      pages_(std::move(pages)),
      onClose_(std::move(onClose)) {
  SetBackground(login_art::kDialogBack);
  Redraw();
  AddTextButton(kMargin, kButtonsY, "Back", [this] { Turn(-1); });
  AddTextButton(kWidth / 2 - 55, kButtonsY, "Next", [this] { Turn(1); });
  AddTextButton(kWidth - kMargin - 110, kButtonsY, "Done", [this] { Cancel(); });
}

void CTutorialGump::Cancel() {
  if (closing()) return;
  // Closing may delete this window at once: what it still needs is taken first.
  const auto closed = onClose_;
  Close();
  if (closed) closed();
}

void CTutorialGump::Turn(int step) {
  if (pages_.empty()) return;
  // Back on the first page and Next (or Enter) on the last change nothing and skip the redraw;
  // Enter never closes the window.
  const int next = std::clamp(shown_ + step, 0, pageCount() - 1);
  if (next == shown_) return;
  shown_ = next;
  Redraw();
}

void CTutorialGump::Paint(Bitmap& frame) const {
  if (pages_.empty()) return;
  BlitInto(frame, pages_[size_t(shown_)], kMargin, 14);
  // shown_ counts from 0, the label from 1.
  const std::string where = std::to_string(shown_ + 1) + " / " + std::to_string(pageCount());
  Label(frame, kWidth / 2, kPictureHeight + 22, where, login_art::kFont, login_art::kInkHue, true);
}

}  // namespace kv::gumps
