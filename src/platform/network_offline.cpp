#include "platform/network_offline.h"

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
  long Send(std::span<const uint8_t> bytes) override { return long(bytes.size()); }
  long Receive(std::span<uint8_t>) override { return 0; }
  bool SendAll(std::span<const uint8_t>) override { return true; }
  uint32_t PeerAddress() const override { return peer_; }

 private:
  uint32_t peer_;
  bool open_ = true;
};

void Refuse(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": offline";
}

}  // namespace

std::unique_ptr<TcpSocket> OfflineNetwork::Connect(uint32_t address, uint16_t, std::string* error) {
  ++connects;
  if (connectionsSucceed) return std::make_unique<SinkTcpSocket>(address);
  Refuse(error, "connect");
  return nullptr;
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
  const auto host = hosts.find(name);
  if (host == hosts.end()) return std::nullopt;
  return host->second;
}

}  // namespace kv::platform
