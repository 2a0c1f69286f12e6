#pragma once
// The network side of the client in one object, built in the order its parts need one
// another: the state that outlives connections, the dispatcher, the login controller,
// the lost-connection handling and the one current connection.
#include <memory>

#include "config/config.h"
#include "net/connection.h"
#include "net/connection_lost.h"
#include "net/dispatcher.h"
#include "net/login/login_controller.h"
#include "net/login/login_screens.h"
#include "net/login/random_source.h"
#include "net/net_state.h"

namespace kv::net::login {

struct LoginSessionServices {
  config::Config& config;
  platform::Network& network;
  platform::Clock& clock;
  LoginScreens& screens;
  LoginEvents events;
  std::function<platform::SystemInfo()> systemInfo = platform::QuerySystemInfo;
  // nullptr: a generator seeded from the clock.
  RandomSource* random = nullptr;
};

class LoginSession {
 public:
  explicit LoginSession(LoginSessionServices services);
  LoginSession(const LoginSession&) = delete;
  LoginSession& operator=(const LoginSession&) = delete;

  // Automatic login at start-up (see LoginController::Start).
  bool Start() { return controller_.Start(); }
  // Once per main-loop pass.
  void Poll();

  NetState& state() { return state_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  CNetConnection& connection() { return connection_; }
  LoginController& controller() { return controller_; }

 private:
  NetState state_;
  Dispatcher dispatcher_;
  SeededRandom defaultRandom_;
  LoginController controller_;
  ConnectionLostHandling connectionLost_;
  CNetConnection connection_;
};

}  // namespace kv::net::login
