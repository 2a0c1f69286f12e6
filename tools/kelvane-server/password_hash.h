#pragma once
// Passwords as the account file keeps them: "sha256$ROUNDS$SALT$DIGEST" (hex salt and
// digest), the digest iterated over the salt and the password, so the file never holds
// a password a reader could use, and equal passwords do not look alike.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv::server {

inline constexpr uint32_t kPasswordRounds = 2000;
// A file asking for more would make every login a denial of service.
inline constexpr uint32_t kMaxPasswordRounds = 1'000'000;
inline constexpr size_t kPasswordSaltBytes = 16;

std::string HashPassword(std::string_view plain, std::span<const uint8_t> salt,
                         uint32_t rounds = kPasswordRounds);
// A well-formed hash: the tag, rounds within bounds, a salt and a whole digest.
bool IsPasswordHash(std::string_view stored);
bool PasswordMatches(std::string_view stored, std::string_view plain);

}  // namespace kv::server
