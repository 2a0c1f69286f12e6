#pragma once
// Synthetic server traffic for the benchmarks: messages of the table's ids whose bytes
// follow the distribution the compression code was built for (a byte with an n-bit
// code has probability 2^-n), so the compressed size is typical of the game.
#include <cstdint>
#include <random>
#include <vector>

#include "net/encoder.h"
#include "net/huffman_code.h"
#include "net/message_table.h"

namespace kv::net::bench {

using ByteVector = std::vector<uint8_t>;

inline ByteVector RandomMessage(std::mt19937& rng) {
  static constexpr uint8_t kIds[] = {0x1D, 0x22, 0x77, 0x20, 0x2E, 0x1C, 0x78, 0x3C, 0xAE, 0x1A};
  std::vector<double> weights;
  for (int s = 0; s < 256; ++s) weights.push_back(1.0 / double(1u << kHuffmanCodes[s].bits));
  std::discrete_distribution<int> byteDist(weights.begin(), weights.end());

  const uint8_t id = kIds[rng() % std::size(kIds)];
  ByteVector m;
  if (auto fixed = FixedMessageLength(id)) {
    m.resize(*fixed);
  } else {
    m.resize(kVariableHeaderSize + 8 + rng() % 120);
    m[1] = uint8_t(m.size() >> 8);
    m[2] = uint8_t(m.size());
  }
  m[0] = id;
  for (size_t i = IsVariableMessage(id) ? 3 : 1; i < m.size(); ++i) m[i] = uint8_t(byteDist(rng));
  return m;
}

// Messages until `bytes` of output, plus how many there are.
inline ByteVector RandomStream(size_t bytes, size_t* count, uint32_t seed = 1) {
  std::mt19937 rng(seed);
  ByteVector out;
  *count = 0;
  while (out.size() < bytes) {
    const ByteVector m = RandomMessage(rng);
    if (out.size() + m.size() > bytes) break;
    out.insert(out.end(), m.begin(), m.end());
    ++*count;
  }
  return out;
}

// Compresses a stream of whole messages message by message, as the server sends them.
inline ByteVector CompressStream(const ByteVector& plain) {
  ByteVector packed;
  size_t at = 0;
  while (at < plain.size()) {
    const uint8_t id = plain[at];
    const size_t length = IsVariableMessage(id) ? (size_t(plain[at + 1]) << 8 | plain[at + 2])
                                                : *FixedMessageLength(id);
    CompressMessage(std::span(plain).subspan(at, length), packed);
    at += length;
  }
  return packed;
}

}  // namespace kv::net::bench
