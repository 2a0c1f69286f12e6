#include "gumps/main_menu_gump.h"

#include <utility>

#include "gumps/login_art.h"

namespace kv::gumps {

CMainMenuGump::CMainMenuGump(const GumpContext& context, int w, int h,
                             std::function<void()> onLogIn, std::function<void()> onQuit)
    : CLoginScreenGump(context, 0, 0, w, h), onLogIn_(std::move(onLogIn)) {
  SetBackground(login_art::kBackground);
  Redraw();
  // Below the other screens, which open over the middle of the picture.
  AddTextButton(w / 2 - 120, h - 44, "Log In", [this] { onLogIn_(); });
  AddTextButton(w / 2 + 10, h - 44, "Quit", std::move(onQuit));
}

}  // namespace kv::gumps
