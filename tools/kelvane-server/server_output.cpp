/*
 * Holds one client's unsent output: Send appends each whole message, compressed or not, and
 * pending starts at sent_; Consume moves sent_ forward and compacts. Once the unsent bytes would
 * pass kMaxPending, the message is rolled back and every later Send fails.
 */
#include "server_output.h"

#include <algorithm>

#include "net/encoder.h"

namespace kv::server {

bool ServerOutput::Send(Bytes message) {
  if (overflowed_ || message.empty()) return !overflowed_;
  const size_t before = bytes_.size();
  if (compress_) {
    net::CompressMessage(message, bytes_);
  } else {
    bytes_.insert(bytes_.end(), message.begin(), message.end());
  }
  if (bytes_.size() - sent_ > kMaxPending) {
    bytes_.resize(before);
    overflowed_ = true;
    return false;
  }
  return true;
}

void ServerOutput::Consume(size_t n) {
  sent_ += std::min(n, bytes_.size() - sent_);
  if (sent_ == bytes_.size()) {
    bytes_.clear();
    sent_ = 0;
  } else if (sent_ > 65536 && sent_ * 2 > bytes_.size()) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(sent_));
    sent_ = 0;
  }
}

}  // namespace kv::server
