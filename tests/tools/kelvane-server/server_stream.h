#pragma once
// The client's view of what a server sends: raw bytes in, decompressed once the game
// login has gone out, cut into messages by the length table.
#include <cstdint>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "net/decode_tables.h"
#include "net/message_table.h"

// The server fuzzer's coverage is the server's: a decoder on the test side that carried
// the instrumentation would spend most of every run in it, guiding nothing.
#if defined(__clang__)
#define KV_TEST_SIDE_UNTRACED __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define KV_TEST_SIDE_UNTRACED
#endif

namespace kv::server::testing {

using Message = std::vector<uint8_t>;

class ServerStream {
 public:
  void EnableCompression() { compressed_ = true; }

  // False once the bytes cannot be framed. Without `keep` the messages are only framed,
  // for a caller that checks the stream and reads none of them.
  bool Feed(Bytes bytes, bool keep = true) {
    keep_ = keep;
    if (!compressed_) {
      plain_.insert(plain_.end(), bytes.begin(), bytes.end());
      return Frame();
    }
    raw_.insert(raw_.end(), bytes.begin(), bytes.end());
    Decompress();
    return Frame();
  }

  std::vector<Message> Take() { return std::exchange(messages_, {}); }
  bool broken() const { return broken_; }

 private:
  bool Frame() {
    size_t pos = 0;
    while (!broken_ && pos < plain_.size()) {
      const uint8_t id = plain_[pos];
      size_t length = 0;
      if (!net::IsKnownMessage(id)) {
        broken_ = true;
        break;
      }
      if (auto fixed = net::FixedMessageLength(id)) {
        length = *fixed;
      } else {
        if (plain_.size() - pos < 3) break;
        length = LoadBE16(&plain_[pos + 1]);
        if (length < 3) {
          broken_ = true;
          break;
        }
      }
      if (plain_.size() - pos < length) break;
      if (keep_) {
        messages_.emplace_back(plain_.begin() + std::ptrdiff_t(pos),
                               plain_.begin() + std::ptrdiff_t(pos + length));
      }
      pos += length;
    }
    plain_.erase(plain_.begin(), plain_.begin() + std::ptrdiff_t(pos));
    return !broken_;
  }

  // One code at a time from the shared code table, plainly (the client's decoder is
  // checked against the same table by its own fuzz target). A code cut off at the end of
  // raw_ waits there, from resumeBit_ on, for the rest.
  KV_TEST_SIDE_UNTRACED void Decompress() {
    const uint8_t* const bytes = raw_.data();
    const size_t size = raw_.size();
    const size_t totalBits = size * 8;
    const net::decode::SingleEntry* const table = net::decode::kSingleTable.data();
    uint8_t chunk[4096];
    size_t filled = 0;
    size_t bit = resumeBit_;
    while (bit < totalBits) {
      const size_t at = bit / 8;
      uint32_t window = uint32_t(bytes[at]) << 16;
      if (at + 1 < size) window |= uint32_t(bytes[at + 1]) << 8;
      if (at + 2 < size) window |= bytes[at + 2];
      const unsigned peek = (window >> (24 - kMaxCodeBits - bit % 8)) & ((1u << kMaxCodeBits) - 1);
      const net::decode::SingleEntry e = table[peek];
      if (bit + e.bits > totalBits) break;
      bit += e.bits;
      if (e.symbol == net::kEndSymbol) {
        bit = (bit + 7) / 8 * 8;
        continue;
      }
      chunk[filled++] = uint8_t(e.symbol);
      if (filled == sizeof(chunk)) {
        plain_.insert(plain_.end(), chunk, chunk + filled);
        filled = 0;
      }
    }
    plain_.insert(plain_.end(), chunk, chunk + filled);
    raw_.erase(raw_.begin(), raw_.begin() + std::ptrdiff_t(bit / 8));
    resumeBit_ = unsigned(bit % 8);
  }

  static constexpr unsigned kMaxCodeBits = unsigned(net::kMaxCodeBits);

  bool compressed_ = false;
  unsigned resumeBit_ = 0;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> plain_;
  std::vector<Message> messages_;
  bool broken_ = false;
  bool keep_ = true;
};

}  // namespace kv::server::testing
