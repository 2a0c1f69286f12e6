/*
 * Builds and checks the stored password form of four dollar-separated fields: a tag, a decimal
 * round count, a hex salt and a hex SHA-256 digest. HashPassword stretches the password with
 * Stretch and formats the fields. IsPasswordHash and PasswordMatches both go through ParseHash,
 * which rejects any field out of bounds before hashing, so kMaxPasswordRounds caps the work one
 * login can cost. PasswordMatches recomputes the digest text from the stored salt and rounds and
 * compares it with the stored text.
 */
#include "password_hash.h"

#include <charconv>
#include <optional>
#include <vector>

#include "sha256.h"

namespace kv::server {
namespace {

constexpr std::string_view kTag = "sha256";
constexpr size_t kMaxSaltBytes = 64;

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Two lowercase digits per byte, high nibble first: 0xA3 gives "a3".
std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Each pair must parse completely: "a-" stops after "a", so the end check refuses it. An empty
// string yields an empty vector, not nullopt, which ParseHash refuses separately for the salt.
std::optional<std::vector<uint8_t>> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    if (error != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return bytes;
}

// The first round hashes salt then password; each later round puts the previous digest in front.
// Two rounds give SHA256(SHA256(salt+plain)+salt+plain). With zero rounds no hash is computed, and
// ParseHash refuses a zero count.
Sha256Digest Stretch(std::string_view plain, std::span<const uint8_t> salt, uint32_t rounds) {
  Sha256Digest digest{};
  for (uint32_t i = 0; i < rounds; ++i) {
    Sha256 hash;
    if (i > 0) hash.Update(digest);
    hash.Update(salt);
    hash.Update(AsBytes(plain));
    digest = hash.Finish();
  }
  return digest;
}

struct ParsedHash {
  uint32_t rounds = 0;
  std::vector<uint8_t> salt;
  std::string_view digestHex;
};

// Splits at the first three dollars. The fourth part keeps the rest, so a fourth dollar fails the
// 64-hex-digit digest check. An empty rounds field makes from_chars report an error.
std::optional<ParsedHash> ParseHash(std::string_view stored) {
  std::string_view parts[4];
  for (int i = 0; i < 3; ++i) {
    const size_t dollar = stored.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    parts[i] = stored.substr(0, dollar);
    stored.remove_prefix(dollar + 1);
  }
  parts[3] = stored;
  ParsedHash parsed;
  auto [end, error] =
      std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), parsed.rounds);
  std::optional<std::vector<uint8_t>> salt = FromHex(parts[2]);
  if (parts[0] != kTag || error != std::errc() || end != parts[1].data() + parts[1].size() ||
      parsed.rounds == 0 || parsed.rounds > kMaxPasswordRounds || !salt || salt->empty() ||
      salt->size() > kMaxSaltBytes || parts[3].size() != 64 || !FromHex(parts[3])) {
    return std::nullopt;
  }
  parsed.salt = std::move(*salt);
  parsed.digestHex = parts[3];
  return parsed;
}

}  // namespace

std::string HashPassword(std::string_view plain, std::span<const uint8_t> salt, uint32_t rounds) {
  return std::string(kTag) + '$' + std::to_string(rounds) + '$' + Hex(salt) + '$' +
         Hex(Stretch(plain, salt, rounds));
}

bool IsPasswordHash(std::string_view stored) { return ParseHash(stored).has_value(); }

bool PasswordMatches(std::string_view stored, std::string_view plain) {
  std::optional<ParsedHash> parsed = ParseHash(stored);
  if (!parsed) return false;
  // Both strings are 64 characters long here, because ParseHash required that of the stored
  // digest, so the indexing below stays in range.
  const std::string computed = Hex(Stretch(plain, parsed->salt, parsed->rounds));
  // Every byte compared, so the time taken says nothing about how much matched.
  uint8_t difference = 0;
  for (size_t i = 0; i < computed.size(); ++i) {
    difference |= uint8_t(computed[i] ^ parsed->digestHex[i]);
  }
  return difference == 0;
}

}  // namespace kv::server
