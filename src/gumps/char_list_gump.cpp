/*
 * Builds the character list over the login panel background. Five invisible push areas over the
 * slot pictures choose a slot, and five text buttons run the Actions with chosen_. Choose, OnArrow
 * and Refill each change state and then Redraw, which repaints the frame through Paint.
 */
#include "gumps/char_list_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 260;
constexpr int kSlotX = 40;
constexpr int kFirstSlot = 46;
constexpr int kSlotStep = 28;
constexpr int kSlotWidth = 280;
constexpr int kSlotHeight = 26;
constexpr int kButtonsY = 190;
constexpr int kSecondButtonsY = 221;

}  // namespace

CCharListGump::CCharListGump(const GumpContext& context, Slots slots, int chosen, Actions actions)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      slots_(std::move(slots)),
      chosen_(std::clamp(chosen, 0, kSlots - 1)),
      actions_(std::move(actions)) {
  SetBackground(login_art::kPanel);
  Redraw();
  for (int i = 0; i < kSlots; ++i) {
    const int top = kFirstSlot + i * kSlotStep;
    // The corners are inclusive, so each area is 280 by 26, exactly the slot's size.
    Add(std::make_unique<CButtonGump>(kSlotX, top, kSlotX + kSlotWidth - 1, top + kSlotHeight - 1,
                                      CButtonGump::Mode::Push, 0,
                                      [this, i](CButtonGump&) { Choose(i); }));
  }
  AddTextButton(13, kButtonsY, "Play", [this] { Play(); });
  AddTextButton(125, kButtonsY, "New", [this] { New(); });
  AddTextButton(237, kButtonsY, "Delete", [this] { Delete(); });
  AddTextButton(13, kSecondButtonsY, "Back", [this] { Cancel(); });
  AddTextButton(237, kSecondButtonsY, "Password", [this] { ChangePassword(); });
}

void CCharListGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 16, "Choose a character", login_art::kTitleFont, login_art::kPanelHue,
        /*centred=*/true);
  for (int i = 0; i < kSlots; ++i) {
    const int top = kFirstSlot + i * kSlotStep;
    // The chosen slot is drawn with the next art id, kSlot + 1.
    if (const Bitmap* art = context().Art(login_art::kSlot + (i == chosen_ ? 1 : 0))) {
      BlitInto(frame, *art, kSlotX, top);
    }
    const Slot& slot = slots_[size_t(i)];
    const std::string text = slot.name.empty() ? std::string("(empty)") : slot.name;
    // Centres the font line in the slot: a 16-high line in a 26-high slot starts 5 rows below the
    // slot's top.
    const int textTop =
        top + (kSlotHeight - FontLineMetrics(context(), login_art::kFont).height) / 2;
    Label(frame, kSlotX + kSlotWidth / 2, textTop, text, login_art::kFont,
          slot.name.empty() ? login_art::kGreyHue : login_art::kInkHue, /*centred=*/true);
  }
}

void CCharListGump::Choose(int slot) {
  // Out-of-range slots are ignored, so chosen_ always stays within 0..4.
  if (slot < 0 || slot >= kSlots) return;
  chosen_ = slot;
  Redraw();
}

void CCharListGump::Refill(Slots slots) {
  slots_ = std::move(slots);
  Redraw();
}

// The arrows clamp rather than wrap: Up on slot 0 stays on slot 0.
void CCharListGump::OnArrow(int step) { Choose(std::clamp(chosen_ + step, 0, kSlots - 1)); }

}  // namespace kv::gumps
