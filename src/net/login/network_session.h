#pragma once
// The network side of the client in one object, built in the order its parts need one
// another: the state that outlives connections, the dispatcher every handler registers
// with, the login controller, the lost-connection handling, the one current connection,
// the outbox requests go through and the keep-alive. The client, the tests and the
// fuzzers all build this one.
#include <cstdint>
#include <functional>

#include "net/connection.h"
#include "net/connection_lost.h"
#include "net/dispatcher.h"
#include "net/keep_alive.h"
#include "net/login/login_controller.h"
#include "net/login/login_events.h"
#include "net/login/login_screens.h"
#include "net/login/login_settings.h"
#include "net/login/random_source.h"
#include "net/net_state.h"
#include "net/outbox.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "platform/system_info.h"

namespace kv::net::login {

// What the session works with; all of it outlives the session.
struct NetworkServices {
  platform::Network& network;
  platform::Clock& clock;
  LoginScreens& screens;
  LoginEvents& events;
  LoginSettings settings;
  LoginSettingsWriter& writer;
  std::function<platform::SystemInfo()> systemInfo = platform::QuerySystemInfo;
  // nullptr: a generator seeded from the clock.
  RandomSource* random = nullptr;
  // Told of every connection and message received (a recording); may be null.
  ReceiveObserver* receiveObserver = nullptr;
};

class NetworkSession {
 public:
  explicit NetworkSession(NetworkServices services);
  NetworkSession(const NetworkSession&) = delete;
  NetworkSession& operator=(const NetworkSession&) = delete;

  // Automatic login at start-up (see LoginController::Start).
  bool Start() { return controller_.Start(); }
  // Once per main-loop pass: send, receive, dispatch; then the login follows up.
  void Poll();
  // The tick's keep-alive step, at the wall-clock second sampled by the tick.
  void UpdateKeepAlive(uint32_t wallSecond);

  bool InWorld() const { return state_.worldEntered; }
  NetState& state() { return state_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  CNetConnection& connection() { return connection_; }
  Outbox& outbox() { return outbox_; }
  LoginController& controller() { return controller_; }

 private:
  NetState state_;
  Dispatcher dispatcher_;
  SeededRandom defaultRandom_;
  LoginController controller_;
  ConnectionLostHandling connectionLost_;
  CNetConnection connection_;
  Outbox outbox_;
  KeepAlive keepAlive_;
};

}  // namespace kv::net::login
