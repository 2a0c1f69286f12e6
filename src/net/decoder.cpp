#include "net/decoder.h"

#include <array>
#include <bit>
#include <cstring>

#include "net/huffman_code.h"

namespace kv::net {
namespace {

// One code per lookup: the top kMaxCodeBits bits of the stream select the entry.
struct SingleEntry {
  uint16_t symbol = 0;
  uint8_t bits = 0;
};

constexpr std::array<SingleEntry, 1u << kMaxCodeBits> BuildSingleTable() {
  std::array<SingleEntry, 1u << kMaxCodeBits> table{};
  for (int symbol = 0; symbol < kHuffmanSymbolCount; ++symbol) {
    const HuffmanCode c = kHuffmanCodes[symbol];
    const unsigned shift = kMaxCodeBits - c.bits;
    for (unsigned fill = 0; fill < (1u << shift); ++fill) {
      table[(unsigned(c.code) << shift) | fill] = {uint16_t(symbol), c.bits};
    }
  }
  return table;
}

constexpr auto kSingleTable = BuildSingleTable();

// Several byte codes per lookup: up to three whole codes that fit in kFastBits bits,
// packed as their total bit count in bits 0-5 (a shift by the entry consumes them), their
// number in 6-7 and the symbols in 8-31. A number of 0 means the first code is the end
// symbol, handled alone.
constexpr unsigned kFastBits = 12;
constexpr unsigned kMaxFastSymbols = 3;

constexpr std::array<uint32_t, 1u << kFastBits> BuildFastTable() {
  std::array<uint32_t, 1u << kFastBits> table{};
  for (unsigned index = 0; index < table.size(); ++index) {
    uint32_t symbols = 0;
    unsigned count = 0, bits = 0;
    while (count < kMaxFastSymbols) {
      const unsigned peek = (index << bits) & ((1u << kFastBits) - 1);
      const SingleEntry e = kSingleTable[peek >> (kFastBits - kMaxCodeBits)];
      if (e.symbol == kEndSymbol || bits + e.bits > kFastBits) break;
      symbols |= uint32_t(e.symbol) << (8 * count++);
      bits += e.bits;
    }
    table[index] = bits | (count << 6) | (symbols << 8);
  }
  return table;
}

constexpr auto kFastTable = BuildFastTable();

// Three zero bytes or more start a run; a window of 63 bits holds at most 31.
constexpr unsigned kZeroRunBits = 6;
constexpr ptrdiff_t kZeroRunRoom = 32;
static_assert(kHuffmanCodes[0].bits == 2 && kHuffmanCodes[0].code == 0);

inline uint64_t LoadBE64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

// The three symbols of a table entry (and a spare byte) in one store.
inline void StoreSymbols(uint8_t* out, uint32_t symbols) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &symbols, 4);
  } else {
    out[0] = uint8_t(symbols);
    out[1] = uint8_t(symbols >> 8);
    out[2] = uint8_t(symbols >> 16);
  }
}

// A left-aligned bit window over the input: the top `count` bits of `bits` are the
// next bits of the stream.
class BitWindow {
 public:
  BitWindow(const uint8_t* begin, const uint8_t* end) : begin_(begin), next_(begin), end_(end) {}

  bool CanRefillFast() const { return end_ - next_ >= 8; }
  // Tops the window up to 56..63 bits with one unaligned load.
  void RefillFast() {
    bits_ |= LoadBE64(next_) >> count_;
    next_ += (63 - count_) >> 3;
    count_ |= 56;
  }
  // Byte by byte near the end of the input; leaves at most 63 bits.
  void RefillSlow() {
    while (count_ < 56 && next_ < end_) {
      bits_ |= uint64_t(*next_++) << (56 - count_);
      count_ += 8;
    }
  }
  uint64_t Peek(unsigned n) const { return bits_ >> (64 - n); }
  // Zero bits at the front of the window, at most `count`.
  unsigned LeadingZeros() const { return std::min<unsigned>(std::countl_zero(bits_), count_); }
  unsigned count() const { return count_; }
  void Consume(unsigned n) {
    bits_ <<= n;
    count_ -= n;
  }
  // Bits from the start of the input to the next unread bit.
  size_t Position() const { return size_t(next_ - begin_) * 8 - count_; }
  void SkipToByteBoundary() { Consume(unsigned(Position() % 8 == 0 ? 0 : 8 - Position() % 8)); }

 private:
  const uint8_t* begin_;
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
};

}  // namespace

DecodeResult Decoder::Decode(std::span<const uint8_t> input, std::span<uint8_t> output) {
  if (input.empty()) return {};
  BitWindow window(input.data(), input.data() + input.size());
  window.RefillSlow();
  window.Consume(resumeBit_);

  uint8_t* out = output.data();
  uint8_t* const outEnd = output.data() + output.size();
  size_t complete = window.Position();

  // Fast loop: whole input words and room for the longest run of zero bytes a window
  // holds. Four lookups of at most kFastBits each fit in the 56 bits a refill
  // guarantees. Zero, the commonest byte of the game's messages, is "00" and no other
  // code starts so: a window starting with several is a run of zero bytes, written at
  // once.
  while (window.CanRefillFast() && outEnd - out >= kZeroRunRoom) {
    window.RefillFast();
    if (window.Peek(kZeroRunBits) == 0) {
      const unsigned zeros = window.LeadingZeros() / 2;
      std::memset(out, 0, kZeroRunRoom);
      out += zeros;
      window.Consume(2 * zeros);
      continue;
    }
    for (int i = 0; i < 4; ++i) {
      const uint32_t e = kFastTable[window.Peek(kFastBits)];
      const unsigned count = (e >> 6) & 3;
      if (count == 0) {
        window.Consume(kHuffmanCodes[kEndSymbol].bits);
        window.SkipToByteBoundary();
        break;
      }
      StoreSymbols(out, e >> 8);
      out += count;
      window.Consume(e & 63);
    }
  }
  complete = window.Position();

  // Tail: one code at a time, stopping at a code cut off by the end of the input.
  for (;;) {
    if (out == outEnd) break;
    window.RefillSlow();
    if (window.count() == 0) break;
    const SingleEntry e = kSingleTable[window.Peek(kMaxCodeBits)];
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
