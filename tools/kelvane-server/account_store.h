#pragma once
// Accounts and their characters, kept in one text file in the server's home directory.
// The file is rewritten whole, atomically, after every change.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "password_hash.h"

namespace kv::server {

inline constexpr int kCharacterSlots = 5;
inline constexpr char kAccountsFileName[] = "server-accounts.txt";

struct CharacterRecord {
  std::string name;
  std::string password;  // hashed (password_hash.h)
  uint32_t created = 0;  // wall-clock seconds
  uint16_t body = 0x190;
  uint16_t skinHue = 0;
  uint16_t hairStyle = 0;
  uint16_t hairHue = 0;
  uint16_t beardStyle = 0;
  uint16_t beardHue = 0;
  uint16_t strength = 50;
  uint16_t dexterity = 50;
  uint16_t intelligence = 50;
  int x = 0;
  int y = 0;
  int z = 0;
  uint8_t direction = 0;

  bool operator==(const CharacterRecord&) const = default;
};

struct AccountRecord {
  std::string name;
  std::string password;  // hashed (password_hash.h)
  std::array<std::optional<CharacterRecord>, kCharacterSlots> slots;

  int CharacterCount() const;
  // The first empty slot, or -1.
  int FreeSlot() const;
};

class AccountStore {
 public:
  // An empty path keeps everything in memory only; the seed draws the passwords' salts,
  // which are hashed over `hashRounds` rounds.
  explicit AccountStore(std::string path = {}, uint64_t saltSeed = 0,
                        uint32_t hashRounds = kPasswordRounds);

  // Reads the file (first removing the temporaries a killed save left); a missing file
  // is an empty store. False, with "PATH:LINE: reason", when the file exists and cannot
  // be read whole, in which case the store stays empty and never saves over it.
  bool Load(std::string* error = nullptr);
  // Writes every account; false when the file could not be replaced or not be loaded.
  bool Save() const;

  AccountRecord* Find(std::string_view name);
  // A new account (or a replaced one) with `password` hashed.
  AccountRecord& Create(std::string_view name, std::string_view password);
  // `plain` hashed with a fresh salt, as records keep it.
  std::string HashNewPassword(std::string_view plain);
  size_t size() const { return accounts_.size(); }
  const std::string& path() const { return path_; }

  std::string Serialize() const;
  // Adds the file's records; false at the first line that cannot be read, with
  // "LINE: reason". Plain-text passwords of an old file are hashed on the way.
  bool Parse(std::string_view text, std::string* error = nullptr);

  static constexpr size_t kMaxFileBytes = 64 << 20;

 private:
  // Each answers the reason the record cannot be read, or nullptr.
  const char* ReadAccount(const std::vector<std::string_view>& words, bool plain,
                          AccountRecord*& current);
  const char* ReadCharacter(const std::vector<std::string_view>& words, bool plain,
                            AccountRecord* current);

  std::string path_;
  std::mt19937_64 saltSource_;
  uint32_t hashRounds_;
  bool unreadable_ = false;
  std::map<std::string, AccountRecord, std::less<>> accounts_;
};

// Texts are written as one word: bytes outside '!'..'~' and '%' itself become %XX.
std::string EncodeField(std::string_view text);
std::optional<std::string> DecodeField(std::string_view word);

}  // namespace kv::server
