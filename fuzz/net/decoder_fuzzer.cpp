// The decoder against a plain decoding of the same stream straight from the code list:
// any bytes, or any messages compressed, fed in pieces of many sizes into outputs of many
// sizes, must give the same bytes, the same consumed input and the same resume bit. Pieces of a few
// hundred bytes and more take the decoder's two-ended path; small ones its tail.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "net/decoder.h"
#include "net/encoder.h"
#include "net/huffman_code.h"

namespace {

using kv::net::kHuffmanCodes;
using kv::net::kMaxCodeBits;

// The oracle, not what is under test: no coverage feedback or address checks in it, which
// would cost a traced comparison and a shadow check per bit.
#if defined(__clang__)
#define KV_NO_COVERAGE __attribute__((no_sanitize("coverage", "address"), noinline))
#else
#define KV_NO_COVERAGE
#endif

// For every kMaxCodeBits-bit string, the one code it starts with (the code is complete
// and prefix-free), found by filling each code's share of the strings.
class CodeBook {
 public:
  struct Entry {
    int16_t symbol;
    uint8_t bits;
  };
  CodeBook() {
    for (int s = 0; s < kv::net::kHuffmanSymbolCount; ++s) {
      const unsigned spare = kMaxCodeBits - kHuffmanCodes[s].bits;
      for (unsigned fill = 0; fill < (1u << spare); ++fill) {
        table_[(unsigned(kHuffmanCodes[s].code) << spare) | fill] = {int16_t(s),
                                                                     kHuffmanCodes[s].bits};
      }
    }
  }
  KV_NO_COVERAGE Entry At(unsigned prefix) const { return table_[prefix]; }

 private:
  // A plain array: the checked container's bounds test on every code would cost as much.
  Entry table_[1u << kMaxCodeBits] = {};
};

// The bits of `in` from `pos` on, kMaxCodeBits of them, zeros past the end. Raw pointers
// here and below: the standard containers' members would each be traced.
KV_NO_COVERAGE unsigned PeekBits(const uint8_t* in, size_t size, size_t pos) {
  uint32_t window = 0;
  for (size_t byte = pos / 8; byte < pos / 8 + 3; ++byte) {
    window = (window << 8) | (byte < size ? in[byte] : 0u);
  }
  return (window >> (24 - pos % 8 - kMaxCodeBits)) & ((1u << kMaxCodeBits) - 1);
}

// A code at a time from the code list alone; stops at a full output or at a code the
// input cuts off, which it reads again from its start once more input has come.
struct PlainDecoder {
  unsigned resumeBit = 0;
  size_t produced = 0;

  // Returns the whole input bytes finished with; the bytes go to out[0, produced).
  KV_NO_COVERAGE size_t Decode(const uint8_t* in, size_t size, uint8_t* out, size_t capacity) {
    static const CodeBook book;
    size_t pos = resumeBit;
    produced = 0;
    while (pos < size * 8 && produced < capacity) {
      const CodeBook::Entry e = book.At(PeekBits(in, size, pos));
      if (pos + e.bits > size * 8) break;
      pos += e.bits;
      if (e.symbol == kv::net::kEndSymbol) {
        pos = (pos + 7) / 8 * 8;
      } else {
        out[produced++] = uint8_t(e.symbol);
      }
    }
    resumeBit = unsigned(pos % 8);
    return pos / 8;
  }
};

// Sizes drawn from the input's first bytes, so the fuzzer steers them too.
class Sizes {
 public:
  explicit Sizes(uint32_t seed) : state_(seed | 1) {}
  size_t Next(size_t most) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return 1 + state_ % most;
  }

 private:
  uint32_t state_;
};

// Messages taken from plain bytes: each message's length is its first byte.
std::vector<uint8_t> CompressedMessages(std::span<const uint8_t> plain) {
  std::vector<uint8_t> out;
  while (!plain.empty()) {
    const size_t length = std::min<size_t>(plain[0], plain.size() - 1);
    kv::net::CompressMessage(plain.subspan(1, length), out);
    plain = plain.subspan(1 + length);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool compress = data[0] & 1;
  Sizes sizes(uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2]);
  std::span<const uint8_t> rest(data + 3, size - 3);
  const std::vector<uint8_t> stream =
      compress ? CompressedMessages(rest) : std::vector<uint8_t>(rest.begin(), rest.end());

  kv::net::Decoder fast;
  PlainDecoder plain;
  std::vector<uint8_t> fastPending, plainPending;
  static std::vector<uint8_t> room(1 << 14), plainRoom(1 << 14);
  for (size_t at = 0; at < stream.size();) {
    const size_t piece = std::min(stream.size() - at, sizes.Next(data[1] & 1 ? 4096 : 64));
    const auto from = stream.begin() + long(at), to = from + long(piece);
    fastPending.insert(fastPending.end(), from, to);
    plainPending.insert(plainPending.end(), from, to);
    at += piece;
    // Room for a whole piece's output, or less to stop the decoder partway.
    const size_t capacity =
        std::min(room.size(), data[2] & 1 ? sizes.Next(room.size()) : fastPending.size() * 4 + 8);
    const kv::net::DecodeResult r = fast.Decode(fastPending, {room.data(), capacity});
    fastPending.erase(fastPending.begin(), fastPending.begin() + long(r.consumed));
    const size_t consumed =
        plain.Decode(plainPending.data(), plainPending.size(), plainRoom.data(), capacity);
    plainPending.erase(plainPending.begin(), plainPending.begin() + long(consumed));
    if (r.produced != plain.produced || r.consumed != consumed ||
        fast.resumeBit() != plain.resumeBit ||
        std::memcmp(room.data(), plainRoom.data(), r.produced) != 0) {
      std::abort();
    }
  }
  return 0;
}
