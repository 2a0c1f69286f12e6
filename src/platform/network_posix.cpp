/*
 * Implements the network over POSIX IPv4 sockets: blocking and non-blocking TCP connects, a
 * non-blocking UDP socket and a non-blocking listener. Host lookup takes dotted addresses directly
 * and sends other names through a HostLookup with a two-second wait. Descriptors are held in a
 * SocketHandle until they are moved into a PosixTcpSocket, PosixUdpSocket or PosixTcpListener.
 * Addresses and ports are passed as host-order integers. WaitReadable blocks in poll on the
 * descriptors of the given sockets and listeners, and FormatAddress prints a host-order address in
 * dotted decimal.
 */
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/host_lookup.h"
#include "platform/socket_posix.h"

namespace kv::platform {
namespace {

// The first IPv4 address of a host name; blocks as long as the name servers take.
std::optional<uint32_t> ResolveName(const std::string& name) {
  addrinfo hints{};
  // AF_INET with SOCK_STREAM limits the answers to IPv4 and gives one entry per address instead of
  // one per socket type.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A lookup error and an empty list both give nullopt; freeaddrinfo is needed only after
  // getaddrinfo succeeded.
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<uint32_t> address;
  for (addrinfo* entry = found; entry; entry = entry->ai_next) {
    // The length check keeps the cast to sockaddr_in within the returned buffer.
    if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
      address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
      break;
    }
  }
  ::freeaddrinfo(found);
  return address;
}

class PosixNetwork final : public Network {
 public:
  std::unique_ptr<TcpSocket> Connect(uint32_t address, uint16_t port, std::string* error) override;
  std::unique_ptr<TcpSocket> StartConnect(uint32_t address, uint16_t port,
                                          std::string* error) override;
  std::unique_ptr<UdpSocket> OpenUdp(std::string* error) override;
  std::unique_ptr<TcpListener> Listen(uint32_t address, uint16_t port, std::string* error) override;
  std::optional<uint32_t> LookupHost(const std::string& name) override;
  uint32_t LocalAddress() override;

 private:
  // Long enough for a slow name server; a later try takes an answer that came late.
  HostLookup lookup_{ResolveName, std::chrono::seconds(2)};
};

void SetError(std::string* error, const char* what) {
  if (error) *error = ErrnoText(what);
}

// A TCP socket with TCP_NODELAY, blocking or not.
SocketHandle OpenTcp(bool nonBlocking, std::string* error) {
  // SOCK_CLOEXEC keeps the descriptor out of programs the process starts, and SOCK_NONBLOCK makes
  // the socket non-blocking from the moment it is created.
  const int type = SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0);
  SocketHandle handle(::socket(AF_INET, type, IPPROTO_TCP));
  if (!handle.valid()) {
    SetError(error, "socket");
    return handle;
  }
  // TCP_NODELAY sends small writes at once instead of holding them back to combine them.
  int one = 1;
  ::setsockopt(handle.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return handle;
}

std::unique_ptr<TcpSocket> PosixNetwork::Connect(uint32_t address, uint16_t port,
                                                 std::string* error) {
  SocketHandle handle = OpenTcp(false, error);
  if (!handle.valid()) return nullptr;
  sockaddr_in to = MakeAddress(address, port);
  int result;
  // A blocking connect that a signal interrupts is tried again; any other error ends the attempt
  // with "connect" in the error.
  do {
    result = ::connect(handle.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    SetError(error, "connect");
    return nullptr;
  }
  return std::make_unique<PosixTcpSocket>(std::move(handle), address);
}

std::unique_ptr<TcpSocket> PosixNetwork::StartConnect(uint32_t address, uint16_t port,
                                                      std::string* error) {
  SocketHandle handle = OpenTcp(true, error);
  if (!handle.valid()) return nullptr;
  sockaddr_in to = MakeAddress(address, port);
  // An interrupted non-blocking connect goes on in the background, like one in progress.
  const int result = ::connect(handle.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to);
  // EINPROGRESS or EINTR means the connect is still under way, and this is passed to the socket as
  // underWay.
  const bool underWay = result != 0 && (errno == EINPROGRESS || errno == EINTR);
  if (result != 0 && !underWay) {
    SetError(error, "connect");
    return nullptr;
  }
  return std::make_unique<PosixTcpSocket>(std::move(handle), address, underWay);
}

std::unique_ptr<UdpSocket> PosixNetwork::OpenUdp(std::string* error) {
  SocketHandle handle(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
  if (!handle.valid()) {
    SetError(error, "socket");
    return nullptr;
  }
  if (!SetNonBlocking(handle.get(), true)) {
    SetError(error, "fcntl");
    return nullptr;
  }
  return std::make_unique<PosixUdpSocket>(std::move(handle));
}

std::unique_ptr<TcpListener> PosixNetwork::Listen(uint32_t address, uint16_t port,
                                                  std::string* error) {
  SocketHandle handle(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
  if (!handle.valid()) {
    SetError(error, "socket");
    return nullptr;
  }
  // SO_REUSEADDR lets the port be bound again while connections from an earlier listener are still
  // in TIME_WAIT.
  int one = 1;
  ::setsockopt(handle.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in local = MakeAddress(address, port);
  if (::bind(handle.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    SetError(error, "bind");
    return nullptr;
  }
  if (::listen(handle.get(), SOMAXCONN) != 0) {
    SetError(error, "listen");
    return nullptr;
  }
  if (!SetNonBlocking(handle.get(), true)) {
    SetError(error, "fcntl");
    return nullptr;
  }
  // The listener reports the port it actually got, which differs from `port` when `port` is 0 and
  // the system chooses one.
  uint16_t bound = LocalPort(handle.get());
  return std::make_unique<PosixTcpListener>(std::move(handle), bound);
}

std::optional<uint32_t> PosixNetwork::LookupHost(const std::string& name) {
  // An empty name is rejected before it reaches the resolver.
  if (name.empty()) return std::nullopt;
  in_addr numeric{};
  if (::inet_pton(AF_INET, name.c_str(), &numeric) == 1) return ntohl(numeric.s_addr);
  return lookup_.Lookup(name);
}

uint32_t PosixNetwork::LocalAddress() {
  // The buffer is zeroed and one byte is held back, so the name stays NUL-terminated even when
  // gethostname truncates it.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return 0;
  // The local address is whatever the host's own name resolves to, or 0 when it resolves to
  // nothing.
  return LookupHost(name).value_or(0);
}

int DescriptorOf(TcpSocket* socket) {
  // A socket from another Network implementation gives -1.
  auto* posix = dynamic_cast<PosixTcpSocket*>(socket);
  return posix ? posix->fd() : -1;
}

int DescriptorOf(TcpListener* listener) {
  auto* posix = dynamic_cast<PosixTcpListener*>(listener);
  return posix ? posix->fd() : -1;
}

}  // namespace

std::unique_ptr<Network> MakePosixNetwork() { return std::make_unique<PosixNetwork>(); }

// Waits until any given socket or listener is readable or `ms` has passed; nothing is returned, so
// callers check each socket themselves afterwards.
void WaitReadable(std::span<TcpSocket* const> sockets, std::span<TcpListener* const> listeners,
                  uint32_t ms) {
  std::vector<pollfd> entries;
  entries.reserve(sockets.size() + listeners.size());
  // Descriptors of -1 (closed or foreign sockets) are ignored by poll.
  for (TcpSocket* socket : sockets) entries.push_back({DescriptorOf(socket), POLLIN, 0});
  for (TcpListener* listener : listeners) entries.push_back({DescriptorOf(listener), POLLIN, 0});
  // poll takes an int timeout, so larger values are clamped to INT32_MAX milliseconds.
  int timeout = ms > uint32_t(INT32_MAX) ? INT32_MAX : int(ms);
  ::poll(entries.data(), entries.size(), timeout);
}

std::string FormatAddress(uint32_t address) {
  return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
         std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

}  // namespace kv::platform
