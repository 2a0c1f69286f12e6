/*
 * Implements the offline network. Connect counts every call and either hands out a sink socket or
 * refuses, Listen and OpenUdp always refuse, and LookupHost answers from the hosts table while
 * logging every name. With holdConnects set, StartConnect records a shared HeldConnect and returns
 * a socket that stays pending. The test sets the record's outcome, and the socket's next
 * CheckConnect then either fails or calls back into the network's Connect for the socket that
 * serves every later call. A held socket keeps a reference to its network, so the network must
 * outlive it.
 */
#include "platform/network_offline.h"

#include <utility>

namespace kv::platform {
namespace {

// Takes every byte it is given and never has anything to read.
class SinkTcpSocket final : public TcpSocket {
 public:
  explicit SinkTcpSocket(uint32_t peer) : peer_(peer) {}
  bool Valid() const override { return open_; }
  void Close() override { open_ = false; }
  void SetBlocking(bool) override {}
  PollResult Poll(bool wantWrite) override { return {false, false, wantWrite, false}; }
  // Reports every byte as sent and drops them.
  long Send(std::span<const uint8_t> bytes) override { return long(bytes.size()); }
  // Every read yields zero bytes.
  long Receive(std::span<uint8_t>) override { return 0; }
  bool SendAll(std::span<const uint8_t>) override { return true; }
  uint32_t PeerAddress() const override { return peer_; }

 private:
  uint32_t peer_;
  bool open_ = true;
};

// Pending until its HeldConnect is settled; once answered it is the socket Connect made.
class HeldTcpSocket final : public TcpSocket {
 public:
  HeldTcpSocket(Network& network, std::shared_ptr<HeldConnect> held)
      : network_(network), held_(std::move(held)) {}
  // Valid while pending unless closed; once connected it follows the inner socket.
  bool Valid() const override { return !closed_ && (!inner_ || inner_->Valid()); }
  void Close() override {
    closed_ = true;
    if (inner_) inner_->Close();
  }
  void SetBlocking(bool blocking) override {
    if (inner_) inner_->SetBlocking(blocking);
  }
  PollResult Poll(bool wantWrite) override {
    return inner_ ? inner_->Poll(wantWrite) : PollResult{true, false, false, false};
  }
  long Send(std::span<const uint8_t> bytes) override {
    // Send and Receive return kFailed until CheckConnect has made the inner socket.
    return inner_ ? inner_->Send(bytes) : kFailed;
  }
  long Receive(std::span<uint8_t> into) override {
    return inner_ ? inner_->Receive(into) : kFailed;
  }
  bool SendAll(std::span<const uint8_t> bytes) override { return inner_ && inner_->SendAll(bytes); }
  // The peer address comes from the held record both before and after connecting.
  uint32_t PeerAddress() const override { return held_->address; }
  ConnectProgress CheckConnect(std::string* error) override;

 private:
  Network& network_;
  std::shared_ptr<HeldConnect> held_;
  std::unique_ptr<TcpSocket> inner_;
  bool closed_ = false;
};

ConnectProgress HeldTcpSocket::CheckConnect(std::string* error) {
  // Once the inner socket exists it alone decides; later changes to the record's outcome are not
  // read.
  if (inner_) return inner_->Valid() ? ConnectProgress::Connected : ConnectProgress::Failed;
  // Closing while pending fails the connection just as a refusal does, with "connect: refused".
  if (closed_ || held_->outcome == HeldConnect::Outcome::Refused) {
    if (error) *error = "connect: refused";
    return ConnectProgress::Failed;
  }
  if (held_->outcome == HeldConnect::Outcome::Waiting) return ConnectProgress::Pending;
  // An answered connection goes through Connect, so connectionsSucceed still decides and connects
  // is counted here rather than at StartConnect; a refusal then reports "connect: offline".
  inner_ = network_.Connect(held_->address, held_->port, error);
  return inner_ ? ConnectProgress::Connected : ConnectProgress::Failed;
}

// The error text is the operation name followed by ": offline", e.g. "listen: offline".
void Refuse(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": offline";
}

}  // namespace

std::unique_ptr<TcpSocket> OfflineNetwork::Connect(uint32_t address, uint16_t, std::string* error) {
  // Counted before the check so that refused attempts count too.
  ++connects;
  if (connectionsSucceed) return std::make_unique<SinkTcpSocket>(address);
  Refuse(error, "connect");
  return nullptr;
}

std::unique_ptr<TcpSocket> OfflineNetwork::StartConnect(uint32_t address, uint16_t port,
                                                        std::string* error) {
  // Without holdConnects the start completes at once through Connect and counts as a connect.
  if (!holdConnects) return Connect(address, port, error);
  auto held = std::make_shared<HeldConnect>();
  held->address = address;
  held->port = port;
  // The test and the socket share this record; the test finds it in heldConnects in start order
  // and sets its outcome.
  heldConnects.push_back(held);
  return std::make_unique<HeldTcpSocket>(*this, std::move(held));
}

std::unique_ptr<UdpSocket> OfflineNetwork::OpenUdp(std::string* error) {
  Refuse(error, "socket");
  return nullptr;
}

std::unique_ptr<TcpListener> OfflineNetwork::Listen(uint32_t, uint16_t, std::string* error) {
  Refuse(error, "listen");
  return nullptr;
}

std::optional<uint32_t> OfflineNetwork::LookupHost(const std::string& name) {
  lookups.push_back(name);
  // An unknown name gives nullopt but has already been logged in lookups.
  const auto host = hosts.find(name);
  if (host == hosts.end()) return std::nullopt;
  return host->second;
}

}  // namespace kv::platform
