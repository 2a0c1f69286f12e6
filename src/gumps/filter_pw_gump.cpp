/*
 * Builds the filter password dialog in the login screen style: a 300-wide window with one masked
 * field for Ask and two for Choose, plus Cancel and Okay art buttons. Paint draws the title and
 * the field labels. Confirm reads the fields, closes the window and then calls the stored callback
 * with both texts.
 */
#include "gumps/filter_pw_gump.h"

#include <utility>

#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 300;
constexpr int kFieldX = 45;
constexpr int kFirstFieldY = 62;
constexpr int kFieldStep = 46;
constexpr int kMaxPassword = 29;

// Ask has one field fewer, so it is 46 pixels shorter, which is exactly kFieldStep.
int HeightFor(CFilterPWGump::Kind kind) { return kind == CFilterPWGump::Kind::Ask ? 150 : 196; }

}  // namespace

CFilterPWGump::CFilterPWGump(const GumpContext& context, int x0, int y0, Kind kind,
                             Confirmed onConfirm)
    : CLoginScreenGump(context, x0, y0, kWidth, HeightFor(kind)),
      kind_(kind),
      onConfirm_(std::move(onConfirm)) {
  SetBackground(login_art::kDialogBack);
  Redraw();
  first_ = AddField(kFieldX, kFirstFieldY, kMaxPassword, /*masked=*/true);
  if (kind_ == Kind::Choose) {
    second_ = AddField(kFieldX, kFirstFieldY + kFieldStep, kMaxPassword, /*masked=*/true);
  }
  // With the heights from HeightFor, the buttons land at y 112 for Ask and at y 158 for Choose.
  const int buttonsY = height - 38;
  AddArtButton(70, buttonsY, login_art::kCancel, [this] { Cancel(); });
  // Okay sits 110 pixels in from the right edge, at x 190 on the 300-wide window.
  AddArtButton(kWidth - 110, buttonsY, login_art::kOkay, [this] { Confirm(); });
}

std::string CFilterPWGump::title() const {
  return kind_ == Kind::Ask ? "Enter the filter password" : "Choose a filter password";
}

void CFilterPWGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 16, title(), login_art::kFont, login_art::kInkHue, /*centred=*/true);
  Label(frame, kFieldX, kFirstFieldY - 18, "Password", login_art::kFont, login_art::kInkHue);
  if (kind_ == Kind::Choose) {
    Label(frame, kFieldX, kFirstFieldY + kFieldStep - 18, "Verify Password", login_art::kFont,
          login_art::kInkHue);
  }
}

void CFilterPWGump::Confirm() {
  // Once closing has begun, a repeated Okay or Enter does not call the callback again.
  if (closing()) return;
  const std::string password = first_->text();
  // With only one field, the password is passed twice, so a callback that compares the two texts
  // sees a match.
  const std::string repeated = second_ ? second_->text() : password;
  // Closing may delete this window at once: what it still needs is taken first.
  const auto confirm = onConfirm_;
  Close();
  confirm(password, repeated);
}

}  // namespace kv::gumps
