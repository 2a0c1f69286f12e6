/*
 * Builds the account login panel. It holds the account field and the masked password field, both
 * capped at kMaxLength and prefilled from the defaults, plus a remember box and Back and Log In
 * buttons. Back runs the caller's callback through Cancel. Log In runs Confirm, which passes both
 * field texts and the box state to LoginActions::LogIn. Paint draws the title and the field
 * captions over the panel.
 */
#include "gumps/acct_login_gump.h"

#include <utility>

#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 260;
constexpr int kFieldX = 75;
constexpr int kAccountY = 78;
constexpr int kPasswordY = 136;
constexpr int kRememberY = 172;
constexpr int kButtonsY = 208;

}  // namespace

CAcctLoginGump::CAcctLoginGump(const GumpContext& context, LoginActions& actions,
                               const AccountDefaults& defaults, std::function<void()> onBack)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      actions_(actions),
      onBack_(std::move(onBack)) {
  SetBackground(login_art::kPanel);
  Redraw();
  account_ = AddField(kFieldX, kAccountY, kMaxLength);
  account_->SetText(defaults.account);
  password_ = AddField(kFieldX, kPasswordY, kMaxLength, /*masked=*/true);
  password_->SetText(defaults.password);
  ToggleArts arts;
  arts.unticked = login_art::kCheckOff;
  // The ticked art is the id right after the unticked one.
  arts.ticked = login_art::kCheckOff + 1;
  remember_ = Add(std::make_unique<CToggleControlGump>(
      context, kFieldX, kRememberY, arts,
      ToggleLabel{"Remember password", login_art::kFont, login_art::kPanelHue}, defaults.remember));
  AddTextButton(kFieldX - 40, kButtonsY, "Back", [this] { Cancel(); });
  AddTextButton(kWidth - kFieldX - 70, kButtonsY, "Log In", [this] { Confirm(); });
}

void CAcctLoginGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 18, "Log in to Kelvane Online", login_art::kTitleFont,
        login_art::kPanelHue, /*centred=*/true);
  Label(frame, kFieldX, kAccountY - 20, "Account Name", login_art::kFont, login_art::kPanelHue);
  Label(frame, kFieldX, kPasswordY - 20, "Password", login_art::kFont, login_art::kPanelHue);
}

void CAcctLoginGump::Confirm() {
  actions_.LogIn(account_->text(), password_->text(), remember_->ticked());
}

}  // namespace kv::gumps
