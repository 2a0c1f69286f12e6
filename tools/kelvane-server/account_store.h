#pragma once
// Accounts and their characters, kept in one text file in the server's home directory.
// The file is rewritten whole, atomically, after every change.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv::server {

inline constexpr int kCharacterSlots = 5;
inline constexpr char kAccountsFileName[] = "server-accounts.txt";

struct CharacterRecord {
  std::string name;
  std::string password;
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
  std::string password;
  std::array<std::optional<CharacterRecord>, kCharacterSlots> slots;

  int CharacterCount() const;
  // The first empty slot, or -1.
  int FreeSlot() const;
};

class AccountStore {
 public:
  // An empty path keeps everything in memory only.
  explicit AccountStore(std::string path = {});

  // Reads the file (first removing the temporaries a killed save left); a missing file
  // is an empty store. Lines that cannot be read are skipped. False (with the reason)
  // only when an existing file cannot be read.
  bool Load(std::string* error = nullptr);
  // Writes every account; false when the file could not be replaced.
  bool Save() const;

  AccountRecord* Find(std::string_view name);
  AccountRecord& Create(std::string_view name, std::string_view password);
  size_t size() const { return accounts_.size(); }
  const std::string& path() const { return path_; }

  std::string Serialize() const;
  void Parse(std::string_view text);

 private:
  std::string path_;
  std::map<std::string, AccountRecord, std::less<>> accounts_;
};

// Texts are written as one word: bytes outside '!'..'~' and '%' itself become %XX.
std::string EncodeField(std::string_view text);
std::optional<std::string> DecodeField(std::string_view word);

}  // namespace kv::server
