#pragma once
// Lookup tables of the decoder, built at compile time from the code table.
#include <array>
#include <cstdint>

#include "net/huffman_code.h"

namespace kv::net::decode {

// One code per lookup: the next kMaxCodeBits bits of the stream select the entry.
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

inline constexpr auto kSingleTable = BuildSingleTable();

// Several codes per lookup: up to kMaxFastSymbols whole byte codes that fit in kFastBits
// bits, possibly closed by the end symbol. One lookup costs the same whatever it yields,
// so the more bytes an entry holds the fewer lookups a message takes; six fill the 64-bit
// entry, and a run of zeros ("00") goes six at a time. Layout: bits consumed in bits 0-5
// (a shift by the entry consumes them), the number of bytes in 8-10, kEndFlag when the
// last code is the end symbol, the bytes themselves from bit 16 on, first byte lowest.
inline constexpr unsigned kFastBits = 12;  // 32 KiB of entries: stays in the L1 cache
inline constexpr unsigned kMaxFastSymbols = 6;
inline constexpr uint64_t kEndFlag = 1u << 15;
static_assert(kFastBits >= kMaxCodeBits, "every code must fit in one lookup");

constexpr uint64_t FastEntry(unsigned index) {
  uint64_t symbols = 0, end = 0;
  unsigned count = 0, bits = 0;
  while (count < kMaxFastSymbols) {
    const unsigned peek = (index << bits) & ((1u << kFastBits) - 1);
    const SingleEntry e = kSingleTable[peek >> (kFastBits - kMaxCodeBits)];
    if (bits + e.bits > kFastBits) break;
    bits += e.bits;
    if (e.symbol == kEndSymbol) {
      end = kEndFlag;
      break;
    }
    symbols |= uint64_t(e.symbol) << (8 * count++);
  }
  return bits | (count << 8) | end | (symbols << 16);
}

constexpr std::array<uint64_t, 1u << kFastBits> BuildFastTable() {
  std::array<uint64_t, 1u << kFastBits> table{};
  for (unsigned index = 0; index < table.size(); ++index) table[index] = FastEntry(index);
  return table;
}

inline constexpr auto kFastTable = BuildFastTable();

inline unsigned FastBits(uint64_t entry) { return unsigned(entry & 63); }
inline unsigned FastCount(uint64_t entry) { return unsigned(entry >> 8) & 7; }
inline uint64_t FastSymbols(uint64_t entry) { return entry >> 16; }

}  // namespace kv::net::decode
