/*
 * Tests for the POSIX TCP, UDP and address helpers, all over loopback. A receive that would block
 * returns 0, a closed peer gives kClosed, and a failed call gives a negative value. The helpers
 * bound every wait with WaitReadable or a sleep, so a broken socket fails the test rather than
 * hanging it. Each TCP test builds its pair with TcpPair::Open (listen, connect, accept, then
 * switch both ends to non-blocking) or with StartConnect followed by Settle.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/socket.h"

namespace kv::platform {
namespace {

constexpr uint32_t kLoopback = 0x7F000001;

std::span<const uint8_t> Bytes(const std::string& text) {
  // Views the string's bytes without copying them, so the string must outlive the span.
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Waits (generously bounded) for a pending connection on `listener`.
std::unique_ptr<TcpSocket> AcceptOne(TcpListener& listener) {
  TcpListener* listeners[] = {&listener};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Accept returns null while no connection is pending; each wait is at most 50 ms, about five
    // seconds in all.
    if (auto socket = listener.Accept()) return socket;
    WaitReadable({}, listeners, 50);
  }
  return nullptr;
}

// Reads what is available from a non-blocking socket until `count` bytes came or it fails.
std::string ReceiveSome(TcpSocket& socket, size_t count) {
  std::string got;
  TcpSocket* sockets[] = {&socket};
  for (int attempt = 0; attempt < 100 && got.size() < count; ++attempt) {
    WaitReadable(sockets, {}, 50);
    std::array<uint8_t, 256> buffer{};
    long n = socket.Receive(buffer);
    // A negative result (closed or failed) ends the loop; 0 means nothing was ready yet and
    // appends nothing.
    if (n < 0) break;
    got.append(buffer.begin(), buffer.begin() + n);
  }
  return got;
}

// Waits (generously bounded) until a connect from StartConnect is settled.
ConnectProgress Settle(TcpSocket& socket, std::string* error) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const ConnectProgress progress = socket.CheckConnect(error);
    if (progress != ConnectProgress::Pending) return progress;
    // With no sockets given, WaitReadable serves as a 10 ms sleep between checks.
    WaitReadable({}, {}, 10);
  }
  return ConnectProgress::Pending;
}

struct TcpPair {
  std::unique_ptr<Network> network = MakePosixNetwork();
  std::unique_ptr<TcpListener> listener;
  std::unique_ptr<TcpSocket> client, server;

  void Open() {
    std::string error;
    // Port 0 lets the system choose a free port, which Port then reports.
    listener = network->Listen(kLoopback, 0, &error);
    // ASSERT returns only from Open, so callers wrap Open in ASSERT_NO_FATAL_FAILURE to stop the
    // test.
    ASSERT_NE(listener, nullptr) << error;
    ASSERT_NE(listener->Port(), 0);
    client = network->Connect(kLoopback, listener->Port(), &error);
    ASSERT_NE(client, nullptr) << error;
    server = AcceptOne(*listener);
    ASSERT_NE(server, nullptr);
    // Switched only after the blocking connect and accept, so that Receive returns 0 instead of
    // waiting.
    client->SetBlocking(false);
    server->SetBlocking(false);
  }
};

TEST(Tcp, LoopbackRoundTripWithNonBlockingPoll) {
  TcpPair pair;
  ASSERT_NO_FATAL_FAILURE(pair.Open());
  EXPECT_EQ(pair.client->PeerAddress(), kLoopback);
  EXPECT_EQ(pair.server->PeerAddress(), kLoopback);

  // Nothing sent yet: not readable, and a receive would block.
  PollResult idle = pair.client->Poll(true);
  EXPECT_FALSE(idle.error);
  EXPECT_FALSE(idle.readable);
  EXPECT_TRUE(idle.writable);
  std::array<uint8_t, 16> buffer{};
  EXPECT_EQ(pair.client->Receive(buffer), 0);

  ASSERT_TRUE(pair.server->SendAll(Bytes("login seed")));
  EXPECT_EQ(ReceiveSome(*pair.client, 10), "login seed");

  EXPECT_EQ(pair.client->Send(Bytes("reply")), 5);
  EXPECT_EQ(ReceiveSome(*pair.server, 5), "reply");
}

TEST(Tcp, PeerCloseIsReportedAsClosedWithoutSignal) {
  TcpPair pair;
  ASSERT_NO_FATAL_FAILURE(pair.Open());
  pair.server->Close();
  EXPECT_FALSE(pair.server->Valid());
  // After Close the socket is invalid, and Send reports kFailed rather than touching a closed
  // descriptor.
  EXPECT_EQ(pair.server->Send(Bytes("x")), kFailed);

  TcpSocket* sockets[] = {pair.client.get()};
  WaitReadable(sockets, {}, 1000);
  EXPECT_TRUE(pair.client->Poll(false).readable);
  std::array<uint8_t, 16> buffer{};
  EXPECT_EQ(pair.client->Receive(buffer), kClosed);

  // Writing into the closed stream must fail, not raise SIGPIPE and end the process.
  long result = 0;
  // The first send after the peer closed may still be accepted locally; a later one fails once the
  // peer's reset arrives, so the loop retries up to 50 times.
  for (int attempt = 0; attempt < 50 && result >= 0; ++attempt) {
    result = pair.client->Send(Bytes("after close"));
    if (result >= 0) WaitReadable(sockets, {}, 20);
  }
  EXPECT_LT(result, 0);
}

TEST(Tcp, ConnectToClosedPortFailsWithReason) {
  auto network = MakePosixNetwork();
  std::string error;
  uint16_t port;
  {
    auto listener = network->Listen(kLoopback, 0, &error);
    ASSERT_NE(listener, nullptr) << error;
    // The listener is destroyed at the end of this block, so the port is closed by the time
    // Connect runs.
    port = listener->Port();
  }
  EXPECT_EQ(network->Connect(kLoopback, port, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(Tcp, StartConnectReturnsAtOnceAndStandsOnceThePeerAnswers) {
  auto network = MakePosixNetwork();
  std::string error;
  auto listener = network->Listen(kLoopback, 0, &error);
  ASSERT_NE(listener, nullptr) << error;
  auto client = network->StartConnect(kLoopback, listener->Port(), &error);
  ASSERT_NE(client, nullptr) << error;
  ASSERT_EQ(Settle(*client, &error), ConnectProgress::Connected) << error;
  // Checking again after Connected still reports Connected.
  EXPECT_EQ(client->CheckConnect(&error), ConnectProgress::Connected);
  auto server = AcceptOne(*listener);
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(client->SendAll(Bytes("seed")));
  EXPECT_EQ(ReceiveSome(*server, 4), "seed");
}

TEST(Tcp, StartConnectToAClosedPortFailsWithReason) {
  auto network = MakePosixNetwork();
  std::string error;
  uint16_t port;
  {
    auto listener = network->Listen(kLoopback, 0, &error);
    ASSERT_NE(listener, nullptr) << error;
    port = listener->Port();
  }
  // Refused at once or a moment later, as the system decides.
  auto client = network->StartConnect(kLoopback, port, &error);
  if (client) {
    // A failed connect also invalidates the socket.
    EXPECT_EQ(Settle(*client, &error), ConnectProgress::Failed);
    EXPECT_FALSE(client->Valid());
  }
  // Either way the reason names the failing call.
  EXPECT_NE(error.find("connect"), std::string::npos) << error;
}

TEST(Udp, LoopbackDatagramCarriesSenderAddress) {
  auto network = MakePosixNetwork();
  std::string error;
  auto receiver = network->OpenUdp(&error);
  ASSERT_NE(receiver, nullptr) << error;
  // An unbound UDP socket reports port 0.
  EXPECT_EQ(receiver->Port(), 0);
  ASSERT_TRUE(receiver->Bind(0, &error)) << error;
  auto sender = network->OpenUdp(&error);
  ASSERT_NE(sender, nullptr) << error;
  ASSERT_TRUE(sender->Bind(0, &error)) << error;
  ASSERT_NE(receiver->Port(), 0);

  std::array<uint8_t, 64> buffer{};
  uint32_t from = 0;
  uint16_t fromPort = 0;
  // 0 means nothing is waiting, not an error.
  EXPECT_EQ(receiver->ReceiveFrom(buffer, &from, &fromPort), 0);  // nothing waiting

  ASSERT_EQ(sender->SendTo(kLoopback, receiver->Port(), Bytes("ping")), 4);
  auto clock = MakeSystemClock();
  long got = 0;
  for (int attempt = 0; attempt < 200 && got == 0; ++attempt) {
    got = receiver->ReceiveFrom(buffer, &from, &fromPort);
    // Datagrams over loopback can arrive a moment later, so the loop polls for up to about a
    // second.
    if (got == 0) clock->Sleep(5);
  }
  ASSERT_EQ(got, 4);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "ping");
  EXPECT_EQ(from, kLoopback);
  EXPECT_EQ(fromPort, sender->Port());

  // A port in use cannot be bound a second time; the same socket then takes a free one.
  auto third = network->OpenUdp(&error);
  ASSERT_NE(third, nullptr) << error;
  // The receiver holds this port, so the bind fails and sets a reason.
  EXPECT_FALSE(third->Bind(receiver->Port(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(third->Bind(0, &error)) << error;
  EXPECT_NE(third->Port(), 0);
}

TEST(Network, LookupAndFormat) {
  auto network = MakePosixNetwork();
  EXPECT_EQ(network->LookupHost("127.0.0.1"), kLoopback);
  EXPECT_EQ(network->LookupHost("10.1.2.3"), 0x0A010203u);
  EXPECT_EQ(network->LookupHost(""), std::nullopt);
  auto local = network->LookupHost("localhost");
  ASSERT_TRUE(local.has_value());
  // Any 127.x.x.x address is accepted for localhost.
  EXPECT_EQ(*local >> 24, 127u);
  // The most significant byte comes first: 0xC0 is 192.
  EXPECT_EQ(FormatAddress(0xC0A80A01), "192.168.10.1");
  EXPECT_EQ(FormatAddress(0), "0.0.0.0");
}

}  // namespace
}  // namespace kv::platform
