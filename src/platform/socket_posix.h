/*
 * Declares the POSIX socket classes and the helpers they share. SocketHandle is a move-only owner
 * of one descriptor, and each socket class holds one. The descriptor therefore closes when its
 * object is destroyed or Close or Reset runs, after which -1 marks it gone.
 */
#pragma once
// POSIX socket classes behind the interfaces of socket.h; private to the platform library.
#include <netinet/in.h>

#include <string>
#include <utility>

#include "platform/socket.h"

namespace kv::platform {

// An owned file descriptor, closed on destruction.
class SocketHandle {
 public:
  SocketHandle() = default;
  // Takes ownership of fd. A negative value gives an empty handle.
  explicit SocketHandle(int fd) : fd_(fd) {}
  ~SocketHandle() { Reset(); }
  // The moved-from handle is left at -1, so only one destructor closes the descriptor.
  SocketHandle(SocketHandle&& other) noexcept : fd_(other.Release()) {}
  SocketHandle& operator=(SocketHandle&& other) noexcept;
  // Copying is deleted because two copies would close the same descriptor twice.
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release();
  void Reset();

 private:
  int fd_ = -1;
};

class PosixTcpSocket final : public TcpSocket {
 public:
  // `connecting`: a non-blocking connect is still under way.
  PosixTcpSocket(SocketHandle handle, uint32_t peer, bool connecting = false)
      : handle_(std::move(handle)), peer_(peer), connecting_(connecting) {}
  bool Valid() const override { return handle_.valid(); }
  void Close() override { handle_.Reset(); }
  void SetBlocking(bool blocking) override;
  PollResult Poll(bool wantWrite) override;
  long Send(std::span<const uint8_t> bytes) override;
  long Receive(std::span<uint8_t> into) override;
  bool SendAll(std::span<const uint8_t> bytes) override;
  uint32_t PeerAddress() const override { return peer_; }
  ConnectProgress CheckConnect(std::string* error) override;
  // Returns the raw descriptor, or -1 once closed. The socket keeps ownership.
  int fd() const { return handle_.get(); }

 private:
  SocketHandle handle_;
  uint32_t peer_;
  // True from a non-blocking connect until CheckConnect sees it finish.
  bool connecting_;
};

class PosixUdpSocket final : public UdpSocket {
 public:
  explicit PosixUdpSocket(SocketHandle handle) : handle_(std::move(handle)) {}
  bool Bind(uint16_t port, std::string* error) override;
  uint16_t Port() const override { return port_; }
  long SendTo(uint32_t address, uint16_t port, std::span<const uint8_t> bytes) override;
  long ReceiveFrom(std::span<uint8_t> into, uint32_t* address, uint16_t* port) override;

 private:
  SocketHandle handle_;
  // 0 until a Bind succeeds.
  uint16_t port_ = 0;
};

class PosixTcpListener final : public TcpListener {
 public:
  PosixTcpListener(SocketHandle handle, uint16_t port) : handle_(std::move(handle)), port_(port) {}
  uint16_t Port() const override { return port_; }
  std::unique_ptr<TcpSocket> Accept() override;
  bool OutOfDescriptors() const override { return outOfDescriptors_; }
  int fd() const { return handle_.get(); }

 private:
  SocketHandle handle_;
  // Set by the constructor and not read back from the descriptor.
  uint16_t port_;
  // Describes only the most recent Accept.
  bool outOfDescriptors_ = false;
};

// Helpers shared by the socket and network sources.
bool SetNonBlocking(int fd, bool nonBlocking);
uint16_t LocalPort(int fd);
std::string ErrnoText(const char* what);
sockaddr_in MakeAddress(uint32_t address, uint16_t port);  // host byte order in

}  // namespace kv::platform
