#include "app/login_message_screens.h"

#include "net/connection_lost.h"

namespace kv::app {

void LoginMessageScreens::ShowStatus(std::string_view text) {
  lines_.ShowStatus(text);
  if (screens_) screens_->ShowStatus(text);
}

void LoginMessageScreens::CloseStatus() {
  lines_.CloseStatus();
  if (screens_) screens_->CloseStatus();
}

void LoginMessageScreens::ShowMessage(std::string_view text) {
  lines_.ShowMessage(text);
  if (screens_) screens_->BeforeMessage();
  if (gumps_) gumps_->ShowMessage(text);
}

// Once shown, "Connection lost" is not shown again, even after its box was closed, until
// something else has been shown (a new attempt's status or message). Before the world
// the player goes back to the account screen to try again.
void LoginMessageScreens::ShowConnectionLost() {
  if (lines_.connectionLostShowing()) return;
  lines_.ShowConnectionLost();
  if (screens_ && lines_.LoginScreenOpen()) screens_->ReturnToStart();
  if (gumps_) gumps_->ShowMessage(net::kConnectionLostText);
}

void LoginMessageScreens::ShowServerList(std::string_view heading,
                                         std::span<const net::login::ServerChoice> choices) {
  lines_.ShowServerList(heading, choices);
  if (screens_) screens_->ShowServerList(heading, choices);
}

void LoginMessageScreens::ShowCharacterList(std::span<const net::login::CharacterChoice> characters,
                                            std::span<const net::login::StartingCity> cities) {
  lines_.ShowCharacterList(characters, cities);
  if (screens_) screens_->ShowCharacterList(characters, cities);
}

void LoginMessageScreens::RefillCharacterList(
    std::span<const net::login::CharacterChoice> characters) {
  lines_.RefillCharacterList(characters);
  if (screens_) screens_->RefillCharacterList(characters);
}

bool LoginMessageScreens::CharacterListOpen() const {
  if (screens_ && !screens_->automatic()) return screens_->CharacterListOpen();
  return lines_.CharacterListOpen();
}

void LoginMessageScreens::ReturnToStart() {
  lines_.ReturnToStart();
  if (screens_) screens_->ReturnToStart();
}

void LoginMessageScreens::CloseAll() {
  lines_.CloseAll();
  if (screens_) screens_->CloseAll();
}

}  // namespace kv::app
