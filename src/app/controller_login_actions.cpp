/*
 * Performs the login screen's requests through the login controller and writes the chosen
 * character's slot and name to the configuration before handing the request on.
 */
#include "app/controller_login_actions.h"

#include <string>

namespace kv::app {

void ControllerLoginActions::LogIn(std::string_view account, std::string_view password,
                                   bool remember) {
  // The account settings are written only when the controller accepts the login call.
  if (controller_.LogIn(account, password)) controller_.WriteAccountSettings(remember);
}

void ControllerLoginActions::PlayCharacter(std::string_view name, std::string_view password,
                                           int slot) {
  config::Settings& settings = config_.settings();
  settings.defaultChar = slot;
  settings.playerName = std::string(name);
  config_.WriteConfigValue("DefaultChar", std::to_string(slot));
  config_.WriteConfigValue("PlayerName", name);
  controller_.PlayCharacter(name, password, uint32_t(slot));
}

void ControllerLoginActions::CreateCharacter(const net::CharacterCreation& character) {
  config::Settings& settings = config_.settings();
  settings.playerName = character.name;
  config_.WriteConfigValue("PlayerName", character.name);
  controller_.CreateCharacter(character);
}

std::string ControllerLoginActions::ServerName() const {
  // A nonzero standalone state always gets the fixed name, whatever server was selected; otherwise
  // an empty name becomes "Unknown Server".
  if (state_.standalone != 0) return "Standalone Server";
  const std::string& name = controller_.selectedServerName();
  return name.empty() ? std::string("Unknown Server") : name;
}

}  // namespace kv::app
