#pragma once
// The question asked before a character is played or deleted ("Play as %s?",
// "Permanently delete %s?") with the character's password. Okay or Enter hands the
// password on; Cancel or Escape closes it.
#include <functional>
#include <string>
#include <string_view>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CCharPromptGump : public CLoginScreenGump {
 public:
  enum class Kind { Play, Delete };

  CCharPromptGump(const GumpContext& context, Kind kind, std::string_view characterName,
                  std::string_view password, std::function<void(std::string_view)> onConfirm);

  std::string_view name() const override {
    return kind_ == Kind::Play ? "PlayChar gump" : "DeleteChar gump";
  }
  std::string_view kind() const override {
    return kind_ == Kind::Play ? "CPlayCharGump" : "CDeleteCharGump";
  }
  std::string title() const override { return question_; }

  void Confirm() override;
  void Cancel() override { Close(); }
  CInputControlGump* passwordField() const { return password_; }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  Kind kind_;
  std::string question_;
  std::function<void(std::string_view)> onConfirm_;
  CInputControlGump* password_ = nullptr;
};

}  // namespace kv::gumps
