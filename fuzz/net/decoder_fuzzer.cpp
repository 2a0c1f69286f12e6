// The decoder against a plain bit-by-bit decoding of the same stream: any bytes, or any
// messages compressed, fed in pieces of many sizes into outputs of many sizes, must give
// the same bytes, the same consumed input and the same resume bit. Pieces of a few
// hundred bytes and more take the decoder's two-ended path; small ones its tail.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// symbol + 1 for each (length, code) pair; 0 where no code is.
class CodeBook {
 public:
  CodeBook() {
    for (int s = 0; s < kv::net::kHuffmanSymbolCount; ++s) {
      table_[kHuffmanCodes[s].bits][kHuffmanCodes[s].code] = int16_t(s + 1);
    }
  }
  KV_NO_COVERAGE int Symbol(int bits, uint32_t code) const { return table_[bits][code] - 1; }

 private:
  // A plain array: the checked container's bounds test on every bit would cost as much.
  int16_t table_[kMaxCodeBits + 1][1u << kMaxCodeBits] = {};
};

// Reads one bit at a time until a code is complete; stops at a full output or at a code
// the input cuts off, which it reads again from its start once more input has come.
struct PlainDecoder {
  unsigned resumeBit = 0;

  KV_NO_COVERAGE size_t Decode(std::span<const uint8_t> in, std::vector<uint8_t>& out, size_t capacity) {
    static const CodeBook book;
    size_t pos = resumeBit, complete = resumeBit;
    int bits = 0;
    uint32_t code = 0;
    while (pos < in.size() * 8 && out.size() < capacity) {
      code = (code << 1) | ((in[pos / 8] >> (7 - pos % 8)) & 1u);
      ++bits;
      ++pos;
      const int symbol = book.Symbol(bits, code);
      if (symbol < 0) continue;
      if (symbol == kv::net::kEndSymbol) {
        pos = (pos + 7) / 8 * 8;
      } else {
        out.push_back(uint8_t(symbol));
      }
      complete = pos;
      bits = 0;
      code = 0;
    }
    resumeBit = unsigned(complete % 8);
    return complete / 8;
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
  std::vector<uint8_t> fastPending, plainPending, produced;
  static std::vector<uint8_t> room(1 << 14);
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
    produced.clear();
    const size_t consumed = plain.Decode(plainPending, produced, capacity);
    plainPending.erase(plainPending.begin(), plainPending.begin() + long(consumed));
    if (r.produced != produced.size() || r.consumed != consumed ||
        fast.resumeBit() != plain.resumeBit ||
        !std::equal(produced.begin(), produced.end(), room.begin())) {
      std::abort();
    }
  }
  return 0;
}
