// The receive path on byte buffers: framing, the server's pause, framing errors,
// decompression across reads.
#include <gtest/gtest.h>

#include "net/encoder.h"
#include "net_fakes.h"

namespace kv::net::testing {
namespace {

class ReceiveTest : public ::testing::Test, public ConnectionFixture {
 protected:
  void Feed(const ByteVector& bytes) { connection.ProcessReceived(bytes); }
};

ByteVector Pause(bool on) { return {0x33, uint8_t(on ? 1 : 0)}; }

TEST_F(ReceiveTest, VariableMessageSplitAcrossTwoReadsIsDispatchedOnceWhole) {
  const ByteVector speech = MakeMessage(0x1C, 0x41, 300);
  Feed(ByteVector(speech.begin(), speech.begin() + 2));  // not even the whole length field
  Feed(ByteVector(speech.begin() + 2, speech.begin() + 100));
  EXPECT_TRUE(received.empty());
  Feed(ByteVector(speech.begin() + 100, speech.end()));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], speech);  // length field still big-endian
}

TEST_F(ReceiveTest, StreamCutAtEveryByteDispatchesTheSameMessages) {
  const std::vector<ByteVector> messages = {MakeMessage(0x1D, 1),    MakeMessage(0x1C, 2, 20),
                                            MakeMessage(0x55),       MakeMessage(0x22, 3),
                                            MakeMessage(0xAE, 4, 0), MakeMessage(0x4F, 5)};
  const ByteVector stream = Concat(messages);
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    ConnectionFixture f;
    f.connection.ProcessReceived(ByteVector(stream.begin(), stream.begin() + long(cut)));
    f.connection.ProcessReceived(ByteVector(stream.begin() + long(cut), stream.end()));
    EXPECT_EQ(f.received, messages) << cut;
  }
}

TEST_F(ReceiveTest, LoneOneByteMessageWaitsForTheNextByte) {
  Feed(MakeMessage(0x55));
  EXPECT_TRUE(received.empty());
  Feed(MakeMessage(0x4F));
  EXPECT_EQ(received, (std::vector<ByteVector>{MakeMessage(0x55), MakeMessage(0x4F)}));
}

TEST_F(ReceiveTest, PauseHoldsMessagesUntilResumeThenDispatchesInOrder) {
  const ByteVector a = MakeMessage(0x1D, 1), b = MakeMessage(0x1C, 2, 9), c = MakeMessage(0x22, 3);
  Feed(Concat({Pause(true), a, b, c}));
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(connection.framer().queueing());
  Feed(Concat({Pause(false), MakeMessage(0x4F)}));
  EXPECT_EQ(received, (std::vector<ByteVector>{a, b, c, MakeMessage(0x4F)}));
  EXPECT_FALSE(connection.framer().queueing());
}

TEST_F(ReceiveTest, SecondPauseWhilePausedIsRemovedAndChangesNothing) {
  const ByteVector a = MakeMessage(0x1D, 1), b = MakeMessage(0x22, 2);
  Feed(Concat({Pause(true), a, Pause(true), b}));
  EXPECT_EQ(connection.framer().queuedCount(), 2u);
  Feed(Concat({Pause(false), MakeMessage(0x4F)}));
  EXPECT_EQ(received, (std::vector<ByteVector>{a, b, MakeMessage(0x4F)}));
  // The pause messages themselves never reach a handler.
  for (const auto& m : received) EXPECT_NE(m[0], kPauseMessageId);
}

TEST_F(ReceiveTest, ResumeWithoutPauseDoesNothing) {
  Feed(Concat({Pause(false), MakeMessage(0x1D), MakeMessage(0x22)}));
  EXPECT_EQ(received.size(), 2u);
}

// Held messages that fill the whole buffer are released early, in order, instead of
// blocking the stream for good.
TEST_F(ReceiveTest, HeldMessagesThatFillTheBufferAreReleasedInOrder) {
  std::vector<ByteVector> messages;
  for (int i = 0; i < 14000; ++i) messages.push_back(MakeMessage(0x1D, uint8_t(i)));  // 70000 bytes
  messages.push_back(MakeMessage(0x55));
  Feed(Concat({Pause(true), Concat(messages), MakeMessage(0x55)}));
  messages.pop_back();
  ASSERT_EQ(received.size(), messages.size() + 1);
  EXPECT_TRUE(std::equal(messages.begin(), messages.end(), received.begin()));
}

// Held messages filling the buffer up to a lone one-byte message in its last byte.
TEST_F(ReceiveTest, FullBufferEndingInALoneByteIsReleased) {
  std::vector<ByteVector> messages;
  size_t size = 0;
  while (size + 5 < kNetBufferSize) messages.push_back(MakeMessage(0x1D)), size += 5;
  while (size < kNetBufferSize) messages.push_back(MakeMessage(0x55)), size += 1;
  Feed(Concat({Pause(true), Concat(messages)}));
  EXPECT_EQ(received.size(), messages.size() - 1);  // the last waits for a following byte
  Feed(MakeMessage(0x22));
  messages.push_back(MakeMessage(0x22));
  EXPECT_EQ(received, messages);
}

TEST_F(ReceiveTest, FramingErrorsCloseTheStreamAndRunConnectionLost) {
  struct Case {
    const char* what;
    ByteVector bytes;
  };
  const Case cases[] = {
      {"id above the table", {0xBA, 0, 0, 0}},
      {"id 0xFF", {0xFF, 0xFF}},
      {"variable length 0", {0x1C, 0x00, 0x00, 0x00}},
      {"variable length 2", {0x1C, 0x00, 0x02, 0x00}},
  };
  for (const Case& c : cases) {
    ConnectionFixture f;
    f.connection.ProcessReceived(Concat({MakeMessage(0x1D), c.bytes, MakeMessage(0x22)}));
    EXPECT_EQ(f.received, std::vector<ByteVector>{MakeMessage(0x1D)}) << c.what;
    EXPECT_EQ(f.actions.shown, 1) << c.what;
    // The broken stream is gone: a fresh one frames from its start.
    f.connection.ProcessReceived(Concat({MakeMessage(0x22), MakeMessage(0x22)}));
    EXPECT_EQ(f.received.size(), 3u) << c.what;
  }
}

TEST_F(ReceiveTest, IdsBelow0x11NeverReachAHandler) {
  Feed(Concat({MakeMessage(0x0B), MakeMessage(0x01), MakeMessage(0x1D), MakeMessage(0x22)}));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0][0], 0x1D);
  EXPECT_EQ(state.lastMessageId, 0x22);
}

TEST_F(ReceiveTest, CompressedStreamCutAtEveryByteDispatchesTheSameMessages) {
  const std::vector<ByteVector> messages = {MakeMessage(0x1C, 0x20, 30), MakeMessage(0x1D, 0),
                                            MakeMessage(0x55), MakeMessage(0x77, 0xFF),
                                            MakeMessage(0xAE, 7, 1)};
  ByteVector packed;
  for (const auto& m : messages) CompressMessage(m, packed);
  CompressMessage(MakeMessage(0x22), packed);  // frees the one-byte message
  for (size_t cut = 0; cut <= packed.size(); ++cut) {
    ConnectionFixture f;
    f.connection.EnableCompression();
    f.connection.ProcessReceived(ByteVector(packed.begin(), packed.begin() + long(cut)));
    f.connection.ProcessReceived(ByteVector(packed.begin() + long(cut), packed.end()));
    ASSERT_EQ(f.received.size(), messages.size() + 1) << cut;
    EXPECT_TRUE(std::equal(messages.begin(), messages.end(), f.received.begin())) << cut;
  }
}

// A message split over several compressed pieces (the server may compress a message
// in parts) and a stream of more than one buffer of output.
TEST_F(ReceiveTest, CompressedStreamLargerThanTheBuffers) {
  connection.EnableCompression();
  std::vector<ByteVector> messages;
  ByteVector packed;
  for (int i = 0; i < 3000; ++i) {
    messages.push_back(MakeMessage(0x1C, uint8_t(i), size_t(i % 100)));
    CompressMessage(messages.back(), packed);
  }
  CompressMessage(MakeMessage(0x22), packed);
  for (size_t i = 0; i < packed.size(); i += 40000) {
    Feed(ByteVector(packed.begin() + long(i),
                    packed.begin() + long(std::min(packed.size(), i + 40000))));
  }
  ASSERT_EQ(received.size(), messages.size() + 1);
  EXPECT_TRUE(std::equal(messages.begin(), messages.end(), received.begin()));
}

// A handler may start a new connection (the relay): what is left of the old stream is
// not dispatched.
TEST_F(ReceiveTest, HandlerThatReconnectsStopsTheOldStream) {
  network.nextSocket = std::make_shared<FakeTcpState>();
  state.standalone = 0x7F000001;
  dispatcher.Register(0x1D, [this](std::span<const uint8_t>) {
    received.push_back({0x1D});
    connection.Connect(0x7F000001, 2593);
  });
  Feed(Concat({MakeMessage(0x22), MakeMessage(0x1D), MakeMessage(0x22), MakeMessage(0x22)}));
  EXPECT_EQ(received.size(), 2u);
  EXPECT_TRUE(connection.connected());
}

}  // namespace
}  // namespace kv::net::testing
