// The server over real loopback sockets, driven one pass at a time by a scripted
// client: seed, account login, relay to a fresh game connection, character list, the
// world, and a hostile neighbour.
#include "socket_server.h"

#include <gtest/gtest.h>

#include <memory>

#include "flat_terrain.h"
#include "net/cipher.h"
#include "net/requests/login_requests.h"
#include "net/requests/movement_requests.h"
#include "net/requests/other_requests.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "server_stream.h"

namespace kv::server::testing {
namespace {

// The loopback address in host order. Both ends connect to it, and the relay is expected to point
// back to it.
constexpr uint32_t kLoopback = 0x7F000001;

// Plays a client over a real socket. Once it has a seed it ciphers what it sends, and it frames
// what it receives through ServerStream.
class SocketClient {
 public:
  // With a seed, the four big-endian seed bytes go out unciphered first, and only then is the
  // cipher keyed with the same seed for later sends. Without a seed, nothing is sent and no cipher
  // is used.
  bool Connect(platform::Network& network, uint16_t port, std::optional<uint32_t> seed) {
    std::string error;
    socket_ = network.Connect(kLoopback, port, &error);
    if (!socket_) return false;
    if (seed) {
      uint8_t bytes[4];
      StoreBE32(bytes, *seed);
      if (!socket_->SendAll(bytes)) return false;
      cipher_.emplace(*seed);
    }
    // Non-blocking, so draining the socket in AwaitId returns when it is empty and does not stall
    // the one thread that also runs the server.
    socket_->SetBlocking(false);
    return true;
  }

  void Send(Bytes message) {
    // Copied first, since Apply rewrites bytes in place and the span may be the caller's build
    // buffer.
    std::vector<uint8_t> bytes(message.begin(), message.end());
    if (cipher_) cipher_->Apply(bytes);
    ASSERT_TRUE(socket_->SendAll(bytes));
  }

  // Runs the server until a message with `id` has come; everything received so far.
  std::vector<Message> AwaitId(SocketServer& server, uint8_t id) {
    std::vector<Message> received;
    // Each pass runs the server once and drains the socket. Messages pile up across passes, so the
    // caller gets everything up to and including the pass that delivered `id`. After 500 passes,
    // or once a receive returns a negative value, the test fails and returns what it has.
    for (int pass = 0; pass < 500; ++pass) {
      server.RunOnce(2);
      uint8_t buffer[4096];
      long got;
      while ((got = socket_->Receive(buffer)) > 0) stream_.Feed(Bytes(buffer, size_t(got)));
      for (Message& m : stream_.Take()) received.push_back(std::move(m));
      for (const Message& m : received) {
        if (m[0] == id) return received;
      }
      if (got < 0) break;
    }
    ADD_FAILURE() << "no message 0x" << std::hex << int(id);
    return received;
  }

  void EnableCompression() { stream_.EnableCompression(); }
  void Close() { socket_->Close(); }
  platform::TcpSocket& socket() { return *socket_; }

 private:
  std::unique_ptr<platform::TcpSocket> socket_;
  std::optional<net::Cipher> cipher_;
  ServerStream stream_;
};

class SocketServerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, clock through server, so the core and server receive
  // references to objects that already exist.
  SocketServerTest()
      : terrain(1000, 1000, 300),
        network(platform::MakePosixNetwork()),
        core(CoreSettings{}, terrain, accounts, clock),
        server(*network, core, clock) {}

  void SetUp() override {
    std::string error;
    // Port 0 lets the system choose both ports. The core starts with default settings and learns
    // the real game port only here, which the relay check relies on.
    ASSERT_TRUE(server.Listen(kLoopback, 0, 0, &error)) << error;
    ASSERT_NE(server.loginPort(), 0);
    ASSERT_NE(server.gamePort(), 0);
    core.SetGamePort(server.gamePort());
  }

  platform::ManualClock clock{1000, 1'700'000'000};
  FlatTerrain terrain;
  AccountStore accounts;
  std::unique_ptr<platform::Network> network;
  ServerCore core;
  SocketServer server;
};

TEST_F(SocketServerTest, ScriptedClientReachesTheWorld) {
  uint8_t buffer[128];
  SocketClient login;
  ASSERT_TRUE(login.Connect(*network, server.loginPort(), 0x0A000002));
  login.Send(net::BuildAccountLogin(buffer, "alice", "pw", 0));
  auto servers = login.AwaitId(server, 0xA8);
  login.Send(net::BuildSelectServer(buffer, 0));
  auto relay = login.AwaitId(server, 0x8C);
  ASSERT_EQ(relay.back().size(), 11u);
  EXPECT_EQ(LoadBE32(&relay.back()[1]), kLoopback);
  EXPECT_EQ(LoadBE16(&relay.back()[5]), server.gamePort());
  const uint32_t key = LoadBE32(&relay.back()[7]);
  // The login connection ends here. The game connection is new, and only the key from the relay
  // carries over.
  login.Close();

  SocketClient game;
  ASSERT_TRUE(game.Connect(*network, server.gamePort(), key));
  game.Send(net::BuildGameLogin(buffer, key, "alice", "pw"));
  // Enabled after the game login is sent, so only replies from then on are decompressed.
  game.EnableCompression();
  auto characters = game.AwaitId(server, 0xA9);
  ASSERT_EQ(characters.size(), 1u);
  game.Send(net::BuildPlayCharacter(buffer, "alice", "pw", 0, kLoopback));
  // The world reply must open with 0x1B and contain a 0x55 somewhere before the awaited 0x1C.
  auto world = game.AwaitId(server, 0x1C);
  ASSERT_FALSE(world.empty());
  EXPECT_EQ(world.front()[0], 0x1B);
  bool complete = false;
  for (const Message& m : world) complete = complete || m[0] == 0x55;
  EXPECT_TRUE(complete);

  game.Send(net::BuildWalkRequest(buffer, 4, 0));
  auto ack = game.AwaitId(server, 0x22);
  EXPECT_EQ(ack.back(), (Message{0x22, 0, 1}));

  // A neighbour that sends garbage is cut off; the player stays.
  SocketClient hostile;
  // This neighbour has no seed, so its garbage reaches the server unciphered. The loop runs until
  // only the player's connection is left.
  ASSERT_TRUE(hostile.Connect(*network, server.loginPort(), std::nullopt));
  const uint8_t garbage[] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  hostile.Send(garbage);
  for (int pass = 0; pass < 50 && server.connectionCount() > 1; ++pass) server.RunOnce(2);
  EXPECT_EQ(server.connectionCount(), 1u);
  // The echoed keep-alive shows the player's session survived the neighbour being dropped.
  game.Send(net::BuildKeepAlive(buffer, 3));
  EXPECT_EQ(game.AwaitId(server, 0x73).back(), (Message{0x73, 3}));

  // Leaving takes the character out of the world.
  game.Close();
  for (int pass = 0; pass < 50 && server.connectionCount() > 0; ++pass) server.RunOnce(2);
  EXPECT_EQ(server.connectionCount(), 0u);
  EXPECT_EQ(core.sessionCount(), 0u);
  // The account store is read after the session has gone, so this y is the record as stored on
  // leaving.
  EXPECT_EQ(accounts.Find("alice")->slots[0]->y, 1157);
}

TEST_F(SocketServerTest, RefusalIsDeliveredBeforeTheConnectionCloses) {
  accounts.Create("alice", "pw");
  uint8_t buffer[128];
  SocketClient client;
  ASSERT_TRUE(client.Connect(*network, server.loginPort(), std::nullopt));
  client.Send(net::BuildAccountLogin(buffer, "alice", "nope", 0));
  auto refusal = client.AwaitId(server, 0x82);
  EXPECT_EQ(refusal.back(), (Message{0x82, 3}));
  // Without a seed, the refusal arrives uncompressed and intact, and only after that does the
  // server drop the connection.
  for (int pass = 0; pass < 50 && server.connectionCount() > 0; ++pass) server.RunOnce(2);
  EXPECT_EQ(server.connectionCount(), 0u);
}

}  // namespace
}  // namespace kv::server::testing
