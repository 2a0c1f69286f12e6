#pragma once
// Compresses messages with the code the client decodes; the stand-in server and the
// tests use it. Each message ends with the end symbol, padded to a byte boundary.
#include <cstdint>
#include <span>
#include <vector>

namespace kv::net {

// Appends the compressed form of `message` to `out`.
void CompressMessage(std::span<const uint8_t> message, std::vector<uint8_t>& out);

}  // namespace kv::net
