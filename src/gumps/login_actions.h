#pragma once
// What the login screens ask of the login sequence: the application binds it to the
// login controller and the configuration; tests record the calls.
#include <cstddef>
#include <string>
#include <string_view>

#include "net/requests/login_requests.h"

namespace kv::gumps {

class LoginActions {
 public:
  virtual ~LoginActions() = default;
  // Connects and sends the account; the account settings are written as the remember
  // box says.
  virtual void LogIn(std::string_view account, std::string_view password, bool remember) = 0;
  // `entry` is the choice's position in the received server list.
  virtual void ChooseServer(size_t entry) = 0;
  virtual void PlayCharacter(std::string_view name, std::string_view password, int slot) = 0;
  virtual void DeleteCharacter(std::string_view password, int slot) = 0;
  virtual void ChangePassword(std::string_view oldPassword, std::string_view newPassword,
                              int slot) = 0;
  // Back from the server or character list: the connection goes, the account screen comes.
  virtual void GoBack() = 0;
  virtual void CreateCharacter(const net::CharacterCreation& character) = 0;
  virtual void Quit() = 0;
  // The name the city screen shows: the server chosen, "Standalone Server" or
  // "Unknown Server".
  virtual std::string ServerName() const = 0;
};

}  // namespace kv::gumps
