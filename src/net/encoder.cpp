#include "net/encoder.h"

#include "net/huffman_code.h"

namespace kv::net {
namespace {

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Write(HuffmanCode c) {
    pending_ = (pending_ << c.bits) | c.code;
    count_ += c.bits;
    while (count_ >= 8) {
      count_ -= 8;
      out_.push_back(uint8_t(pending_ >> count_));
    }
  }
  // Pads the last byte with zero bits.
  void Flush() {
    if (count_ > 0) out_.push_back(uint8_t(pending_ << (8 - count_)));
    count_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint32_t pending_ = 0;  // the low count_ bits are still to be written
  unsigned count_ = 0;
};

}  // namespace

void CompressMessage(std::span<const uint8_t> message, std::vector<uint8_t>& out) {
  BitWriter writer(out);
  for (uint8_t b : message) writer.Write(kHuffmanCodes[b]);
  writer.Write(kHuffmanCodes[kEndSymbol]);
  writer.Flush();
}

}  // namespace kv::net
