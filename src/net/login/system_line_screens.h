#pragma once
// The login screens as journal lines, for the headless client and until the real
// screens exist.
#include "common/system_lines.h"
#include "net/login/login_screens.h"

namespace kv::net::login {

class SystemLineScreens final : public LoginScreens {
 public:
  explicit SystemLineScreens(SystemLineSink& lines) : lines_(lines) {}

  void ShowStatus(std::string_view text) override;
  void CloseStatus() override {}
  void ShowMessage(std::string_view text) override;
  void ShowConnectionLost() override;
  bool LoginScreenOpen() const override { return !inWorld_; }
  void ShowServerList(std::string_view heading, std::span<const ServerChoice> choices) override;
  void ShowCharacterList(std::span<const CharacterChoice> characters,
                         std::span<const StartingCity> cities) override;
  void RefillCharacterList(std::span<const CharacterChoice> characters) override;
  bool CharacterListOpen() const override { return characterListOpen_; }
  // "Connection lost" was shown and nothing has been shown since.
  bool connectionLostShowing() const { return connectionLostShowing_; }
  void ReturnToStart() override;
  void CloseAll() override;

 private:
  void PrintCharacters(std::span<const CharacterChoice> characters);

  SystemLineSink& lines_;
  bool characterListOpen_ = false;
  bool connectionLostShowing_ = false;
  bool inWorld_ = false;
};

}  // namespace kv::net::login
