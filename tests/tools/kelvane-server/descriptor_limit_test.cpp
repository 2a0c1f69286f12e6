// The socket loop at its descriptor limit, over loopback sockets counted against a small
// budget as a process at its limit would be: an idle flood gives way to a real client,
// and with nothing to give up the loop stops accepting (no spinning on a listener that
// stays readable) until a descriptor is free again.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "flat_terrain.h"
#include "net/requests/login_requests.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "server_stream.h"
#include "socket_server.h"

namespace kv::server::testing {
namespace {

constexpr uint32_t kLoopback = 0x7F000001;

// An accepted socket that gives its descriptor back when closed.
class CountedSocket final : public platform::TcpSocket {
 public:
  CountedSocket(std::unique_ptr<platform::TcpSocket> inner, int& free)
      : inner_(std::move(inner)), free_(free) {}
  ~CountedSocket() override { Close(); }
  bool Valid() const override { return inner_->Valid(); }
  void Close() override {
    if (!inner_->Valid()) return;
    inner_->Close();
    ++free_;
  }
  void SetBlocking(bool blocking) override { inner_->SetBlocking(blocking); }
  platform::PollResult Poll(bool wantWrite) override { return inner_->Poll(wantWrite); }
  long Send(std::span<const uint8_t> bytes) override { return inner_->Send(bytes); }
  long Receive(std::span<uint8_t> into) override { return inner_->Receive(into); }
  bool SendAll(std::span<const uint8_t> bytes) override { return inner_->SendAll(bytes); }
  uint32_t PeerAddress() const override { return inner_->PeerAddress(); }

 private:
  std::unique_ptr<platform::TcpSocket> inner_;
  int& free_;
};

// Past the budget, clients wait as in the kernel's backlog and Accept reports the lack.
class LimitedListener final : public platform::TcpListener {
 public:
  LimitedListener(std::unique_ptr<platform::TcpListener> real, int& free)
      : real_(std::move(real)), free_(free) {}
  uint16_t Port() const override { return real_->Port(); }
  std::unique_ptr<platform::TcpSocket> Accept() override {
    ++acceptCalls;
    while (auto socket = real_->Accept()) backlog_.push_back(std::move(socket));
    outOfDescriptors_ = !backlog_.empty() && free_ == 0;
    if (backlog_.empty() || outOfDescriptors_) return nullptr;
    --free_;
    auto socket = std::make_unique<CountedSocket>(std::move(backlog_.front()), free_);
    backlog_.pop_front();
    return socket;
  }
  bool OutOfDescriptors() const override { return outOfDescriptors_; }

  int acceptCalls = 0;

 private:
  std::unique_ptr<platform::TcpListener> real_;
  int& free_;
  std::deque<std::unique_ptr<platform::TcpSocket>> backlog_;
  bool outOfDescriptors_ = false;
};

class LimitedNetwork final : public platform::Network {
 public:
  explicit LimitedNetwork(int descriptors) : free(descriptors) {}
  std::unique_ptr<platform::TcpSocket> Connect(uint32_t address, uint16_t port,
                                               std::string* error) override {
    return real_->Connect(address, port, error);
  }
  std::unique_ptr<platform::UdpSocket> OpenUdp(std::string* error) override {
    return real_->OpenUdp(error);
  }
  std::unique_ptr<platform::TcpListener> Listen(uint32_t address, uint16_t port,
                                                std::string* error) override {
    auto listener = real_->Listen(address, port, error);
    if (!listener) return nullptr;
    auto limited = std::make_unique<LimitedListener>(std::move(listener), free);
    listeners.push_back(limited.get());
    return limited;
  }
  std::optional<uint32_t> LookupHost(const std::string& name) override {
    return real_->LookupHost(name);
  }
  uint32_t LocalAddress() override { return real_->LocalAddress(); }

  int free;
  std::vector<LimitedListener*> listeners;

 private:
  std::unique_ptr<platform::Network> real_ = platform::MakePosixNetwork();
};

class DescriptorLimit : public ::testing::Test {
 protected:
  void Start(int descriptors) {
    network = std::make_unique<LimitedNetwork>(descriptors);
    core = std::make_unique<ServerCore>(CoreSettings{}, terrain, accounts, clock);
    server = std::make_unique<SocketServer>(*network, *core, clock);
    std::string error;
    ASSERT_TRUE(server->Listen(kLoopback, 0, 0, &error)) << error;
    core->SetGamePort(server->gamePort());
  }

  std::unique_ptr<platform::TcpSocket> Connect() {
    std::string error;
    auto socket = network->Connect(kLoopback, server->loginPort(), &error);
    EXPECT_TRUE(socket) << error;
    if (socket) socket->SetBlocking(false);
    return socket;
  }

  void RunPasses(int passes) {
    for (int i = 0; i < passes; ++i) server->RunOnce(1);
  }

  // Runs the server until `socket` has the server list, or a bounded number of passes.
  bool LogsIn(platform::TcpSocket& socket, const std::string& account) {
    uint8_t buffer[128];
    if (!socket.SendAll(net::BuildAccountLogin(buffer, account, "pw", 0))) return false;
    ServerStream stream;
    for (int pass = 0; pass < 500; ++pass) {
      server->RunOnce(1);
      uint8_t bytes[4096];
      long got;
      while ((got = socket.Receive(bytes)) > 0) stream.Feed(Bytes(bytes, size_t(got)));
      for (const Message& m : stream.Take()) {
        if (m[0] == 0xA8) return true;
      }
      if (got < 0) return false;
    }
    return false;
  }

  static bool ClosedByServer(platform::TcpSocket& socket) {
    uint8_t byte[1];
    return socket.Receive(byte) == platform::kClosed;
  }

  platform::ManualClock clock{1000, 1'700'000'000};
  FlatTerrain terrain{1000, 1000, 300};
  AccountStore accounts;
  std::unique_ptr<LimitedNetwork> network;
  std::unique_ptr<ServerCore> core;
  std::unique_ptr<SocketServer> server;
};

TEST_F(DescriptorLimit, IdleFloodGivesWayToARealClient) {
  Start(3);
  std::vector<std::unique_ptr<platform::TcpSocket>> idle;
  for (int i = 0; i < 6; ++i) idle.push_back(Connect());
  RunPasses(20);
  EXPECT_EQ(server->connectionCount(), 3u);
  // The oldest gave way to those behind them.
  EXPECT_TRUE(ClosedByServer(*idle[0]));
  EXPECT_FALSE(ClosedByServer(*idle[5]));

  auto real = Connect();
  ASSERT_TRUE(real);
  EXPECT_TRUE(LogsIn(*real, "alice"));
  EXPECT_FALSE(server->acceptPaused());
}

TEST_F(DescriptorLimit, WithNothingToGiveUpAcceptingPausesUntilADescriptorIsFree) {
  Start(1);
  auto first = Connect();
  ASSERT_TRUE(first);
  ASSERT_TRUE(LogsIn(*first, "alice"));
  auto waiting = Connect();
  RunPasses(3);
  ASSERT_TRUE(server->acceptPaused());
  LimitedListener& login = *network->listeners[0];
  const int calls = login.acceptCalls;
  RunPasses(50);
  EXPECT_EQ(login.acceptCalls, calls);  // no spinning on the readable listener
  EXPECT_EQ(server->connectionCount(), 1u);

  // Now and then it looks again.
  clock.Advance(SocketServer::kAcceptRetryMs);
  RunPasses(1);
  EXPECT_GT(login.acceptCalls, calls);
  EXPECT_TRUE(server->acceptPaused());

  // The logged-in client leaves: the waiting one comes in at once.
  first->Close();
  RunPasses(3);
  EXPECT_FALSE(server->acceptPaused());
  EXPECT_EQ(server->connectionCount(), 1u);
  EXPECT_TRUE(LogsIn(*waiting, "bob"));
}

}  // namespace
}  // namespace kv::server::testing
