#pragma once
// What the server has to send one client: the messages, compressed once the game login
// has been answered, waiting for the socket. A client that stops reading is cut off
// rather than allowed to grow the queue without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace kv::server {

class ServerOutput {
 public:
  static constexpr size_t kMaxPending = size_t(1) << 20;

  void EnableCompression() { compress_ = true; }
  bool compressing() const { return compress_; }

  // Queues one whole message. False (and nothing queued) once the queue is full.
  bool Send(Bytes message);
  Bytes pending() const { return {bytes_.data() + sent_, bytes_.size() - sent_}; }
  // The first `n` pending bytes have left.
  void Consume(size_t n);
  bool overflowed() const { return overflowed_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t sent_ = 0;
  bool compress_ = false;
  bool overflowed_ = false;
};

}  // namespace kv::server
