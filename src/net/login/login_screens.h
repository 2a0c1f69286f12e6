#pragma once
// What the login sequence shows: the status window, message gumps, the server list and
// the character list. The login screens implement it; until they exist the lines go to
// the journal (SystemLineScreens).
#include <cstddef>
#include <span>
#include <string_view>

#include "net/login/character_list.h"
#include "net/login/server_list.h"

namespace kv::net::login {

// One filled slot of the character list.
struct CharacterChoice {
  size_t slot = 0;
  std::string_view name;
  std::string_view password;
};

class LoginScreens {
 public:
  virtual ~LoginScreens() = default;
  // The status window of the login phase; a new status replaces the old one.
  virtual void ShowStatus(std::string_view text) = 0;
  virtual void CloseStatus() = 0;
  // A message gump for a refusal or failure.
  virtual void ShowMessage(std::string_view text) = 0;
  // "Connection lost", unless it is already showing.
  virtual void ShowConnectionLost() = 0;
  virtual bool LoginScreenOpen() const = 0;

  // Replaces any server list and closes the character screen.
  virtual void ShowServerList(std::string_view heading, std::span<const ServerChoice> choices) = 0;
  // Replaces any character screen.
  virtual void ShowCharacterList(std::span<const CharacterChoice> characters,
                                 std::span<const StartingCity> cities) = 0;
  // Clears every slot of the open character screen and fills it anew.
  virtual void RefillCharacterList(std::span<const CharacterChoice> characters) = 0;
  virtual bool CharacterListOpen() const = 0;
  // Back to the first login screen.
  virtual void ReturnToStart() = 0;
  // The world has been entered: every login screen closes.
  virtual void CloseAll() = 0;
};

}  // namespace kv::net::login
