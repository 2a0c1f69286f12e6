#pragma once
// The network side of the client: the socket layer, the one current connection, the
// dispatcher every handler registers with, and the login sequence that drives them.
#include <cstdint>
#include <functional>
#include <memory>

#include "config/config.h"
#include "common/system_lines.h"
#include "net/connection.h"
#include "net/connection_lost.h"
#include "net/dispatcher.h"
#include "net/login/login_controller.h"
#include "net/login/random_source.h"
#include "net/login/system_line_screens.h"
#include "net/net_state.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace kv::app {

class NetworkSession {
 public:
  struct Hooks {
    std::function<void(std::optional<std::string_view>)> setTitleStatus;
    std::function<void()> redraw;
  };

  NetworkSession(config::Config& config, platform::Network& network, platform::Clock& clock,
                 SystemLineSink& lines, uint32_t randomSeed, Hooks hooks);
  ~NetworkSession();
  NetworkSession(const NetworkSession&) = delete;
  NetworkSession& operator=(const NetworkSession&) = delete;

  // Automatic login, when configured.
  void Start();
  // One main-loop poll: send, receive, dispatch; then the login follows up.
  void Poll();
  void SendKeepAlive();

  bool inWorld() const { return state_.inWorld; }
  bool compressionOn() const { return connection_->compressionOn(); }
  net::Dispatcher& dispatcher() { return dispatcher_; }
  net::CNetConnection& connection() { return *connection_; }
  net::NetState& state() { return state_; }
  net::login::LoginController& login() { return *login_; }

 private:
  net::NetState state_;
  net::Dispatcher dispatcher_;
  net::login::SeededRandom random_;
  net::login::SystemLineScreens screens_;
  std::unique_ptr<net::login::LoginController> login_;
  std::unique_ptr<net::ConnectionLostHandling> connectionLost_;
  std::unique_ptr<net::CNetConnection> connection_;
};

}  // namespace kv::app
