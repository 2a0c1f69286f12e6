#include "socket_server.h"

#include <algorithm>
#include <cstdint>

#include "common/log.h"
#include "platform/system_info.h"

namespace kv::server {
namespace {

// Bounds per pass, so that one busy client cannot starve the others.
constexpr size_t kMaxReadPerPass = 256 * 1024;
constexpr int kMaxAcceptsPerPass = 64;
constexpr uint32_t kBusyWaitMs = 5;
// Descriptors kept free of connections: saving the accounts needs some, and so do the
// sanitizers' memory probes (a pipe), at any moment of a flood.
constexpr size_t kSpareDescriptors = 32;

size_t ConnectionCap() {
  const size_t limit = platform::DescriptorLimit();
  if (limit == 0) return SIZE_MAX;
  return limit > 2 * kSpareDescriptors ? limit - kSpareDescriptors : limit / 2;
}

}  // namespace

SocketServer::SocketServer(platform::Network& network, ServerCore& core, platform::Clock& clock)
    : network_(network), core_(core), clock_(clock), connectionCap_(ConnectionCap()) {}

SocketServer::~SocketServer() { CloseAll(); }

bool SocketServer::Listen(uint32_t address, uint16_t loginPort, uint16_t gamePort,
                          std::string* error) {
  loginListener_ = network_.Listen(address, loginPort, error);
  if (!loginListener_) return false;
  gameListener_ = network_.Listen(address, gamePort, error);
  if (!gameListener_) {
    loginListener_.reset();
    return false;
  }
  return true;
}

uint16_t SocketServer::loginPort() const { return loginListener_ ? loginListener_->Port() : 0; }
uint16_t SocketServer::gamePort() const { return gameListener_ ? gameListener_->Port() : 0; }

// Out of descriptors, a listener stays readable: polling it would spin. A connection
// that has not logged in gives way to the one waiting (idle floods cannot lock out a
// real client); with none to give up, accepting pauses.
void SocketServer::Accept(platform::TcpListener& listener, Port port) {
  for (int i = 0; i < kMaxAcceptsPerPass && !acceptPaused_; ++i) {
    std::unique_ptr<platform::TcpSocket> socket = listener.Accept();
    if (!socket && listener.OutOfDescriptors()) {
      if (EvictOldestAwaitingLogin()) continue;
      log::Write(log::Category::Net, "no descriptor free: accepting paused");
      acceptPaused_ = true;
      acceptPausedSince_ = clock_.TickCount();
      return;
    }
    if (!socket) return;
    socket->SetBlocking(false);
    Connection c;
    c.session = core_.Open(port);
    c.socket = std::move(socket);
    connections_.push_back(std::move(c));
    // Past the cap the oldest connection still waiting to log in gives way, so the
    // spare descriptors stay free; with none to give up, accepting pauses.
    if (LiveConnections() > connectionCap_ && !EvictOldestAwaitingLogin()) {
      log::Write(log::Category::Net, "connection limit reached: accepting paused");
      acceptPaused_ = true;
      acceptPausedSince_ = clock_.TickCount();
      return;
    }
  }
}

size_t SocketServer::LiveConnections() const {
  return size_t(std::count_if(connections_.begin(), connections_.end(),
                              [](const Connection& c) { return !c.gone; }));
}

bool SocketServer::EvictOldestAwaitingLogin() {
  // Connections are kept in the order they came.
  for (Connection& c : connections_) {
    if (c.gone || !core_.AwaitingLogin(c.session)) continue;
    log::Write(log::Category::Net, "session %u closed to free a descriptor", c.session);
    c.socket->Close();
    c.gone = true;
    return true;
  }
  return false;
}

bool SocketServer::AcceptWanted(uint32_t now) {
  if (acceptPaused_ && now - acceptPausedSince_ >= kAcceptRetryMs) acceptPaused_ = false;
  return !acceptPaused_;
}

void SocketServer::Read(Connection& c) {
  size_t total = 0;
  while (!c.gone && total < kMaxReadPerPass && !core_.ShouldClose(c.session)) {
    const long got = c.socket->Receive(readBuffer_);
    if (got == 0) return;
    if (got < 0) {
      c.gone = true;
      return;
    }
    total += size_t(got);
    core_.Receive(c.session, Bytes(readBuffer_.data(), size_t(got)));
  }
}

void SocketServer::Write(Connection& c) {
  while (!c.gone) {
    Bytes pending = core_.PendingOutput(c.session);
    if (pending.empty()) return;
    const long sent = c.socket->Send(pending);
    if (sent == 0) return;
    if (sent < 0) {
      c.gone = true;
      return;
    }
    core_.ConsumeOutput(c.session, size_t(sent));
  }
}

bool SocketServer::Finished(Connection& c, uint32_t now) {
  if (c.gone || core_.ShouldDrop(c.session)) return true;
  if (!core_.ShouldClose(c.session)) return false;
  if (!c.closeStarted) {
    c.closeStarted = true;
    c.closeSince = now;
  }
  return core_.PendingOutput(c.session).empty() || now - c.closeSince > kCloseGraceMs;
}

void SocketServer::RunOnce(uint32_t maxWaitMs) {
  std::vector<platform::TcpSocket*> sockets;
  bool writing = false;
  for (Connection& c : connections_) {
    sockets.push_back(c.socket.get());
    writing = writing || !core_.PendingOutput(c.session).empty();
  }
  std::vector<platform::TcpListener*> listeners;
  const bool accepting = AcceptWanted(clock_.TickCount());
  if (loginListener_ && accepting) listeners.push_back(loginListener_.get());
  if (gameListener_ && accepting) listeners.push_back(gameListener_.get());
  platform::WaitReadable(sockets, listeners,
                         writing ? std::min(maxWaitMs, kBusyWaitMs) : maxWaitMs);

  if (loginListener_ && accepting) Accept(*loginListener_, Port::Login);
  if (gameListener_ && accepting) Accept(*gameListener_, Port::Game);
  for (Connection& c : connections_) Read(c);
  core_.Tick();
  for (Connection& c : connections_) Write(c);

  const uint32_t now = clock_.TickCount();
  const size_t closed = std::erase_if(connections_, [&](Connection& c) {
    if (!Finished(c, now)) return false;
    c.socket->Close();
    core_.Close(c.session);
    return true;
  });
  // A descriptor is free again.
  if (closed > 0) acceptPaused_ = false;
}

void SocketServer::CloseAll() {
  for (Connection& c : connections_) {
    Write(c);
    c.socket->Close();
    core_.Close(c.session);
  }
  connections_.clear();
}

}  // namespace kv::server
