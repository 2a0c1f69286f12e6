// The pieces shared with the tools: length table, cipher, compression code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "net/cipher.h"
#include "net/decoder.h"
#include "net/encoder.h"
#include "net/huffman_code.h"
#include "net/message_table.h"

namespace kv::net {
namespace {

using ByteVector = std::vector<uint8_t>;

TEST(MessageTable, LengthsAtRowEdgesAndVariables) {
  struct Case {
    uint8_t id;
    std::optional<size_t> fixed;
  };
  const Case cases[] = {
      {0x00, 100}, {0x03, std::nullopt}, {0x0F, 61},  {0x10, 215}, {0x1B, 37},
      {0x33, 2},   {0x35, 653},          {0x44, 713}, {0x55, 1},   {0x80, 62},
      {0x9C, 309}, {0xA4, 149},          {0xB5, 64},  {0xB9, 3},   {0xB8, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(FixedMessageLength(c.id), c.fixed) << int(c.id);
    EXPECT_EQ(IsVariableMessage(c.id), !c.fixed.has_value()) << int(c.id);
  }
  EXPECT_TRUE(IsKnownMessage(0xB9));
  EXPECT_FALSE(IsKnownMessage(0xBA));
  EXPECT_FALSE(FixedMessageLength(0xFF).has_value());
  EXPECT_STREQ(MessageName(0x80, Direction::ClientToServer), "account login");
  EXPECT_STREQ(MessageName(0x22, Direction::ServerToClient), "walk acknowledged");
  EXPECT_STREQ(MessageName(0xC0, Direction::ServerToClient), "unknown");
}

// Registers worked out by hand from the seed formulas and the step.
TEST(Cipher, RegistersAndKeystreamOfTheFirstBytes) {
  struct Case {
    uint32_t seed;
    uint32_t r1[3];
    uint32_t r2[3];
  };
  const Case cases[] = {
      {0x7F000001, {0xB16D62E7, 0xD6C7033E, 0xE51233D2}, {0xEDCB06C1, 0xACF91087, 0x0C601BA4}},
      {0x00000000, {0xB16C62E6, 0, 0}, {0x92CB79C1, 0, 0}},
  };
  for (const Case& c : cases) {
    Cipher cipher(c.seed);
    for (int i = 0; i < 3 && (i == 0 || c.r1[i] != 0); ++i) {
      EXPECT_EQ(cipher.register1(), c.r1[i]) << i;
      EXPECT_EQ(cipher.register2(), c.r2[i]) << i;
      // The key of each byte is the low byte of register 1.
      EXPECT_EQ(cipher.Apply(0x00), uint8_t(c.r1[i]));
    }
  }
}

TEST(Cipher, SameSeedDeciphers) {
  ByteVector plain(1000);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 7);
  ByteVector bytes = plain;
  Cipher(0xDEADBEEF).Apply(bytes);
  EXPECT_NE(bytes, plain);
  Cipher(0xDEADBEEF).Apply(bytes);
  EXPECT_EQ(bytes, plain);
}

TEST(HuffmanCode, IsACompletePrefixCode) {
  // Kraft sum of exactly 1 over distinct prefix-free codes.
  uint64_t kraft = 0;
  for (const HuffmanCode& c : kHuffmanCodes) {
    ASSERT_GE(c.bits, 2);
    ASSERT_LE(c.bits, kMaxCodeBits);
    kraft += uint64_t(1) << (kMaxCodeBits - c.bits);
  }
  EXPECT_EQ(kraft, uint64_t(1) << kMaxCodeBits);
  for (int a = 0; a < kHuffmanSymbolCount; ++a) {
    for (int b = 0; b < kHuffmanSymbolCount; ++b) {
      const HuffmanCode ca = kHuffmanCodes[a], cb = kHuffmanCodes[b];
      if (a == b || ca.bits > cb.bits) continue;
      EXPECT_NE(cb.code >> (cb.bits - ca.bits), ca.code) << a << " prefixes " << b;
    }
  }
}

// A bit-by-bit decoder straight from the code table, to hold the fast one against.
struct ReferenceDecoder {
  unsigned resumeBit = 0;

  DecodeResult Decode(const ByteVector& in, ByteVector& out, size_t capacity) {
    std::map<std::pair<int, uint32_t>, int> codes;
    for (int s = 0; s < kHuffmanSymbolCount; ++s) {
      codes[{kHuffmanCodes[s].bits, kHuffmanCodes[s].code}] = s;
    }
    size_t pos = resumeBit, complete = resumeBit;
    const size_t total = in.size() * 8;
    int bits = 0;
    uint32_t value = 0;
    while (pos < total && out.size() < capacity) {
      value = (value << 1) | ((in[pos / 8] >> (7 - pos % 8)) & 1);
      ++bits;
      ++pos;
      auto it = codes.find({bits, value});
      if (it == codes.end()) continue;
      if (it->second == kEndSymbol) {
        pos = (pos + 7) / 8 * 8;
      } else {
        out.push_back(uint8_t(it->second));
      }
      complete = pos;
      bits = 0;
      value = 0;
    }
    resumeBit = unsigned(complete % 8);
    return {complete / 8, 0};
  }
};

ByteVector Concat(const std::vector<ByteVector>& parts) {
  ByteVector all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

ByteVector Compress(const std::vector<ByteVector>& messages) {
  ByteVector out;
  for (const auto& m : messages) CompressMessage(m, out);
  return out;
}

std::vector<ByteVector> RandomMessages(std::mt19937& rng, int count, size_t maxSize) {
  std::vector<ByteVector> messages(count);
  for (auto& m : messages) {
    m.resize(std::uniform_int_distribution<size_t>(0, maxSize)(rng));
    // Mostly small values, like real messages, with every byte value possible.
    for (auto& b : m) b = uint8_t(rng() % 4 == 0 ? rng() : rng() % 8);
  }
  return messages;
}

TEST(Compression, RoundTripsRandomMessages) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 50; ++trial) {
    const auto messages = RandomMessages(rng, 1 + trial % 9, 300);
    const ByteVector packed = Compress(messages);
    ByteVector out(70000);
    Decoder decoder;
    const DecodeResult r = decoder.Decode(packed, out);
    out.resize(r.produced);
    EXPECT_EQ(out, Concat(messages)) << trial;
    EXPECT_EQ(r.consumed, packed.size());
    EXPECT_EQ(decoder.resumeBit(), 0u);
  }
}

// Runs the fast decoder and the reference side by side over the same pieces of input,
// checking after each piece that output, bytes consumed and resume position agree.
struct Lockstep {
  Decoder fast;
  ReferenceDecoder slow;
  ByteVector fastPending, slowPending, fastOut, slowOut;

  void Feed(const ByteVector& bytes, size_t from, size_t to, size_t capacity) {
    fastPending.insert(fastPending.end(), bytes.begin() + long(from), bytes.begin() + long(to));
    slowPending.insert(slowPending.end(), bytes.begin() + long(from), bytes.begin() + long(to));
    ByteVector out(capacity - std::min(capacity, fastOut.size()));
    const DecodeResult r = fast.Decode(fastPending, out);
    fastOut.insert(fastOut.end(), out.begin(), out.begin() + long(r.produced));
    fastPending.erase(fastPending.begin(), fastPending.begin() + long(r.consumed));
    const DecodeResult s = slow.Decode(slowPending, slowOut, capacity);
    slowPending.erase(slowPending.begin(), slowPending.begin() + long(s.consumed));
    ASSERT_EQ(fastOut, slowOut);
    ASSERT_EQ(r.consumed, s.consumed);
    ASSERT_EQ(fast.resumeBit(), slow.resumeBit);
  }
  // All of `bytes` in pieces of least..least+spread-1 bytes.
  void FeedInPieces(const ByteVector& bytes, size_t capacity, std::mt19937& rng, size_t least,
                    size_t spread) {
    for (size_t i = 0; i < bytes.size();) {
      const size_t n = std::min(bytes.size() - i, least + rng() % spread);
      Feed(bytes, i, i + n, capacity);
      if (::testing::Test::HasFatalFailure()) return;
      i += n;
    }
  }
};

// Every prefix of a stream, then the rest: a code cut at the end of a read resumes.
TEST(Compression, StreamCutAtEveryByteResumes) {
  std::mt19937 rng(11);
  const auto messages = RandomMessages(rng, 6, 40);
  const ByteVector packed = Compress(messages);
  for (size_t cut = 0; cut <= packed.size(); ++cut) {
    Lockstep run;
    run.Feed(packed, 0, cut, 1 << 16);
    run.Feed(packed, cut, packed.size(), 1 << 16);
    EXPECT_EQ(run.fastOut, Concat(messages)) << cut;
    EXPECT_TRUE(run.fastPending.empty()) << cut;
  }
}

TEST(Compression, ArbitraryBitsDecodeLikeTheReferenceInSmallPieces) {
  std::mt19937 rng(3);
  for (int trial = 0; trial < 300; ++trial) {
    ByteVector input(std::uniform_int_distribution<size_t>(0, 64)(rng));
    for (auto& b : input) b = uint8_t(rng());
    const size_t capacity = 1 + rng() % 80;
    Lockstep run;
    SCOPED_TRACE(trial);
    run.FeedInPieces(input, capacity, rng, 1, 9);
  }
}

// Game messages are mostly zeros: long runs, cut anywhere by the end of a read or by a
// full output, decode as the reference does.
TEST(Compression, RunsOfZerosDecodeLikeTheReferenceInAnyPieces) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<ByteVector> messages(1 + trial % 7);
    for (auto& m : messages) {
      while (m.size() < 200) {
        m.insert(m.end(), rng() % 70, 0);
        m.push_back(uint8_t(rng()));
      }
    }
    const ByteVector packed = Compress(messages);
    const size_t capacity = trial % 2 ? 1 << 16 : 40 + rng() % 200;
    Lockstep run;
    SCOPED_TRACE(trial);
    run.FeedInPieces(packed, capacity, rng, 1, 120);
    if (trial % 2) {
      EXPECT_EQ(run.fastOut, Concat(messages)) << trial;
    }
  }
}

// A piece of a few hundred bytes or more is decoded from its middle too, on a guess that a
// code starts there: whether the guess meets the decoding from the front or not, and
// whatever room the output has, the result is the reference's.
TEST(Compression, LargePiecesDecodeLikeTheReferenceWithAnyRoom) {
  std::mt19937 rng(13);
  for (int trial = 0; trial < 48; ++trial) {
    ByteVector input;
    if (trial % 2) {
      input = Compress(RandomMessages(rng, 30, 200));
    } else {
      input.resize(256 + rng() % 4000);
      for (auto& b : input) b = uint8_t(rng());
    }
    const size_t capacity = trial % 3 == 0 ? 1 << 16 : 1 + rng() % 8000;
    Lockstep run;
    SCOPED_TRACE(trial);
    run.FeedInPieces(input, capacity, rng, 200, 3000);
  }
}

TEST(Compression, EndSymbolSkipsTheRestOfItsByteOnlyInMidByte) {
  // 0x00 is "00" and the end symbol "1101": 0x00 + end = 6 bits, padded to one byte;
  // the next message starts on the next byte whatever the padding bits hold.
  const ByteVector midByte = {0b00110111, 0b00110100};  // junk "11" after the first end
  ByteVector out(8);
  Decoder decoder;
  DecodeResult r = decoder.Decode(midByte, out);
  EXPECT_EQ(r.produced, 2u);
  EXPECT_EQ(r.consumed, 2u);
  EXPECT_EQ(decoder.resumeBit(), 0u);

  // "00 00 1101": the end symbol ends exactly on the byte boundary and skips nothing.
  const ByteVector onBoundary = {0b00001101, 0b00110100};
  Decoder d2;
  r = d2.Decode(onBoundary, out);
  EXPECT_EQ(r.produced, 3u);  // 0x00, 0x00, then the second byte: 0x00 and end
  EXPECT_EQ(r.consumed, 2u);
}

TEST(Compression, OutputFullStopsAfterTheLastByteThatFits) {
  std::vector<ByteVector> messages = {ByteVector(100, 0x41)};
  const ByteVector packed = Compress(messages);
  ByteVector out(30);
  Decoder decoder;
  const DecodeResult first = decoder.Decode(packed, out);
  EXPECT_EQ(first.produced, 30u);
  EXPECT_LT(first.consumed, packed.size());
  ByteVector rest(packed.begin() + long(first.consumed), packed.end());
  ByteVector more(100);
  const DecodeResult second = decoder.Decode(rest, more);
  EXPECT_EQ(second.produced, 70u);
  EXPECT_EQ(second.consumed, rest.size());
}

}  // namespace
}  // namespace kv::net
