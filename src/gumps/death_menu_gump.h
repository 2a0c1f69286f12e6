#pragma once
// Shown when the player dies: play on as a ghost, or be resurrected with penalties.
// The choice goes to the callback; the menu stays until the server's answer closes it.
#include <functional>
#include <string_view>

#include "gumps/button_gump.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CDeathMenuGump : public CGump {
 public:
  static constexpr int kChoiceGhost = 1;
  static constexpr int kChoiceResurrect = 2;
  static constexpr int kBackgroundArt = 0x13EC;
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 100;

  CDeathMenuGump(const GumpContext& context, std::function<void(int choice)> onChoice);

  std::string_view name() const override { return "DeathMenu gump"; }
  std::string_view kind() const override { return "CDeathMenuGump"; }
  std::string title() const override { return "Play As Ghost"; }
  bool IsDeathMenu() const override { return true; }
  bool ClosesWithAll() const override { return false; }

  CButtonGump* ghostButton() const { return ghost_; }
  CButtonGump* resurrectButton() const { return resurrect_; }

 private:
  CButtonGump* AddChoice(const GumpContext& context, int y, int choice);

  std::function<void(int)> onChoice_;
  CButtonGump* ghost_ = nullptr;
  CButtonGump* resurrect_ = nullptr;
};

}  // namespace kv::gumps
