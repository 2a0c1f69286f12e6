#pragma once
// The first creation screen: name, character password, sex and looks (skin, hair style
// and colour, facial hair style and colour). Next checks the name; the choices go into
// the draft that the later screens complete.
#include <functional>
#include <string>
#include <string_view>

#include "gumps/login_screen_gump.h"
#include "net/requests/login_requests.h"

namespace kv::gumps {

class CCharCreationGump : public CLoginScreenGump {
 public:
  static constexpr int kSkinTones = 57;
  static constexpr int kFirstSkinHue = 1002;
  static constexpr int kHairColours = 48;
  static constexpr int kFirstHairHue = 1102;

  // `onNext` gets the draft once the name passes; `refuse` shows a refusal.
  CCharCreationGump(const GumpContext& context, net::CharacterCreation& draft,
                    std::function<void()> onNext, std::function<void()> onBack,
                    std::function<void(std::string_view)> refuse);

  std::string_view name() const override { return "CharCreation gump"; }
  std::string_view kind() const override { return "CCharCreationGump"; }
  std::string title() const override { return "Create a character"; }
  bool IsCharCreation() const override { return true; }

  void Confirm() override;
  void Cancel() override { onBack_(); }
  CInputControlGump* nameField() const { return name_; }
  // Steps the row's choice (0 sex, 1 skin, 2 hair, 3 hair colour, 4 facial hair,
  // 5 its colour) by `step`.
  void Step(int row, int step);

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  std::string RowValue(int row) const;

  net::CharacterCreation& draft_;
  std::function<void()> onNext_;
  std::function<void()> onBack_;
  std::function<void(std::string_view)> refuse_;
  CInputControlGump* name_ = nullptr;
  CInputControlGump* password_ = nullptr;
  int skin_ = 0;
  int hairColour_ = 0;
  int beardColour_ = 0;
};

}  // namespace kv::gumps
