// Connect, send and poll against a scripted socket and a real loopback listener, and the
// connection-lost handling.
#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/log.h"
#include "net/cipher.h"
#include "net/encoder.h"
#include "net/requests/item_requests.h"
#include "net/requests/other_requests.h"
#include "net_fakes.h"

namespace kv::net::testing {
namespace {

// Combines the shared connection fixture (fake network, clock, state, lost-connection actions,
// dispatched messages, connect outcomes) with gtest.
class ConnectionTest : public ::testing::Test, public ConnectionFixture {
 protected:
  // Hands a fresh scripted socket to the fake network and connects to loopback, expecting the
  // connect to stand at once.
  std::shared_ptr<FakeTcpState> ConnectFake() {
    auto socket = std::make_shared<FakeTcpState>();
    network.nextSocket = socket;
    EXPECT_EQ(connection.Connect(0x7F000001, 2593), ConnectStatus::Connected);
    return socket;
  }
  // Scratch space the request builders write their messages into.
  std::array<uint8_t, 512> buffer{};
};

// The seed is the login key sent most significant byte first: 0x01020304 goes out as 1, 2, 3, 4.
// Later messages sit in the send buffer already enciphered with that key.
TEST_F(ConnectionTest, ConnectSendsTheLoginKeyAsSeedThenEnciphers) {
  state.loginKey = 0x01020304;
  auto socket = ConnectFake();
  EXPECT_EQ(socket->sent, (ByteVector{1, 2, 3, 4}));
  connection.SendServerMessage(BuildKeepAlive(buffer, 0));
  ByteVector expected = {0x73, 0x00};
  Cipher(0x01020304).Apply(expected);
  EXPECT_EQ(ByteVector(connection.pendingSend().begin(), connection.pendingSend().end()), expected);
}

// With no login key, the fake's local address goes out as the seed (0A 00 00 02) and is stored as
// the key.
TEST_F(ConnectionTest, WithoutLoginKeyTheLocalAddressSeedsAndBecomesTheKey) {
  auto socket = ConnectFake();
  EXPECT_EQ(socket->sent, (ByteVector{0x0A, 0x00, 0x00, 0x02}));
  EXPECT_EQ(state.loginKey, network.localAddress);
}

// A nonzero standalone value means no seed and no cipher, so Poll flushes the message bytes
// unchanged.
TEST_F(ConnectionTest, StandaloneSendsNoSeedAndEnciphersNothing) {
  state.standalone = 0x7F000001;
  auto socket = ConnectFake();
  EXPECT_TRUE(socket->sent.empty());
  EXPECT_FALSE(connection.cipherOn());
  const Bytes message = BuildUseRequest(buffer, 0x40000001);
  const ByteVector copy(message.begin(), message.end());
  connection.SendServerMessage(copy);
  connection.Poll();
  EXPECT_EQ(socket->sent, copy);
}

// One cipher applied over both messages joined matches the buffer, so the cipher state carries
// from the first message into the second instead of restarting.
TEST_F(ConnectionTest, CipherRunsOnAcrossMessages) {
  state.loginKey = 77;
  ConnectFake();
  connection.SendServerMessage(BuildUseRequest(buffer, 1));
  connection.SendServerMessage(BuildLookRequest(buffer, 2));
  ByteVector expected = {0x06, 0, 0, 0, 1, 0x09, 0, 0, 0, 2};
  Cipher(77).Apply(expected);
  EXPECT_EQ(ByteVector(connection.pendingSend().begin(), connection.pendingSend().end()), expected);
}

// 254 messages of 258 bytes fill 65532 of the 65536-byte buffer, leaving 4. The 258- and 5-byte
// messages are dropped whole, and the two 2-byte keep-alives fill it exactly.
TEST_F(ConnectionTest, SendBufferOverflowDropsOnlyTheMessageThatDoesNotFit) {
  const ByteVector help = [&] {
    const Bytes m = BuildHelpRequest(buffer, 0, "help");
    return ByteVector(m.begin(), m.end());
  }();
  ASSERT_EQ(help.size(), 258u);
  for (int i = 0; i < 254; ++i) connection.SendServerMessage(help);  // 65532 bytes
  EXPECT_EQ(connection.pendingSend().size(), 65532u);
  connection.SendServerMessage(help);                        // does not fit
  connection.SendServerMessage(BuildUseRequest(buffer, 1));  // 5: does not fit
  EXPECT_EQ(connection.pendingSend().size(), 65532u);
  connection.SendServerMessage(BuildKeepAlive(buffer, 0));  // 2: fits
  connection.SendServerMessage(BuildKeepAlive(buffer, 0));  // 2: fills it exactly
  EXPECT_EQ(connection.pendingSend().size(), 65536u);
}

// Messages are checked against their id before queueing: a wrong fixed length, a missing length
// field, an unknown id and an empty span are all refused.
TEST_F(ConnectionTest, MalformedMessagesAreNotSent) {
  connection.SendServerMessage(ByteVector{0x06, 0, 0});  // fixed id, wrong length
  connection.SendServerMessage(ByteVector{0x03, 0});     // variable id without its length
  connection.SendServerMessage(ByteVector{0xC0, 1, 2});  // unknown id
  connection.SendServerMessage({});                      // a builder that ran out of room
  EXPECT_TRUE(connection.pendingSend().empty());
}

// The socket takes 3 of the 5 bytes on the first Poll; the other 2 stay pending and leave on the
// next Poll, which empties the buffer.
TEST_F(ConnectionTest, FlushKeepsWhatTheSocketDidNotTake) {
  state.standalone = 1;
  auto socket = ConnectFake();
  socket->sendLimit = 3;
  connection.SendServerMessage(BuildUseRequest(buffer, 0x01020304));
  connection.Poll();
  EXPECT_EQ(socket->sent, (ByteVector{0x06, 0x01, 0x02}));
  socket->sendLimit = SIZE_MAX;
  connection.Poll();
  EXPECT_EQ(socket->sent, (ByteVector{0x06, 0x01, 0x02, 0x03, 0x04}));
  EXPECT_TRUE(connection.pendingSend().empty());
}

// The frame arrives split after its fourth byte: the first Poll dispatches nothing, and the second
// dispatches the whole message once it is complete.
TEST_F(ConnectionTest, PollReceivesFramesAndDispatches) {
  auto socket = ConnectFake();
  const ByteVector speech = MakeMessage(0x1C, 1, 10);
  socket->incoming = {ByteVector(speech.begin(), speech.begin() + 4),
                      ByteVector(speech.begin() + 4, speech.end())};
  connection.Poll();
  EXPECT_TRUE(received.empty());
  connection.Poll();
  EXPECT_EQ(received, std::vector<ByteVector>{speech});
}

// The peer closing is a lost connection, after what it sent before closing is handled
// (a refusal followed by the close, say).
TEST_F(ConnectionTest, PeerCloseHandlesWhatCameFirstThenLosesTheConnection) {
  // Both messages arriving with the close are dispatched on the first Poll; only the next Poll
  // finds the connection lost and shows it once.
  auto socket = ConnectFake();
  socket->incoming = {Concat({MakeMessage(0x1D), MakeMessage(0x22)})};
  socket->peerClosed = true;
  connection.Poll();
  EXPECT_EQ(received.size(), 2u);
  connection.Poll();
  EXPECT_FALSE(connection.connected());
  EXPECT_EQ(actions.shown, 1);
}

// Each case uses its own fixture; the queued keep-alive gives the send-error case something to
// flush, so the failure shows up during Poll.
TEST_F(ConnectionTest, SocketFailuresRunConnectionLost) {
  struct Case {
    const char* what;
    void (*breakSocket)(FakeTcpState&);
  };
  const Case cases[] = {
      {"receive error", [](FakeTcpState& s) { s.receiveFails = true; }},
      {"exception", [](FakeTcpState& s) { s.exception = true; }},
      {"send error", [](FakeTcpState& s) { s.sendFails = true; }},
  };
  for (const Case& c : cases) {
    ConnectionFixture f;
    auto socket = std::make_shared<FakeTcpState>();
    f.network.nextSocket = socket;
    ASSERT_EQ(f.connection.Connect(1, 2), ConnectStatus::Connected);
    f.connection.SendServerMessage(BuildKeepAlive(buffer, 0));
    c.breakSocket(*socket);
    f.connection.Poll();
    EXPECT_FALSE(f.connection.connected()) << c.what;
    EXPECT_EQ(f.actions.shown, 1) << c.what;
  }
}

// Polling without a socket runs the lost-connection handling once; once no server is configured, a
// further Poll shows nothing more.
TEST_F(ConnectionTest, PollWithoutSocketIsALostConnectionUnlessNoServerIsConfigured) {
  connection.Poll();
  EXPECT_EQ(actions.shown, 1);
  state.noServerConfigured = true;
  connection.Poll();
  EXPECT_EQ(actions.shown, 1);
}

// A second connect drops compression, the pending send bytes and the half-received frame, so the
// two plain messages that follow both decode.
TEST_F(ConnectionTest, ConnectStartsWithoutCompressionAndWithEmptyBuffers) {
  ConnectFake();
  connection.EnableCompression();
  connection.SendServerMessage(BuildKeepAlive(buffer, 0));
  connection.ProcessReceived(ByteVector{0x1C, 0x00});
  ConnectFake();
  EXPECT_FALSE(connection.compressionOn());
  EXPECT_TRUE(connection.pendingSend().empty());
  connection.ProcessReceived(Concat({MakeMessage(0x1D), MakeMessage(0x22)}));
  EXPECT_EQ(received.size(), 2u);
}

// No socket is prepared for the fake network, so the connect is refused and fails immediately.
TEST_F(ConnectionTest, RefusedConnectFailsAtOnce) {
  EXPECT_EQ(connection.Connect(1, 2), ConnectStatus::Failed);
  EXPECT_FALSE(connection.connected());
}

// A connect the peer does not answer at once goes on in the polls: the seed leaves once
// it stands; without an answer it fails after ten seconds, as a refused one does.
TEST_F(ConnectionTest, ConnectUnderWayStandsWhenThePeerAnswers) {
  // The fake network keeps the connect pending until the test sets its outcome.
  network.holdConnects = true;
  state.loginKey = 0x01020304;
  auto socket = std::make_shared<FakeTcpState>();
  network.nextSocket = socket;
  ASSERT_EQ(connection.Connect(1, 2), ConnectStatus::Connecting);
  // 9999 ms is still under the ten-second limit, so the connect stays under way with nothing sent.
  clock.Advance(9999);
  connection.Poll();
  EXPECT_TRUE(connection.connecting());
  EXPECT_FALSE(connection.connected());
  EXPECT_TRUE(socket->sent.empty());
  EXPECT_TRUE(connectEnds.ends.empty());
  EXPECT_EQ(actions.shown, 0);  // a connect under way is no lost connection

  // Once answered, the next Poll reports the connect as succeeded and only then sends the seed.
  network.heldConnects.at(0)->outcome = platform::HeldConnect::Outcome::Answered;
  connection.Poll();
  EXPECT_TRUE(connection.connected());
  EXPECT_EQ(connectEnds.ends, std::vector<bool>{true});
  EXPECT_EQ(socket->sent, (ByteVector{1, 2, 3, 4}));
}

// A refusal, or reaching 10000 ms without an answer, ends the connect with a false outcome and
// shows nothing yet. The following Poll treats the missing socket as a lost connection, and the
// connect outcome is not reported again.
TEST_F(ConnectionTest, ConnectUnderWayFailsWhenRefusedOrAfterTenSecondsWithoutAnswer) {
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "no answer");
    ConnectionFixture f;
    f.network.holdConnects = true;
    f.network.nextSocket = std::make_shared<FakeTcpState>();
    ASSERT_EQ(f.connection.Connect(1, 2), ConnectStatus::Connecting);
    if (refused) {
      f.network.heldConnects.at(0)->outcome = platform::HeldConnect::Outcome::Refused;
    } else {
      f.clock.Advance(9999);
      f.connection.Poll();
      EXPECT_TRUE(f.connectEnds.ends.empty());
      f.clock.Advance(1);
    }
    f.connection.Poll();
    EXPECT_EQ(f.connectEnds.ends, std::vector<bool>{false});
    EXPECT_FALSE(f.connection.connecting());
    EXPECT_FALSE(f.connection.connected());
    EXPECT_EQ(f.actions.shown, 0);
    // From here the connection is as a refused connect leaves it.
    f.connection.Poll();
    EXPECT_EQ(f.actions.shown, 1);
    EXPECT_EQ(f.connectEnds.ends.size(), 1u);
  }
}

TEST_F(ConnectionTest, TraceLogsEveryMessageBothWays) {
  log::Enable(log::Category::Trace);
  ::testing::internal::CaptureStderr();
  connection.SendServerMessage(BuildKeepAlive(buffer, 0));
  connection.ProcessReceived(Concat({MakeMessage(0x1C, 0, 7), MakeMessage(0x22)}));
  const std::string trace = ::testing::internal::GetCapturedStderr();
  log::Enable(log::Category::Trace, false);
  EXPECT_EQ(trace,
            "[trace] send 0x73 len 2 keep-alive\n"
            "[trace] recv 0x1C len 10 speech\n"
            "[trace] recv 0x22 len 3 walk acknowledged\n");
}

// Without a wanted reconnect, Run does nothing and does not wait. Once wanted, the first Run
// reconnects and then every kReconnectInterval-th Run does again. Every Run shows, redraws and
// waits kWaitMs, so N+1 runs cost (N+1) times kWaitMs. After the world is entered, Run no longer
// reconnects.
TEST(ConnectionLost, CountsDownToAReconnectAboutOnceASecond) {
  NetState state;
  RecordingActions actions;
  platform::ManualClock clock;
  ConnectionLostHandling lost(state, actions, clock);

  lost.Run("reason");
  EXPECT_EQ(actions.shown, 0);  // no login wanted: nothing at all
  EXPECT_EQ(clock.TickCount(), 0u);

  state.reconnectWanted = true;
  lost.Run("reason");
  EXPECT_EQ(actions.reconnects, 1);
  for (int i = 0; i < kReconnectInterval - 1; ++i) lost.Run("reason");
  EXPECT_EQ(actions.reconnects, 1);
  lost.Run("reason");
  EXPECT_EQ(actions.reconnects, 2);
  EXPECT_EQ(actions.shown, kReconnectInterval + 1);
  EXPECT_EQ(actions.redraws, kReconnectInterval + 1);
  EXPECT_EQ(clock.TickCount(), (kReconnectInterval + 1) * ConnectionLostHandling::kWaitMs);

  state.worldEntered = true;
  for (int i = 0; i < 2 * kReconnectInterval; ++i) lost.Run("reason");
  EXPECT_EQ(actions.reconnects, 2);
}

// A real socket pair over loopback: the seed, then enciphered bytes, then a compressed
// reply dispatched by Poll.
TEST(LoopbackConnection, SeedThenEncipheredBytesThenCompressedReply) {
  // Port 0 lets the operating system pick a free port, read back through Port().
  auto network = platform::MakePosixNetwork();
  std::string error;
  auto listener = network->Listen(0x7F000001, 0, &error);
  ASSERT_TRUE(listener) << error;

  NetState state;
  state.loginKey = 0xC0A80001;
  Dispatcher dispatcher;
  std::vector<ByteVector> received;
  dispatcher.Register(
      0x1D, [&](std::span<const uint8_t> m) { received.emplace_back(m.begin(), m.end()); });
  RecordingActions actions;
  platform::ManualClock clock;
  ConnectionLostHandling lost(state, actions, clock);
  CNetConnection connection(NetContext{*network, clock, state, dispatcher, lost, nullptr});
  // On a real socket the connect may still be under way, so only failure is ruled out.
  ASSERT_NE(connection.Connect(0x7F000001, listener->Port()), ConnectStatus::Failed);

  std::unique_ptr<platform::TcpSocket> server;
  // Waits up to 200 times 10 ms for the listener to accept.
  for (int i = 0; i < 200 && !server; ++i) {
    platform::TcpListener* listeners[] = {listener.get()};
    platform::WaitReadable({}, listeners, 10);
    server = listener->Accept();
  }
  ASSERT_TRUE(server);
  // Accepted, so the handshake is done: the next poll finds the connection standing.
  connection.Poll();
  ASSERT_TRUE(connection.connected());

  std::array<uint8_t, 64> buffer{};
  connection.SendServerMessage(BuildUseRequest(buffer, 0x40001234));
  connection.Poll();

  ByteVector got;
  // Collects 9 bytes: the 4-byte seed followed by the 5-byte use request.
  for (int i = 0; i < 200 && got.size() < 9; ++i) {
    platform::TcpSocket* sockets[] = {server.get()};
    platform::WaitReadable(sockets, {}, 10);
    std::array<uint8_t, 64> chunk{};
    const long n = server->Receive(chunk);
    if (n > 0) got.insert(got.end(), chunk.begin(), chunk.begin() + n);
  }
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(ByteVector(got.begin(), got.begin() + 4), (ByteVector{0xC0, 0xA8, 0x00, 0x01}));
  ByteVector message(got.begin() + 4, got.end());
  // A fresh cipher with the same key undoes the encipherment, since this is the first message
  // sent.
  Cipher(0xC0A80001).Apply(message);
  EXPECT_EQ(message, (ByteVector{0x06, 0x40, 0x00, 0x12, 0x34}));

  // Compression applies to what is received: the two compressed frames are dispatched by Poll in
  // the order they were sent.
  connection.EnableCompression();
  ByteVector packed;
  CompressMessage(MakeMessage(0x1D, 9), packed);
  CompressMessage(MakeMessage(0x1D, 8), packed);
  ASSERT_TRUE(server->SendAll(packed));
  for (int i = 0; i < 200 && received.size() < 2; ++i) {
    clock.Advance(1);
    connection.Poll();
    if (received.size() < 2) platform::WaitReadable({}, {}, 5);
  }
  EXPECT_EQ(received, (std::vector<ByteVector>{MakeMessage(0x1D, 9), MakeMessage(0x1D, 8)}));
  EXPECT_EQ(actions.shown, 0);
}

}  // namespace
}  // namespace kv::net::testing
