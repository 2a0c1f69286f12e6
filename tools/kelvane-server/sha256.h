#pragma once
// SHA-256 (FIPS 180-4), for the password hashes of the account file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kv::server {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(std::span<const uint8_t> bytes);
  Sha256Digest Finish();

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> block_{};
  size_t blockUsed_ = 0;
  uint64_t totalBytes_ = 0;
};

Sha256Digest Sha256Of(std::span<const uint8_t> bytes);

}  // namespace kv::server
