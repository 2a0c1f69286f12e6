#pragma once
// The first screen: the title picture over the whole game area, with the way to the
// account screen and the way out. It stays under the other login screens.
#include <functional>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CMainMenuGump : public CLoginScreenGump {
 public:
  CMainMenuGump(const GumpContext& context, int width, int height, std::function<void()> onLogIn,
                std::function<void()> onQuit);

  std::string_view name() const override { return "MainMenu gump"; }
  std::string_view kind() const override { return "CMainMenuGump"; }
  std::string title() const override { return "Kelvane Online"; }
  bool IsTransparent() const override { return false; }

  void Confirm() override { onLogIn_(); }
  void Cancel() override {}

 private:
  std::function<void()> onLogIn_;
};

}  // namespace kv::gumps
