/*
 * Assembles the login controller, lost-connection handling, connection, outbox and keep-alive
 * around one NetState. It polls the connection and updates the controller each pass, and drives
 * the keep-alive from the wall clock.
 */
#include "net/login/network_session.h"

#include <utility>

namespace kv::net::login {

// Members are built in their declared order, so each part receives references to parts already
// built. The outbox is seated on the connection only after keepAlive_ has been given the outbox.
// The keep-alive starts from the current wall second.
NetworkSession::NetworkSession(NetworkServices s)
    : defaultRandom_(s.clock.TickCount()),
      controller_(LoginDependencies{std::move(s.settings), s.writer, state_, s.network, s.clock,
                                    s.random ? *s.random : defaultRandom_, s.screens, s.events,
                                    std::move(s.systemInfo)}),
      connectionLost_(state_, controller_, s.clock),
      connection_(NetContext{s.network, s.clock, state_, dispatcher_, connectionLost_, &controller_,
                             s.receiveObserver}),
      keepAlive_(outbox_, s.clock.WallSeconds()) {
  outbox_.Seat(&connection_);
  controller_.Attach(connection_);
  controller_.RegisterHandlers(dispatcher_);
}

void NetworkSession::Poll() {
  connection_.Poll();
  controller_.Update();
}

// The keep-alive counts as active once the world has been entered or compression is on;
// compression is switched on when the game login is sent.
void NetworkSession::UpdateKeepAlive(uint32_t wallSecond) {
  keepAlive_.Update(wallSecond, state_.worldEntered || connection_.compressionOn());
}

}  // namespace kv::net::login
