#pragma once
// The account screen: account name and password fields and the remember box.
// Confirming hands all three to the login sequence.
#include <functional>
#include <string>
#include <string_view>

#include "gumps/login_actions.h"
#include "gumps/login_screen_gump.h"
#include "gumps/toggle_control_gump.h"

namespace kv::gumps {

struct AccountDefaults {
  std::string account;
  std::string password;
  bool remember = false;
};

class CAcctLoginGump : public CLoginScreenGump {
 public:
  // Longest account name and password the login message carries.
  static constexpr int kMaxLength = 29;

  CAcctLoginGump(const GumpContext& context, LoginActions& actions, const AccountDefaults& defaults,
                 std::function<void()> onBack);

  std::string_view name() const override { return "AcctLogin gump"; }
  std::string_view kind() const override { return "CAcctLoginGump"; }
  std::string title() const override { return "Account Login"; }

  void Confirm() override;
  void Cancel() override { onBack_(); }

  CInputControlGump* accountField() const { return account_; }
  CInputControlGump* passwordField() const { return password_; }
  CToggleControlGump* rememberBox() const { return remember_; }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  LoginActions& actions_;
  std::function<void()> onBack_;
  CInputControlGump* account_ = nullptr;
  CInputControlGump* password_ = nullptr;
  CToggleControlGump* remember_ = nullptr;
};

}  // namespace kv::gumps
