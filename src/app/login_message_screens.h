#pragma once
// The login screens until their windows exist: lines in the journal, and every refusal
// or lost connection also as a message box on screen.
#include <span>
#include <string_view>

#include "app/gump_session.h"
#include "net/login/login_screens.h"
#include "net/login/system_line_screens.h"

namespace kv::app {

class LoginMessageScreens final : public net::login::LoginScreens {
 public:
  explicit LoginMessageScreens(SystemLineSink& lines) : lines_(lines) {}
  // Null until the windows exist (and again once they are gone).
  void SetGumps(GumpSession* gumps) { gumps_ = gumps; }

  void ShowStatus(std::string_view text) override { lines_.ShowStatus(text); }
  void CloseStatus() override { lines_.CloseStatus(); }
  void ShowMessage(std::string_view text) override;
  void ShowConnectionLost() override;
  bool LoginScreenOpen() const override { return lines_.LoginScreenOpen(); }
  void ShowServerList(std::string_view heading,
                      std::span<const net::login::ServerChoice> choices) override {
    lines_.ShowServerList(heading, choices);
  }
  void ShowCharacterList(std::span<const net::login::CharacterChoice> characters,
                         std::span<const net::login::StartingCity> cities) override {
    lines_.ShowCharacterList(characters, cities);
  }
  void RefillCharacterList(std::span<const net::login::CharacterChoice> characters) override {
    lines_.RefillCharacterList(characters);
  }
  bool CharacterListOpen() const override { return lines_.CharacterListOpen(); }
  void ReturnToStart() override { lines_.ReturnToStart(); }
  void CloseAll() override { lines_.CloseAll(); }

 private:
  net::login::SystemLineScreens lines_;
  GumpSession* gumps_ = nullptr;
};

}  // namespace kv::app
