/*
 * Implements the POSIX sockets declared in socket_posix.h, each keeping its descriptor in a
 * SocketHandle where -1 marks a closed or failed socket. Send, Receive, SendTo and ReceiveFrom
 * retry on EINTR and turn errno into the shared result convention: bytes moved, 0 for would-block,
 * kClosed or kFailed. A non-blocking connect is finished by CheckConnect, which polls for
 * writability and then reads SO_ERROR.
 */
#include "platform/socket_posix.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kv::platform {
namespace {

// POSIX allows EAGAIN and EWOULDBLOCK to be distinct values, so both are tested.
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits for the socket to accept more bytes; used by SendAll on a non-blocking socket.
bool WaitWritable(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  for (;;) {
    // The 1 s time-out only bounds each poll call. A time-out just loops, so the wait ends only on
    // writability, an error or a poll failure.
    int ready = ::poll(&entry, 1, 1000);
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0) return (entry.revents & (POLLERR | POLLNVAL)) == 0;
  }
}

}  // namespace

// The self-check matters: Reset would close the descriptor before Release could hand it over,
// leaving the handle at -1.
SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int SocketHandle::Release() { return std::exchange(fd_, -1); }

void SocketHandle::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Read-modify-write keeps the other status flags. Returns false when either fcntl fails.
bool SetNonBlocking(int fd, bool nonBlocking) {
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  flags = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return ::fcntl(fd, F_SETFL, flags) == 0;
}

// Reads the port the kernel actually assigned, so after binding port 0 it gives the chosen one.
// Returns 0 on failure.
uint16_t LocalPort(int fd) {
  sockaddr_in addr{};
  socklen_t length = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
  return ntohs(addr.sin_port);
}

// Reads errno when called, so it must directly follow the failing call.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(address);
  addr.sin_port = htons(port);
  return addr;
}

void PosixTcpSocket::SetBlocking(bool blocking) {
  if (handle_.valid()) SetNonBlocking(handle_.get(), !blocking);
}

PollResult PosixTcpSocket::Poll(bool wantWrite) {
  PollResult result;
  if (!handle_.valid()) {
    result.error = true;
    return result;
  }
  // POLLPRI (urgent data) is reported as exception. POLLOUT is asked for only when the caller
  // wants write readiness.
  pollfd entry{handle_.get(), short(POLLIN | POLLPRI | (wantWrite ? POLLOUT : 0)), 0};
  int ready;
  do {
    ready = ::poll(&entry, 1, 0);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0 || (entry.revents & POLLNVAL)) {
    result.error = true;
    return result;
  }
  // A hang-up or error shows as readable so the next Receive reports it.
  result.readable = (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  result.writable = wantWrite && (entry.revents & POLLOUT) != 0;
  result.exception = (entry.revents & (POLLPRI | POLLERR)) != 0;
  return result;
}

long PosixTcpSocket::Send(std::span<const uint8_t> bytes) {
  if (!handle_.valid()) return kFailed;
  // An empty span returns 0 without a system call, the same value as would-block.
  if (bytes.empty()) return 0;
  for (;;) {
    // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE.
    ssize_t sent = ::send(handle_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent >= 0) return long(sent);
    if (errno == EINTR) continue;
    if (WouldBlock(errno)) return 0;
    if (errno == EPIPE || errno == ECONNRESET) return kClosed;
    return kFailed;
  }
}

long PosixTcpSocket::Receive(std::span<uint8_t> into) {
  if (!handle_.valid()) return kFailed;
  // Checked first because recv into zero bytes returns 0, which would read as kClosed.
  if (into.empty()) return 0;
  for (;;) {
    ssize_t got = ::recv(handle_.get(), into.data(), into.size(), 0);
    if (got > 0) return long(got);
    if (got == 0) return kClosed;
    if (errno == EINTR) continue;
    if (WouldBlock(errno)) return 0;
    return kFailed;
  }
}

// Advances past each partial send: 10 bytes with Send returning 6 leave 4 for the next round.
// Because the span is non-empty here, a 0 from Send can only mean would-block.
bool PosixTcpSocket::SendAll(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    long sent = Send(bytes);
    if (sent < 0) return false;
    if (sent == 0) {
      if (!WaitWritable(handle_.get())) return false;
      continue;
    }
    bytes = bytes.subspan(size_t(sent));
  }
  return true;
}

ConnectProgress PosixTcpSocket::CheckConnect(std::string* error) {
  if (!handle_.valid()) {
    if (error) *error = "connect: socket closed";
    return ConnectProgress::Failed;
  }
  // A socket not made by a non-blocking connect, or already found Connected, skips the poll.
  if (!connecting_) return ConnectProgress::Connected;
  pollfd entry{handle_.get(), POLLOUT, 0};
  int ready;
  do {
    ready = ::poll(&entry, 1, 0);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ConnectProgress::Pending;
  // Writable (or in error): the connect has ended; SO_ERROR says how.
  int failure = 0;
  socklen_t length = sizeof failure;
  if (ready < 0 || ::getsockopt(handle_.get(), SOL_SOCKET, SO_ERROR, &failure, &length) != 0) {
    // When poll or getsockopt fails, the errno of that call becomes the reason.
    failure = errno;
  }
  if (failure != 0) {
    if (error) *error = std::string("connect: ") + std::strerror(failure);
    // After closing, later calls return Failed with the socket-closed reason instead of polling.
    handle_.Reset();
    return ConnectProgress::Failed;
  }
  connecting_ = false;
  return ConnectProgress::Connected;
}

bool PosixUdpSocket::Bind(uint16_t port, std::string* error) {
  sockaddr_in local = MakeAddress(INADDR_ANY, port);
  if (::bind(handle_.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    if (error) *error = ErrnoText("bind");
    return false;
  }
  // Taken from getsockname so a request for port 0 records the port actually chosen. If bind
  // fails, port_ is left unchanged.
  port_ = LocalPort(handle_.get());
  return true;
}

long PosixUdpSocket::SendTo(uint32_t address, uint16_t port, std::span<const uint8_t> bytes) {
  if (!handle_.valid()) return kFailed;
  sockaddr_in to = MakeAddress(address, port);
  for (;;) {
    ssize_t sent = ::sendto(handle_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent >= 0) return long(sent);
    if (errno == EINTR) continue;
    if (WouldBlock(errno)) return 0;
    return kFailed;
  }
}

// MSG_DONTWAIT makes this non-blocking whatever the socket's mode. address and port may be null.
// An empty datagram also returns 0, just as when nothing is waiting.
long PosixUdpSocket::ReceiveFrom(std::span<uint8_t> into, uint32_t* address, uint16_t* port) {
  if (!handle_.valid()) return kFailed;
  for (;;) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    ssize_t got = ::recvfrom(handle_.get(), into.data(), into.size(), MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&from), &length);
    if (got >= 0) {
      if (address) *address = ntohl(from.sin_addr.s_addr);
      if (port) *port = ntohs(from.sin_port);
      return long(got);
    }
    if (errno == EINTR) continue;
    // An ICMP refusal from an earlier datagram is no reason to stop listening.
    if (WouldBlock(errno) || errno == ECONNREFUSED) return 0;
    return kFailed;
  }
}

std::unique_ptr<TcpSocket> PosixTcpListener::Accept() {
  if (!handle_.valid()) return nullptr;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  int fd;
  do {
    // SOCK_CLOEXEC keeps the descriptor out of programs started by exec. Without SOCK_NONBLOCK the
    // new socket blocks.
    fd = ::accept4(handle_.get(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // Recomputed on each call, so a success or any other error clears it.
  outOfDescriptors_ =
      fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM);
  if (fd < 0) return nullptr;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // connecting_ defaults to false, so CheckConnect reports Connected at once.
  return std::make_unique<PosixTcpSocket>(SocketHandle(fd), ntohl(peer.sin_addr.s_addr));
}

}  // namespace kv::platform
