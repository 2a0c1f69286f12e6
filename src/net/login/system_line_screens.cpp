/*
 * Shows each login screen as system lines printed through the sink. Three flags answer the
 * LoginScreens queries: whether the character list is open, whether the login screens are still
 * up, and whether "connection lost" is the last thing shown.
 */
#include "net/login/system_line_screens.h"

#include <string>

#include "net/connection_lost.h"

namespace kv::net::login {

void SystemLineScreens::ShowStatus(std::string_view text) {
  // Clearing the flag lets a later loss print its line again.
  connectionLostShowing_ = false;
  lines_.PrintSystemMessage(text);
}

void SystemLineScreens::ShowMessage(std::string_view text) {
  connectionLostShowing_ = false;
  lines_.PrintSystemMessage(text);
}

void SystemLineScreens::ShowConnectionLost() {
  // Repeated calls print a single line until a status or message is shown.
  if (connectionLostShowing_) return;
  connectionLostShowing_ = true;
  lines_.PrintSystemMessage(kConnectionLostText);
}

void SystemLineScreens::ShowServerList(std::string_view heading,
                                       std::span<const ServerChoice> choices) {
  characterListOpen_ = false;
  lines_.PrintSystemMessage(heading);
  for (const ServerChoice& choice : choices) {
    lines_.PrintSystemMessage(std::to_string(choice.number) + " " + choice.text);
  }
}

void SystemLineScreens::PrintCharacters(std::span<const CharacterChoice> characters) {
  for (const CharacterChoice& character : characters) {
    // Slots count from 0, so slot 0 prints as "1. " followed by the name.
    lines_.PrintSystemMessage(std::to_string(character.slot + 1) + ". " +
                              std::string(character.name));
  }
}

void SystemLineScreens::ShowCharacterList(std::span<const CharacterChoice> characters,
                                          std::span<const StartingCity> /*cities*/) {
  characterListOpen_ = true;
  PrintCharacters(characters);
}

void SystemLineScreens::RefillCharacterList(std::span<const CharacterChoice> characters) {
  PrintCharacters(characters);
}

void SystemLineScreens::ReturnToStart() { characterListOpen_ = false; }

void SystemLineScreens::CloseAll() {
  characterListOpen_ = false;
  // No member sets this back, so LoginScreenOpen stays false once the world is entered.
  inWorld_ = true;
}

}  // namespace kv::net::login
