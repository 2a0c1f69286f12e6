#include "net/decoder.h"

#include <bit>
#include <cstring>

#include "net/bit_window.h"
#include "net/decode_tables.h"

namespace kv::net {
namespace {

using decode::BitWindow;

// Zero, the commonest byte of the game's messages, is "00" and no other code starts so:
// a window starting with three or more is a run of zero bytes, written at once. A window
// of 63 bits holds at most 31.
constexpr unsigned kZeroRunBits = 6;
constexpr ptrdiff_t kZeroRunRoom = 32;
static_assert(kHuffmanCodes[0].bits == 2 && kHuffmanCodes[0].code == 0);

// Four lookups of at most kFastBits each fit in the 56 bits a refill guarantees.
constexpr int kLookupsPerRefill = 4;
static_assert(kLookupsPerRefill * decode::kFastBits <= 56);
// Output room one block may touch: the zero run's write, or four entries' stores.
constexpr ptrdiff_t kBlockRoom = kZeroRunRoom;
static_assert(kBlockRoom >= (kLookupsPerRefill - 1) * decode::kMaxFastSymbols + 8);

// The bytes of a table entry in one store; up to two bytes past them are overwritten later.
inline void StoreSymbols(uint8_t* out, uint64_t symbols) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &symbols, 8);
  } else {
    for (unsigned i = 0; i < decode::kMaxFastSymbols; ++i) out[i] = uint8_t(symbols >> (8 * i));
  }
}

// One refill and what it pays for: a run of zeros, or up to four table lookups. Needs 8
// bytes of input and kBlockRoom bytes of output.
uint8_t* DecodeBlock(BitWindow& window, uint8_t* out) {
  window.RefillFast();
  if (window.Peek(kZeroRunBits) == 0) {
    const unsigned zeros = window.LeadingZeros() / 2;
    std::memset(out, 0, kZeroRunRoom);
    window.Consume(2 * zeros);
    return out + zeros;
  }
  for (int i = 0; i < kLookupsPerRefill; ++i) {
    const uint64_t e = decode::kFastTable[window.Peek(decode::kFastBits)];
    StoreSymbols(out, decode::FastSymbols(e));
    out += decode::FastCount(e);
    window.Consume(decode::FastBits(e));
    // A message ends: its last byte's padding is skipped, and the rest of this window
    // belongs to the next message, read at the next refill.
    if (e & decode::kEndFlag) {
      window.SkipToByteBoundary();
      break;
    }
  }
  return out;
}

}  // namespace

DecodeResult Decoder::Decode(std::span<const uint8_t> input, std::span<uint8_t> output) {
  if (input.empty()) return {};
  BitWindow window(input.data(), input.data(), input.data() + input.size());
  window.RefillSlow();
  window.Consume(resumeBit_);

  uint8_t* out = output.data();
  uint8_t* const outEnd = output.data() + output.size();
  while (window.CanRefillFast() && outEnd - out >= kBlockRoom) out = DecodeBlock(window, out);
  size_t complete = window.Position();

  // Tail: one code at a time, stopping at a code cut off by the end of the input.
  for (;;) {
    if (out == outEnd) break;
    window.RefillSlow();
    if (window.count() == 0) break;
    const decode::SingleEntry e = decode::kSingleTable[window.Peek(kMaxCodeBits)];
    if (e.bits > window.count()) break;
    window.Consume(e.bits);
    if (e.symbol == kEndSymbol) {
      window.SkipToByteBoundary();
    } else {
      *out++ = uint8_t(e.symbol);
    }
    complete = window.Position();
  }

  resumeBit_ = unsigned(complete % 8);
  return {complete / 8, size_t(out - output.data())};
}

}  // namespace kv::net
