#pragma once
// IPv4 sockets: a non-blocking TCP stream with select-style polling, UDP datagrams,
// name lookup. Addresses are IPv4 in host byte order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kv::platform {

struct PollResult {
  bool error = false;  // select itself failed
  bool readable = false;
  bool writable = false;
  bool exception = false;
};

// Result of a send or receive: bytes moved, 0 when the call would block,
// kClosed when the peer closed the stream, kFailed on an error.
inline constexpr long kClosed = -2;
inline constexpr long kFailed = -1;

// Where a connect started by Network::StartConnect stands.
enum class ConnectProgress { Pending, Connected, Failed };

class TcpSocket {
 public:
  virtual ~TcpSocket() = default;
  virtual bool Valid() const = 0;
  virtual void Close() = 0;
  virtual void SetBlocking(bool blocking) = 0;
  // Polls with a zero time-out; `wantWrite` adds the socket to the write set.
  virtual PollResult Poll(bool wantWrite) = 0;
  virtual long Send(std::span<const uint8_t> bytes) = 0;
  virtual long Receive(std::span<uint8_t> into) = 0;
  // Blocks until all bytes are sent; false on an error.
  virtual bool SendAll(std::span<const uint8_t> bytes) = 0;
  virtual uint32_t PeerAddress() const = 0;
  // Pending while a connect from StartConnect is under way, then Connected, or Failed with
  // the reason in `error` (the socket is then of no use). Without a zero time-out: it
  // never waits. Sockets from Connect or Accept are Connected.
  virtual ConnectProgress CheckConnect(std::string* /*error*/) {
    return ConnectProgress::Connected;
  }
};

class UdpSocket {
 public:
  virtual ~UdpSocket() = default;
  // Binds to `port` on any address; 0 asks for a free port. False on failure, when the
  // socket stays unbound and may be bound again.
  virtual bool Bind(uint16_t port, std::string* error) = 0;
  virtual uint16_t Port() const = 0;  // the local port it is bound to, 0 before
  virtual long SendTo(uint32_t address, uint16_t port, std::span<const uint8_t> bytes) = 0;
  // Non-blocking: 0 when nothing is waiting.
  virtual long ReceiveFrom(std::span<uint8_t> into, uint32_t* address, uint16_t* port) = 0;
};

class TcpListener {
 public:
  virtual ~TcpListener() = default;
  virtual uint16_t Port() const = 0;
  // Non-blocking accept; nullptr when nobody is waiting. The accepted socket starts in
  // blocking mode with TCP_NODELAY, like a connected one.
  virtual std::unique_ptr<TcpSocket> Accept() = 0;
  // True when the last Accept left a client waiting because no descriptor was free
  // (the process or the system at its limit): the listener stays readable meanwhile.
  virtual bool OutOfDescriptors() const { return false; }
};

// Creates sockets; injected so tests can replace the network.
class Network {
 public:
  virtual ~Network() = default;
  // Blocking connect with TCP_NODELAY; nullptr on failure with the reason in `error`.
  virtual std::unique_ptr<TcpSocket> Connect(uint32_t address, uint16_t port,
                                             std::string* error) = 0;
  // Starts a connect with TCP_NODELAY and returns without waiting for the peer: the
  // socket's CheckConnect tells when it stands. nullptr when it failed at once. A network
  // that cannot wait asynchronously connects blocking here.
  virtual std::unique_ptr<TcpSocket> StartConnect(uint32_t address, uint16_t port,
                                                  std::string* error) {
    return Connect(address, port, error);
  }
  // A non-blocking UDP socket, not yet bound; nullptr when it cannot be created.
  virtual std::unique_ptr<UdpSocket> OpenUdp(std::string* error) = 0;
  // Listens on `address`:`port` (port 0 picks a free one); for the stand-in server.
  virtual std::unique_ptr<TcpListener> Listen(uint32_t address, uint16_t port,
                                              std::string* error) = 0;
  // Host-name lookup (or a dotted number); nullopt when it fails.
  virtual std::optional<uint32_t> LookupHost(const std::string& name) = 0;
  // This machine's IPv4 address from its host name, 0 when unknown.
  virtual uint32_t LocalAddress() = 0;
  // False for a network that swallows what is sent (a replay): the message trace then
  // says the client's messages did not go out.
  virtual bool Delivers() const { return true; }
};

std::unique_ptr<Network> MakePosixNetwork();

// Blocks until one of `sockets` is readable or `ms` pass (the stand-in server's wait).
void WaitReadable(std::span<TcpSocket* const> sockets, std::span<TcpListener* const> listeners,
                  uint32_t ms);

std::string FormatAddress(uint32_t address);  // "a.b.c.d"

}  // namespace kv::platform
