/*
 * Body of the change-password dialog. The constructor lays out three password fields under their
 * labels and wires the Okay and Cancel buttons to Confirm and Cancel. Those two methods copy what
 * they need out of the window before Close, then pass it to the callbacks given at construction.
 */
#include "gumps/chg_pw_gump.h"

#include <utility>

#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 230;
constexpr int kFieldX = 45;
constexpr int kFirstFieldY = 62;
constexpr int kFieldStep = 46;
constexpr int kMaxPassword = 29;
constexpr std::array<std::string_view, 3> kLabels = {"Old Password", "New Password",
                                                     "Verify Password"};
constexpr std::string_view kNoMatch = "Passwords do not match!";

}  // namespace

// The corner is placed so the dialog is centred on (320, 240): a 300 x 230 box starts at (170,
// 125). The fields sit at y 62, 108 and 154, and each label is drawn 18 pixels above its field.
CChgPWGump::CChgPWGump(const GumpContext& context, std::string_view characterName,
                       Confirmed onConfirm, Refused onRefuse, std::function<void()> onCancel)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      title_("Change the password of " + std::string(characterName)),
      onConfirm_(std::move(onConfirm)),
      onRefuse_(std::move(onRefuse)),
      onCancel_(std::move(onCancel)) {
  SetBackground(login_art::kDialogBack);
  Redraw();
  for (size_t i = 0; i < fields_.size(); ++i) {
    fields_[i] = AddField(kFieldX, kFirstFieldY + int(i) * kFieldStep, kMaxPassword, true);
  }
  AddArtButton(70, kHeight - 36, login_art::kCancel, [this] { Cancel(); });
  AddArtButton(kWidth - 110, kHeight - 36, login_art::kOkay, [this] { Confirm(); });
}

void CChgPWGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 16, title_, login_art::kFont, login_art::kInkHue, /*centred=*/true);
  for (size_t i = 0; i < kLabels.size(); ++i) {
    Label(frame, kFieldX, kFirstFieldY + int(i) * kFieldStep - 18, kLabels[i], login_art::kFont,
          login_art::kInkHue);
  }
}

void CChgPWGump::Cancel() {
  // While the dialog is closing, a second Okay or Cancel does nothing, so no callback runs twice.
  if (closing()) return;
  // Closing may delete this window at once: what it still needs is taken first.
  const auto cancel = onCancel_;
  Close();
  if (cancel) cancel();
}

void CChgPWGump::Confirm() {
  if (closing()) return;
  // When the two new passwords differ, kNoMatch goes to onRefuse_ and the dialog stays open with
  // its fields unchanged.
  if (fields_[1]->text() != fields_[2]->text()) {
    onRefuse_(kNoMatch);
    return;
  }
  const std::string oldPassword = fields_[0]->text();
  // Closing may delete this window at once: what it still needs is taken first.
  const std::string newPassword = fields_[1]->text();
  const auto confirm = onConfirm_;
  Close();
  confirm(oldPassword, newPassword);
}

}  // namespace kv::gumps
