/*
 * Asks whether to play or permanently delete a named character, with a masked password field
 * filled with the given password, and Cancel and Okay art buttons. The question is built once, at
 * construction, and Paint writes it above the field. Confirm closes the window and then hands the
 * typed password to the callback.
 */
#include "gumps/char_prompt_gump.h"

#include <utility>

#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 150;
constexpr int kFieldX = 45;
constexpr int kFieldY = 72;
constexpr int kButtonsY = 112;
constexpr int kMaxPassword = 29;

std::string Question(CCharPromptGump::Kind kind, std::string_view name) {
  const std::string who(name);
  // Any kind other than Play reads as a deletion.
  return kind == CCharPromptGump::Kind::Play ? "Play as " + who + "?"
                                             : "Permanently delete " + who + "?";
}

}  // namespace

CCharPromptGump::CCharPromptGump(const GumpContext& context, Kind kind,
                                 std::string_view characterName, std::string_view password,
                                 std::function<void(std::string_view)> onConfirm)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      kind_(kind),
      question_(Question(kind, characterName)),
      onConfirm_(std::move(onConfirm)) {
  SetBackground(login_art::kDialogBack);
  Redraw();
  password_ = AddField(kFieldX, kFieldY, kMaxPassword, /*masked=*/true);
  password_->SetText(password);
  AddArtButton(70, kButtonsY, login_art::kCancel, [this] { Cancel(); });
  AddArtButton(kWidth - 110, kButtonsY, login_art::kOkay, [this] { Confirm(); });
}

void CCharPromptGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 20, question_, login_art::kFont, login_art::kInkHue, /*centred=*/true);
  Label(frame, kFieldX, kFieldY - 20, "Password", login_art::kFont, login_art::kInkHue);
}

void CCharPromptGump::Confirm() {
  // Once closing has begun, a second confirm, such as Enter after Okay, does nothing, so the
  // callback runs at most once.
  if (closing()) return;
  // Closing may delete this window at once: what it still needs is taken first.
  const std::string password = password_->text();
  const auto confirm = onConfirm_;
  Close();
  // Only the local copies are used here, because the window may be gone by this point.
  confirm(password);
}

}  // namespace kv::gumps
