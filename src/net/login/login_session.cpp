/*
 * Builds the login session's parts around one NetState and drives them once per main-loop pass.
 * The connection is polled first and the controller updated after it.
 */
#include "net/login/login_session.h"

#include <utility>

namespace kv::net::login {

// Members are built in their declared order: state_, dispatcher_, defaultRandom_, controller_,
// connectionLost_, connection_. Each part therefore receives references to parts that already
// exist. The clock-seeded generator is used only when no RandomSource is supplied.
LoginSession::LoginSession(LoginSessionServices s)
    : defaultRandom_(s.clock.TickCount()),
      controller_(LoginDependencies{s.config, state_, s.network, s.clock,
                                    s.random ? *s.random : defaultRandom_, s.screens,
                                    std::move(s.events), std::move(s.systemInfo)}),
      connectionLost_(state_, controller_, s.clock),
      connection_(NetContext{s.network, state_, dispatcher_, connectionLost_}) {
  controller_.Attach(connection_);
  controller_.RegisterHandlers(dispatcher_);
}

// Whatever the connection does in a pass happens before the controller's Update in that same pass.
void LoginSession::Poll() {
  connection_.Poll();
  controller_.Update();
}

}  // namespace kv::net::login
