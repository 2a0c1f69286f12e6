#pragma once
// Decompresses the game server's stream. Input arrives in arbitrary pieces: a code cut
// at the end of one piece is decoded again from its start once more bytes have come,
// so the caller keeps the unconsumed bytes and the decoder keeps the bit position
// inside the first of them.
#include <cstddef>
#include <cstdint>
#include <span>

namespace kv::net {

struct DecodeResult {
  size_t consumed = 0;  // whole input bytes finished with; the caller drops them
  size_t produced = 0;  // bytes written to the front of the output
};

class Decoder {
 public:
  // Decodes from the resume bit position of input[0] until the input runs out, a code
  // is cut off, or the output is full. The end symbol skips the rest of its byte.
  DecodeResult Decode(std::span<const uint8_t> input, std::span<uint8_t> output);

  // 0..7: where in the first unconsumed byte the next code starts.
  unsigned resumeBit() const { return resumeBit_; }
  void Reset() { resumeBit_ = 0; }

 private:
  unsigned resumeBit_ = 0;
};

}  // namespace kv::net
