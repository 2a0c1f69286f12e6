#pragma once
// A question with two answers; the answer goes to the callback and the window closes.
#include <functional>
#include <string>

#include "gumps/button_gump.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CYesNoGump final : public CGump {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 110;

  // Centred on a screen of that size.
  CYesNoGump(const GumpContext& context, std::string question, std::function<void(bool)> onAnswer,
             int screenWidth, int screenHeight);

  std::string_view name() const override { return "YesNo gump"; }
  std::string_view kind() const override { return "CYesNoGump"; }
  std::string title() const override { return question_; }
  bool ClosesWithAll() const override { return false; }
  void OnLeftDown(int x, int y) override { BeginDrag(x, y); }
  void OnLeftUp(int, int) override { EndDrag(); }

  CButtonGump* yesButton() const { return yes_; }
  CButtonGump* noButton() const { return no_; }

 private:
  CButtonGump* AddAnswer(const GumpContext& context, int x, bool answer);

  std::string question_;
  std::function<void(bool)> onAnswer_;
  CButtonGump* yes_ = nullptr;
  CButtonGump* no_ = nullptr;
};

}  // namespace kv::gumps
