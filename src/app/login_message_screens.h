#pragma once
// The login screens: lines in the journal (what headless runs and tests read), every
// refusal or lost connection also as a message box on screen, and, once the windows
// exist, the screens themselves.
#include <span>
#include <string_view>

#include "app/gump_session.h"
#include "gumps/login_gump_screens.h"
#include "net/login/login_screens.h"
#include "net/login/system_line_screens.h"

namespace kv::app {

class LoginMessageScreens final : public net::login::LoginScreens {
 public:
  explicit LoginMessageScreens(SystemLineSink& lines) : lines_(lines) {}
  // Null until the windows exist (and again once they are gone).
  void SetGumps(GumpSession* gumps, gumps::LoginGumpScreens* screens = nullptr) {
    gumps_ = gumps;
    screens_ = screens;
  }

  void ShowStatus(std::string_view text) override;
  void CloseStatus() override;
  void ShowMessage(std::string_view text) override;
  void ShowConnectionLost() override;
  bool LoginScreenOpen() const override { return lines_.LoginScreenOpen(); }
  void ShowServerList(std::string_view heading,
                      std::span<const net::login::ServerChoice> choices) override;
  void ShowCharacterList(std::span<const net::login::CharacterChoice> characters,
                         std::span<const net::login::StartingCity> cities) override;
  void RefillCharacterList(std::span<const net::login::CharacterChoice> characters) override;
  bool CharacterListOpen() const override;
  void ReturnToStart() override;
  void CloseAll() override;

 private:
  net::login::SystemLineScreens lines_;
  GumpSession* gumps_ = nullptr;
  gumps::LoginGumpScreens* screens_ = nullptr;
};

}  // namespace kv::app
