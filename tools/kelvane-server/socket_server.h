#pragma once
// The server's sockets: one listener for the login port and one for the game port,
// every client connection non-blocking, one poll-driven pass at a time on one thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/socket.h"
#include "server_core.h"

namespace kv::server {

class SocketServer {
 public:
  SocketServer(platform::Network& network, ServerCore& core, platform::Clock& clock);
  ~SocketServer();

  // Port 0 picks a free port; the chosen ones are then in loginPort() and gamePort().
  bool Listen(uint32_t address, uint16_t loginPort, uint16_t gamePort, std::string* error);
  uint16_t loginPort() const;
  uint16_t gamePort() const;

  // Waits at most `maxWaitMs` for input, then accepts, reads, ticks, writes and closes.
  void RunOnce(uint32_t maxWaitMs);
  // Closes every connection; characters in the world leave it.
  void CloseAll();
  size_t connectionCount() const { return connections_.size(); }

  // How long a connection that is to be closed may take to send its last messages.
  static constexpr uint32_t kCloseGraceMs = 5000;
  // With no descriptor free and no connection to give up, accepting waits for a
  // connection to close, or this long.
  static constexpr uint32_t kAcceptRetryMs = 1000;
  bool acceptPaused() const { return acceptPaused_; }

 private:
  struct Connection {
    std::unique_ptr<platform::TcpSocket> socket;
    SessionId session = 0;
    bool gone = false;
    bool closeStarted = false;
    uint32_t closeSince = 0;
  };

  void Accept(platform::TcpListener& listener, Port port);
  // Closes the connection that has waited longest for its login; false when none does.
  bool EvictOldestAwaitingLogin();
  bool AcceptWanted(uint32_t now);
  void Read(Connection& c);
  void Write(Connection& c);
  bool Finished(Connection& c, uint32_t now);

  platform::Network& network_;
  ServerCore& core_;
  platform::Clock& clock_;
  std::unique_ptr<platform::TcpListener> loginListener_;
  std::unique_ptr<platform::TcpListener> gameListener_;
  size_t LiveConnections() const;

  std::vector<Connection> connections_;
  // Connections beyond this leave too few descriptors free (see kSpareDescriptors).
  size_t connectionCap_;
  std::array<uint8_t, 16384> readBuffer_{};
  bool acceptPaused_ = false;
  uint32_t acceptPausedSince_ = 0;
};

}  // namespace kv::server
