#pragma once
// The change-password dialog of the character list: the character's old password and the
// new one twice. Okay or Enter hands them on when the two new ones agree, and otherwise
// says so and stays open; Cancel or Escape closes it.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CChgPWGump : public CLoginScreenGump {
 public:
  using Confirmed = std::function<void(std::string_view oldPassword, std::string_view newPassword)>;
  using Refused = std::function<void(std::string_view text)>;

  // `onCancel` runs when the player closes it without a change.
  CChgPWGump(const GumpContext& context, std::string_view characterName, Confirmed onConfirm,
             Refused onRefuse, std::function<void()> onCancel = nullptr);

  std::string_view name() const override { return "ChgPW gump"; }
  std::string_view kind() const override { return "CChgPWGump"; }
  std::string title() const override { return title_; }

  void Confirm() override;
  void Cancel() override;
  // 0 the old password, 1 the new one, 2 its verification.
  CInputControlGump* field(int index) const { return fields_[size_t(index)]; }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  std::string title_;
  Confirmed onConfirm_;
  Refused onRefuse_;
  std::function<void()> onCancel_;
  std::array<CInputControlGump*, 3> fields_{};
};

}  // namespace kv::gumps
