#pragma once
// A server message built with the shared MessageBuilder into a vector of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/message_builder.h"

namespace kv::server {

using Message = std::vector<uint8_t>;

// Runs `fill` on a builder over `capacity` bytes and returns the finished message
// (empty when it did not fit).
template <typename Fill>
Message BuildMessage(size_t capacity, Fill&& fill) {
  Message buffer(capacity);
  net::MessageBuilder builder(buffer);
  fill(builder);
  const size_t length = builder.Finish().size();
  buffer.resize(length);
  return buffer;
}

}  // namespace kv::server
