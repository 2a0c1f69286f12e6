/*
 * Builds the client's network side in dependency order: the login controller over the shared
 * state, randomness and system-line screens, then the connection-lost handling over the
 * controller, then the connection over the socket layer, dispatcher and that handling. Each poll
 * lets the connection move data before the login follows up. The destructor tears the three owned
 * parts down in reverse.
 */
#include "app/network_session.h"

#include <array>

#include "net/world_messages.h"

namespace kv::app {

NetworkSession::NetworkSession(config::Config& config, platform::Network& network,
                               platform::Clock& clock, SystemLineSink& lines,
                               uint32_t randomSeed, Hooks hooks)
    : random_(randomSeed), screens_(lines) {
  // `state_`, `random_` and `screens_` are declared before the owned pointers, so they are already
  // constructed when their references are taken here.
  net::login::LoginDependencies deps{config, state_, network, clock, random_, screens_,
                                     {std::move(hooks.setTitleStatus), std::move(hooks.redraw)}};
  login_ = std::make_unique<net::login::LoginController>(std::move(deps));
  connectionLost_ = std::make_unique<net::ConnectionLostHandling>(state_, *login_, clock);
  // The connection reports to `*connectionLost_`, so it can only be made after that handling
  // exists.
  connection_ = std::make_unique<net::CNetConnection>(
      net::NetContext{network, state_, dispatcher_, *connectionLost_});
  // The controller is attached to the connection before its handlers join the dispatcher.
  login_->Attach(*connection_);
  login_->RegisterHandlers(dispatcher_);
}

// The controller unregisters its handlers, so it goes before the dispatcher; the
// connection goes before the handling it reports to.
NetworkSession::~NetworkSession() {
  connection_.reset();
  connectionLost_.reset();
  login_.reset();
}

void NetworkSession::Start() { login_->Start(); }

void NetworkSession::Poll() {
  // The connection is polled first, so the login's Update sees whatever was dispatched during this
  // same poll.
  connection_->Poll();
  login_->Update();
}

void NetworkSession::SendKeepAlive() {
  // The zeroed 8-byte buffer is handed to the keep-alive builder, and the message it returns is
  // sent.
  std::array<uint8_t, 8> buffer{};
  connection_->SendServerMessage(net::BuildKeepAlive(buffer, 0));
}

}  // namespace kv::app
