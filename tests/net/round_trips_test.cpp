// The UDP round-trip measurement against fake servers on a fake clock.
#include "net/round_trips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "platform/network_offline.h"

namespace kv::net {
namespace {

struct Datagram {
  uint32_t address;
  std::vector<uint8_t> bytes;
  uint32_t arrivesAt;
};

// What the fake servers saw and will answer; outlives the socket.
struct EchoLog {
  std::vector<std::vector<uint8_t>> probes;
  std::deque<Datagram> replies;
  std::vector<uint16_t> takenPorts;  // binding them fails
  std::vector<uint16_t> binds;       // every port the socket was asked to bind
};

// Servers that echo each probe after a fixed delay; a delay of 0 never answers. Port 0
// binds `freePort`.
class EchoUdp final : public platform::UdpSocket {
 public:
  EchoUdp(EchoLog& log, platform::ManualClock& clock, uint16_t freePort,
          std::vector<uint32_t> delays)
      : log_(log), clock_(clock), freePort_(freePort), delays_(std::move(delays)) {}
  bool Bind(uint16_t port, std::string*) override {
    log_.binds.push_back(port);
    const auto& taken = log_.takenPorts;
    if (std::find(taken.begin(), taken.end(), port) != taken.end()) return false;
    port_ = port == 0 ? freePort_ : port;
    return true;
  }
  uint16_t Port() const override { return port_; }
  long SendTo(uint32_t address, uint16_t port, std::span<const uint8_t> bytes) override {
    EXPECT_EQ(port, kProbePort);
    log_.probes.emplace_back(bytes.begin(), bytes.end());
    const uint32_t delay = delays_.at(address);
    if (delay != 0)
      log_.replies.push_back({address, {bytes.begin(), bytes.end()}, clock_.TickCount() + delay});
    return long(bytes.size());
  }
  long ReceiveFrom(std::span<uint8_t> into, uint32_t* address, uint16_t*) override {
    for (auto it = log_.replies.begin(); it != log_.replies.end(); ++it) {
      if (it->arrivesAt > clock_.TickCount()) continue;
      std::copy(it->bytes.begin(), it->bytes.end(), into.begin());
      *address = it->address;
      const long n = long(it->bytes.size());
      log_.replies.erase(it);
      return n;
    }
    return 0;
  }

 private:
  EchoLog& log_;
  platform::ManualClock& clock_;
  uint16_t freePort_;
  uint16_t port_ = 0;
  std::vector<uint32_t> delays_;
};

// Hands out the one echo socket it holds; without one, no socket can be created.
class ProbeNetwork final : public platform::OfflineNetwork {
 public:
  std::unique_ptr<platform::UdpSocket> OpenUdp(std::string* error) override {
    if (!udp) return OfflineNetwork::OpenUdp(error);
    return std::move(udp);
  }

  std::unique_ptr<platform::UdpSocket> udp;
};

TEST(RoundTrips, ScoresAreSummedRoundTripsWithPenaltyForSilence) {
  platform::ManualClock clock;
  EchoLog echo;
  ProbeNetwork network;
  network.udp = std::make_unique<EchoUdp>(echo, clock, kProbePort, std::vector<uint32_t>{30, 0});
  std::vector<RoundTripServer> servers = {{0, 0}, {1, 0}};
  std::vector<std::string> shown;
  MeasureServerRoundTrips(network, clock, servers,
                          [&](std::string_view s) { shown.emplace_back(s); });

  ASSERT_EQ(echo.probes.size(), 40u);
  const auto& probe = echo.probes[3];  // round 1, server 1
  EXPECT_EQ(probe.size(), kProbeSize);
  EXPECT_EQ(LoadBE16(probe.data()), kProbePort);
  EXPECT_EQ(probe[2], 1);
  EXPECT_EQ(probe[3], 1);
  // The fake clock only moves while waiting for replies, one millisecond at a time.
  EXPECT_GE(servers[0].score, 20 * 30);
  EXPECT_LE(servers[0].score, 20 * 31);
  EXPECT_EQ(servers[1].score, 20 * kMissedRoundMs);
  EXPECT_TRUE(shown.empty());
  EXPECT_GE(clock.TickCount(), kReplyWindowMs);  // server 1 never answered
}

TEST(RoundTrips, FallsBackToAFreePortAndSendsItsNumber) {
  platform::ManualClock clock;
  EchoLog echo;
  ProbeNetwork network;
  echo.takenPorts = {kProbePort};
  network.udp = std::make_unique<EchoUdp>(echo, clock, 40123, std::vector<uint32_t>{5});
  std::vector<RoundTripServer> servers = {{0, 0}};
  MeasureServerRoundTrips(network, clock, servers, [](std::string_view) {});
  EXPECT_EQ(echo.binds, (std::vector<uint16_t>{kProbePort, 0}));
  EXPECT_EQ(LoadBE16(echo.probes[0].data()), 40123);
  EXPECT_LT(clock.TickCount(), kReplyWindowMs);  // every reply came: no full wait
}

// A socket that cannot be created, or bound to any port, ends the measurement with the
// message of the step that failed; the scores stay.
TEST(RoundTrips, SocketFailuresAreShownByStep) {
  for (const bool created : {false, true}) {
    SCOPED_TRACE(created ? "bind fails" : "creation fails");
    platform::ManualClock clock;
    EchoLog echo;
    ProbeNetwork network;
    if (created) {
      network.udp = std::make_unique<EchoUdp>(echo, clock, 0, std::vector<uint32_t>{5});
      echo.takenPorts = {kProbePort, 0};
    }
    std::vector<RoundTripServer> servers = {{0, 7}};
    std::vector<std::string> shown;
    MeasureServerRoundTrips(network, clock, servers,
                            [&](std::string_view s) { shown.emplace_back(s); });
    EXPECT_EQ(shown, std::vector<std::string>{created ? "Bind Failed" : "Socket Creation Failed"});
    EXPECT_EQ(servers[0].score, 7);
    EXPECT_TRUE(echo.probes.empty());
  }
}

TEST(RoundTrips, ReplyForAnUnknownServerIsBogus) {
  platform::ManualClock clock;
  EchoLog echo;
  ProbeNetwork network;
  network.udp = std::make_unique<EchoUdp>(echo, clock, kProbePort, std::vector<uint32_t>{5});
  std::vector<uint8_t> bogus(kProbeSize, 0);
  bogus[2] = 9;
  echo.replies.push_back({0, bogus, 0});
  std::vector<RoundTripServer> servers = {{0, 0}};
  std::vector<std::string> shown;
  MeasureServerRoundTrips(network, clock, servers,
                          [&](std::string_view s) { shown.emplace_back(s); });
  EXPECT_EQ(shown, std::vector<std::string>{"Bogus return ping"});
  EXPECT_LE(servers[0].score, 20 * 6);
}

}  // namespace
}  // namespace kv::net
