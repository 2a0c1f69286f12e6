// The server's per-client parser: seeds, deciphering, framing, and the inputs that
// must break a stream rather than the server.
#include "client_stream.h"

#include <gtest/gtest.h>

#include <random>

#include "net/cipher.h"
#include "net/message_table.h"
#include "net/requests/login_requests.h"
#include "net/requests/movement_requests.h"
#include "net/requests/other_requests.h"
#include "net/requests/speech_requests.h"

namespace kv::server {
namespace {

std::vector<uint8_t> AccountLogin(const std::string& account = "alice") {
  uint8_t buffer[64];
  Bytes m = net::BuildAccountLogin(buffer, account, "secret", 7);
  return {m.begin(), m.end()};
}

// Enciphers the message with a cipher keyed by the seed, then puts the seed in front as four
// big-endian bytes.
std::vector<uint8_t> Seeded(uint32_t seed, std::vector<uint8_t> message) {
  net::Cipher cipher(seed);
  cipher.Apply(message);
  std::vector<uint8_t> bytes(4 + message.size());
  StoreBE32(bytes.data(), seed);
  std::copy(message.begin(), message.end(), bytes.begin() + 4);
  return bytes;
}

TEST(ClientStream, SeededStreamDeciphersInAnyPieces) {
  const std::vector<uint8_t> plain = AccountLogin();
  const std::vector<uint8_t> wire = Seeded(0x7F000001, plain);
  for (SeedMode mode : {SeedMode::Expected, SeedMode::Detect}) {
    ClientStream stream(mode, 0x80);
    for (uint8_t byte : wire) {
      // Fed one byte at a time, Next hands out nothing until the last byte arrives, in both modes.
      ASSERT_FALSE(stream.Next());
      stream.Feed(Bytes(&byte, 1));
    }
    auto message = stream.Next();
    ASSERT_TRUE(message);
    EXPECT_EQ(std::vector<uint8_t>(message->begin(), message->end()), plain);
    EXPECT_EQ(stream.seed(), 0x7F000001u);
    EXPECT_EQ(stream.mode(), SeedMode::Expected);
  }
}

TEST(ClientStream, DetectsWhetherTheClientSendsASeed) {
  // Plain first messages, and seeds that begin like them.
  struct Case {
    uint8_t firstId;
    bool seeded;
    uint32_t seed;
  };
  // 0x80A1B2C3 starts with the login's own id byte. 0x12345678 is the same value the game login is
  // built with, so looking at the leading bytes alone cannot tell a seed from a plain message.
  const Case cases[] = {
      {0x80, false, 0}, {0x80, true, 0x7F000001}, {0x80, true, 0x80A1B2C3},
      {0x91, false, 0}, {0x91, true, 0x12345678},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> plain;
    if (c.firstId == 0x80) {
      plain = AccountLogin();
    } else {
      uint8_t buffer[80];
      Bytes m = net::BuildGameLogin(buffer, 0x12345678, "alice", "secret");
      plain.assign(m.begin(), m.end());
    }
    const std::vector<uint8_t> wire = c.seeded ? Seeded(c.seed, plain) : plain;
    ClientStream stream(SeedMode::Detect, c.firstId);
    stream.Feed(wire);
    auto message = stream.Next();
    ASSERT_TRUE(message) << std::hex << c.seed;
    EXPECT_EQ(std::vector<uint8_t>(message->begin(), message->end()), plain);
    // Detect settles on Expected or Absent after the first message.
    EXPECT_EQ(stream.mode(), c.seeded ? SeedMode::Expected : SeedMode::Absent);
  }
}

TEST(ClientStream, FramesFixedAndVariableMessagesBackToBack) {
  uint8_t buffer[64];
  std::vector<uint8_t> wire;
  for (Bytes m : {net::BuildWalkRequest(buffer, 2, 0)}) wire.insert(wire.end(), m.begin(), m.end());
  Bytes speech = net::BuildSpeech(buffer, 0, 0x3B2, 3, "hello");
  wire.insert(wire.end(), speech.begin(), speech.end());
  Bytes keepAlive = net::BuildKeepAlive(buffer, 9);
  wire.insert(wire.end(), keepAlive.begin(), keepAlive.end());

  ClientStream stream(SeedMode::Absent, 0x80);
  stream.Feed(wire);
  std::vector<size_t> lengths;
  while (auto m = stream.Next()) lengths.push_back(m->size());
  // The walk and keep-alive sizes come from the length table, and the speech size comes from its
  // own length field.
  EXPECT_EQ(lengths, (std::vector<size_t>{3, 14, 2}));
  EXPECT_FALSE(stream.broken());
}

TEST(ClientStream, BreaksOnInputThatCannotBeFramed) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    StreamError error;
  };
  const Case cases[] = {
      {"id above the table", {0xBA, 0, 0}, StreamError::UnknownId},
      {"id 0xFF", {0xFF}, StreamError::UnknownId},
      {"length below its header", {0x03, 0x00, 0x02}, StreamError::BadLength},
      {"length zero", {0xAD, 0x00, 0x00}, StreamError::BadLength},
      {"oversize length", {0x03, 0xFF, 0xFF}, StreamError::TooLong},
  };
  for (const Case& c : cases) {
    ClientStream stream(SeedMode::Absent, 0x80);
    stream.Feed(c.bytes);
    EXPECT_FALSE(stream.Next()) << c.what;
    EXPECT_EQ(stream.error(), c.error) << c.what;
    // Once broken, the stream refuses any further input.
    EXPECT_FALSE(stream.Feed(c.bytes)) << c.what;
  }
}

TEST(ClientStream, RefusesToHoldMoreThanItsLimit) {
  ClientStream stream(SeedMode::Absent, 0x80);
  // A variable message that claims the most a client may send, never completed.
  std::vector<uint8_t> head = {0x03, uint8_t(ClientStream::kMaxMessageLength >> 8),
                               uint8_t(ClientStream::kMaxMessageLength & 0xFF)};
  stream.Feed(head);
  std::vector<uint8_t> filler(ClientStream::kMaxMessageLength - 4, 'a');
  stream.Feed(filler);
  EXPECT_FALSE(stream.Next());
  EXPECT_FALSE(stream.broken());
  std::vector<uint8_t> flood(ClientStream::kMaxBuffered, 'b');
  // Adding kMaxBuffered more bytes to the held bytes goes past the limit and breaks the stream
  // with Overflow.
  EXPECT_FALSE(stream.Feed(flood));
  EXPECT_EQ(stream.error(), StreamError::Overflow);
}

// Random bytes in random pieces: every message handed out has its table length and
// lies inside what was fed; the stream never crashes and never reads past its data.
TEST(ClientStream, RandomBytesAreFramedOrRefused) {
  // A fixed seed makes every run feed the same bytes in the same pieces.
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    // The rounds cycle through three seed modes and both first ids.
    const SeedMode mode = SeedMode(round % 3);
    ClientStream stream(mode, round % 2 ? 0x80 : 0x91);
    std::vector<uint8_t> bytes(random() % 3000);
    // Every fourth round uses only ids below 0xBA, so framing goes deeper than the first unknown
    // id.
    for (uint8_t& b : bytes) b = uint8_t(random() % (round % 4 == 0 ? 0xBA : 256));
    size_t at = 0;
    while (at < bytes.size() && !stream.broken()) {
      // Pieces are 1 to 200 bytes long, cut short at the end of the data.
      const size_t piece = std::min(bytes.size() - at, size_t(1 + random() % 200));
      stream.Feed(Bytes(bytes.data() + at, piece));
      at += piece;
      while (auto m = stream.Next()) {
        ASSERT_FALSE(m->empty());
        ASSERT_TRUE(net::IsKnownMessage((*m)[0]));
        if (auto fixed = net::FixedMessageLength((*m)[0])) {
          ASSERT_EQ(m->size(), *fixed);
        } else {
          // A variable message's size must equal the big-endian length in bytes one and two.
          ASSERT_EQ(m->size(), LoadBE16(m->data() + 1));
          ASSERT_LE(m->size(), ClientStream::kMaxMessageLength);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kv::server
