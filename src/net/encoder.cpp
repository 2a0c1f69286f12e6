#include "net/encoder.h"

#include "net/huffman_code.h"

namespace kv::net {
namespace {

// Writes codes most significant bit first into room reserved beforehand.
class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : out_(out) {}

  void Write(HuffmanCode c) {
    pending_ = (pending_ << c.bits) | c.code;
    count_ += c.bits;
    while (count_ >= 8) {
      count_ -= 8;
      *out_++ = uint8_t(pending_ >> count_);
    }
  }
  // Pads the last byte with zero bits; returns the end of what was written.
  uint8_t* Flush() {
    if (count_ > 0) *out_++ = uint8_t(pending_ << (8 - count_));
    count_ = 0;
    return out_;
  }

 private:
  uint8_t* out_;
  uint32_t pending_ = 0;  // the low count_ bits are still to be written
  unsigned count_ = 0;
};

}  // namespace

void CompressMessage(std::span<const uint8_t> message, std::vector<uint8_t>& out) {
  // Room for the longest code per byte and the end symbol, trimmed afterwards: one
  // resize per message instead of a growth check per byte written.
  const size_t start = out.size();
  out.resize(start + ((message.size() + 1) * kMaxCodeBits + 7) / 8);
  BitWriter writer(out.data() + start);
  for (uint8_t b : message) writer.Write(kHuffmanCodes[b]);
  writer.Write(kHuffmanCodes[kEndSymbol]);
  out.resize(size_t(writer.Flush() - out.data()));
}

}  // namespace kv::net
