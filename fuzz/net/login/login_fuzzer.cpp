// Arbitrary server bytes into a login session that logs in by itself, so every
// login-phase handler and what it sends in answer runs. Byte 0 picks compression and
// how the rest is cut into reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/config.h"
#include "common/system_lines.h"
#include "net/login/login_session.h"
#include "net/login/system_line_screens.h"
#include "platform/clock.h"

namespace {

class SinkSocket final : public kv::platform::TcpSocket {
 public:
  bool valid() const override { return open_; }
  void Close() override { open_ = false; }
  void SetBlocking(bool) override {}
  kv::platform::PollResult Poll(bool wantWrite) override { return {false, false, wantWrite, false}; }
  long Send(std::span<const uint8_t> bytes) override { return long(bytes.size()); }
  long Receive(std::span<uint8_t>) override { return 0; }
  bool SendAll(std::span<const uint8_t>) override { return true; }
  uint32_t PeerAddress() const override { return 0; }

 private:
  bool open_ = true;
};

// Every connection succeeds and swallows what is sent.
class SinkNetwork final : public kv::platform::Network {
 public:
  std::unique_ptr<kv::platform::TcpSocket> Connect(uint32_t, uint16_t, std::string*) override {
    return std::make_unique<SinkSocket>();
  }
  std::unique_ptr<kv::platform::UdpSocket> OpenUdp(uint16_t, std::string*) override { return nullptr; }
  std::unique_ptr<kv::platform::TcpListener> Listen(uint32_t, uint16_t, std::string*) override {
    return nullptr;
  }
  std::optional<uint32_t> LookupHost(const std::string&) override { return 0x7F000001; }
  uint32_t LocalAddress() override { return 0x7F000001; }
};

class NoLines final : public kv::SystemLineSink {
 public:
  void PrintSystemMessage(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // No such directory: the key byte and the profile are never written.
  kv::config::Config config("/nonexistent-kelvane-fuzz/");
  kv::config::Settings& settings = config.settings();
  settings.loginServers.push_back({"login", "login,2593", 0, 0, false});
  settings.acctID = "fuzz";
  settings.acctPassword = "fuzz";
  settings.autoLogIn = true;
  SinkNetwork network;
  kv::platform::ManualClock clock;
  NoLines lines;
  kv::net::login::SystemLineScreens screens(lines);
  kv::net::login::SeededRandom random(data[0]);
  kv::net::login::LoginSession session(
      {config, network, clock, screens, {}, [] { return kv::platform::SystemInfo{}; }, &random});
  if (!session.Start()) return 0;

  const uint8_t mode = data[0];
  if (mode & 1) session.connection().EnableCompression();
  std::span<const uint8_t> rest(data + 1, size - 1);
  uint32_t cut = mode >> 1;
  while (!rest.empty()) {
    cut = cut * 1103515245u + 12345u;
    const size_t n = cut % 7 == 0 ? rest.size() : 1 + (cut >> 16) % 128;
    const auto piece = rest.first(std::min(n, rest.size()));
    session.connection().ProcessReceived(piece);
    rest = rest.subspan(piece.size());
  }
  return 0;
}
