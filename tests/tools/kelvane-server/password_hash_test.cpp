// SHA-256 against the published test vectors, and the stored hash's form: a hash made
// from one password matches it alone, and a malformed one matches nothing.
#include <gtest/gtest.h>

#include <string>

#include "password_hash.h"
#include "sha256.h"

namespace kv::server {
namespace {

// Writes two lowercase hex digits per byte, high nibble first, so byte 0xBA becomes "ba" and a
// 32-byte digest becomes 64 characters, the form the published vectors are written in.
std::string HexOf(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : digest) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Hashes the characters' bytes as they are, with no terminator, so the empty string hashes a
// zero-length input.
Sha256Digest DigestOf(std::string_view text) {
  return Sha256Of({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(Sha256, PublishedVectors) {
  EXPECT_EQ(HexOf(DigestOf("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(HexOf(DigestOf("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(HexOf(DigestOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // Fed in pieces across the block boundary, the same digest.
  Sha256 pieces;
  // Each piece is 999 bytes, which is not a multiple of SHA-256's 64-byte block, so Update calls
  // keep ending partway through a block and the state must carry the remainder over.
  const std::string million(1'000'000, 'a');
  // 1001 full pieces cover 999,999 bytes; at 999,999 substr clamps to the one byte left, so the
  // input totals exactly a million.
  for (size_t at = 0; at < million.size(); at += 999) {
    const std::string_view part = std::string_view(million).substr(at, 999);
    pieces.Update({reinterpret_cast<const uint8_t*>(part.data()), part.size()});
  }
  EXPECT_EQ(HexOf(pieces.Finish()),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(PasswordHash, MatchesOnlyItsPassword) {
  const uint8_t salt[] = {0xDE, 0xAD, 0xBE, 0xEF};
  // Per the prefix check below, the stored form is algorithm, iteration count, hex salt and
  // digest, joined by '$'.
  const std::string stored = HashPassword("hunter2", salt, 10);
  EXPECT_TRUE(stored.starts_with("sha256$10$deadbeef$"));
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_TRUE(PasswordMatches(stored, "hunter2"));
  EXPECT_FALSE(PasswordMatches(stored, "hunter3"));
  EXPECT_FALSE(PasswordMatches(stored, ""));
  const uint8_t otherSalt[] = {0xDE, 0xAD, 0xBE, 0xEE};
  // A salt differing only in its last bit must give a different stored string.
  EXPECT_NE(HashPassword("hunter2", otherSalt, 10), stored);
  const std::string digest = stored.substr(stored.rfind('$') + 1);
  // Each string breaks one part of the form. It shortens the digest by one digit, uses zero or two
  // million iterations, leaves the salt empty or odd-length, names another algorithm, or makes the
  // count non-numeric.
  const std::string malformed[] = {"hunter2",
                                   "sha256$10$deadbeef$" + digest.substr(1),
                                   "sha256$0$deadbeef$" + digest,
                                   "sha256$2000000$deadbeef$" + digest,
                                   "sha256$10$$" + digest,
                                   "sha256$10$deadbee$" + digest,
                                   "md5$10$deadbeef$" + digest,
                                   "sha256$x$deadbeef$" + digest};
  for (const std::string& bad : malformed) {
    EXPECT_FALSE(IsPasswordHash(bad)) << bad;
    EXPECT_FALSE(PasswordMatches(bad, "hunter2")) << bad;
  }
}

}  // namespace
}  // namespace kv::server
