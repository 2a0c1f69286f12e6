/*
 * Adapts the login screens' interface to the login controller. Slot numbers are passed on as
 * unsigned values. The net state is read only for the server name, and the configuration is
 * written when a character is played or created. Quitting is left to a callback given at
 * construction.
 */
#pragma once
// What the login screens ask, done by the login controller; the character played is
// kept in the configuration (`DefaultChar`, `PlayerName`).
#include <functional>

#include "config/config.h"
#include "gumps/login_actions.h"
#include "net/login/login_controller.h"
#include "net/net_state.h"

namespace kv::app {

class ControllerLoginActions final : public gumps::LoginActions {
 public:
  ControllerLoginActions(net::login::LoginController& controller, const net::NetState& state,
                         config::Config& config, std::function<void()> quit)
      : controller_(controller), state_(state), config_(config), quit_(std::move(quit)) {}

  void LogIn(std::string_view account, std::string_view password, bool remember) override;
  // `entry` is the position in the controller's server list.
  void ChooseServer(size_t entry) override { controller_.ChooseServer(entry); }
  void PlayCharacter(std::string_view name, std::string_view password, int slot) override;
  void DeleteCharacter(std::string_view password, int slot) override {
    controller_.DeleteCharacter(password, uint32_t(slot));
  }
  void ChangePassword(std::string_view oldPassword, std::string_view newPassword,
                      int slot) override {
    controller_.ChangePassword(oldPassword, newPassword, uint32_t(slot));
  }
  // Returns the controller to its first step.
  void GoBack() override { controller_.ReturnToStart(); }
  void CreateCharacter(const net::CharacterCreation& character) override;
  // quit_ is called without a check, so the callback passed in must not be empty.
  void Quit() override { quit_(); }
  std::string ServerName() const override;

 private:
  net::login::LoginController& controller_;
  const net::NetState& state_;
  config::Config& config_;
  std::function<void()> quit_;
};

}  // namespace kv::app
