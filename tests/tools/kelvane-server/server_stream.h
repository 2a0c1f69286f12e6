#pragma once
// The client's view of what a server sends: raw bytes in, decompressed once the game
// login has gone out, cut into messages by the length table.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "net/decoder.h"
#include "net/message_table.h"

namespace kv::server::testing {

using Message = std::vector<uint8_t>;

class ServerStream {
 public:
  void EnableCompression() { compressed_ = true; }

  // False once the bytes cannot be framed.
  bool Feed(Bytes bytes) {
    if (!compressed_) {
      plain_.insert(plain_.end(), bytes.begin(), bytes.end());
      return Frame();
    }
    raw_.insert(raw_.end(), bytes.begin(), bytes.end());
    while (!raw_.empty()) {
      std::array<uint8_t, 65536> out;
      net::DecodeResult r = decoder_.Decode(raw_, out);
      plain_.insert(plain_.end(), out.begin(), out.begin() + std::ptrdiff_t(r.produced));
      raw_.erase(raw_.begin(), raw_.begin() + std::ptrdiff_t(r.consumed));
      if (r.consumed == 0 && r.produced == 0) break;
    }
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
      messages_.emplace_back(plain_.begin() + std::ptrdiff_t(pos),
                             plain_.begin() + std::ptrdiff_t(pos + length));
      pos += length;
    }
    plain_.erase(plain_.begin(), plain_.begin() + std::ptrdiff_t(pos));
    return !broken_;
  }

  bool compressed_ = false;
  net::Decoder decoder_;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> plain_;
  std::vector<Message> messages_;
  bool broken_ = false;
};

}  // namespace kv::server::testing
