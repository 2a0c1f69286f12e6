/*
 * Keeps the server's accounts and their characters in memory and stores them as a line-based text
 * file. Load reads the whole file and hands it to Parse, which checks the header and sends each
 * account line to ReadAccount and each character line to ReadCharacter; each character is attached
 * to the account read last. Every field is written through EncodeField so that it stays a single
 * word. A version 1 file with plain passwords is accepted and its passwords are hashed while it is
 * read, but Save always writes version 2; a file that failed to load is never saved over.
 */
#include "account_store.h"

#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include "common/log.h"
#include "password_hash.h"
#include "platform/files.h"

namespace kv::server {
namespace {

// Version 1 kept passwords in plain text; they are hashed as it is read.
constexpr std::string_view kPlainHeader = "kelvane-server accounts 1";
constexpr std::string_view kHeader = "kelvane-server accounts 2";

// Runs of spaces, tabs and carriage returns all act as one separator, and no empty words result:
// "account  bob\t%\r" gives account, bob and %.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <typename T>
bool ParseInt(std::string_view word, T& value) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "character SLOT NAME PASSWORD CREATED BODY SKIN HAIR HAIRHUE BEARD BEARDHUE STR DEX INT X Y Z
// DIR"
constexpr size_t kCharacterWords = 18;

std::optional<std::pair<int, CharacterRecord>> ParseCharacter(
    const std::vector<std::string_view>& w) {
  CharacterRecord c;
  int slot = -1;
  auto name = DecodeField(w[2]);
  auto password = DecodeField(w[3]);
  unsigned dir = 0;
  // The caller has already checked that there are 18 words. The name must decode to non-empty
  // text, while the password may be empty.
  bool ok = ParseInt(w[1], slot) && name && password && !name->empty() &&
            ParseInt(w[4], c.created) && ParseInt(w[5], c.body) && ParseInt(w[6], c.skinHue) &&
            ParseInt(w[7], c.hairStyle) && ParseInt(w[8], c.hairHue) &&
            ParseInt(w[9], c.beardStyle) && ParseInt(w[10], c.beardHue) &&
            ParseInt(w[11], c.strength) && ParseInt(w[12], c.dexterity) &&
            ParseInt(w[13], c.intelligence) && ParseInt(w[14], c.x) && ParseInt(w[15], c.y) &&
            ParseInt(w[16], c.z) && ParseInt(w[17], dir);
  // slot must be 0..kCharacterSlots-1, direction 0..7, and z within a signed byte's range.
  if (!ok || slot < 0 || slot >= kCharacterSlots || dir > 7 || c.z < -128 || c.z > 127) {
    return std::nullopt;
  }
  c.name = std::move(*name);
  c.password = std::move(*password);
  c.direction = uint8_t(dir);
  return std::make_pair(slot, std::move(c));
}

}  // namespace

int AccountRecord::CharacterCount() const {
  int count = 0;
  for (const auto& slot : slots) count += slot.has_value();
  return count;
}

// Returns the lowest empty slot, or -1 when every slot is taken.
int AccountRecord::FreeSlot() const {
  for (int i = 0; i < kCharacterSlots; ++i) {
    if (!slots[i]) return i;
  }
  return -1;
}

std::string EncodeField(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Keeps printable ASCII from '!' to '~' except '%', and writes every other byte as '%' plus
    // two uppercase hex digits: "Sir Bob" becomes Sir%20Bob and "100%" becomes 100%25.
    if (c > ' ' && c <= '~' && c != '%') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // An empty text still needs a word of its own.
  return out.empty() ? "%" : out;
}

std::optional<std::string> DecodeField(std::string_view word) {
  // A lone "%" can only come from an empty text, since EncodeField always writes '%' as %25.
  if (word == "%") return std::string();
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    // Both hex digits must follow the '%'; lowercase digits are accepted too.
    if (i + 2 >= word.size()) return std::nullopt;
    int high = HexDigit(word[i + 1]);
    int low = HexDigit(word[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += char(high * 16 + low);
    i += 2;
  }
  return out;
}

AccountStore::AccountStore(std::string path, uint64_t saltSeed, uint32_t hashRounds)
    : path_(std::move(path)), saltSource_(saltSeed), hashRounds_(hashRounds) {}

bool AccountStore::Load(std::string* error) {
  accounts_.clear();
  unreadable_ = false;
  // An empty path means a store kept only in memory: nothing is read, and Save writes nothing.
  if (path_.empty()) return true;
  // Half-written copies from a kill during a save: they hold passwords, and the file
  // itself is whole (the write replaces it atomically).
  if (size_t stale = platform::RemoveStaleTemporaries(path_)) {
    log::Write(log::Category::App, "%s: %zu stale temporary files removed", path_.c_str(), stale);
  }
  // A missing file gives an empty store, not an error.
  if (!platform::FileExists(path_)) return true;
  auto bytes = platform::ReadWholeFile(path_, kMaxFileBytes);
  std::string reason = "cannot be read (or is over 64 MB)";
  // What cannot be read whole is never saved over: the accounts in it would be lost.
  if (!bytes ||
      !Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
             &reason)) {
    unreadable_ = true;
    // Parse may have added records before the bad line, so they are dropped again.
    accounts_.clear();
    // Parse's reason already starts with the line number, giving a message such as "<path>:3: bad
    // account record".
    if (error) *error = path_ + ":" + reason;
    return false;
  }
  return true;
}

bool AccountStore::Parse(std::string_view text, std::string* error) {
  size_t lineNumber = 0;
  auto fail = [&](std::string_view reason) {
    if (error) *error = std::to_string(lineNumber) + ": " + std::string(reason);
    return false;
  };
  bool plain = false;
  AccountRecord* current = nullptr;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    ++lineNumber;
    // Every line the server writes ends in a newline: one without was cut off.
    if (end == std::string_view::npos) return fail("the line is cut off");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (lineNumber == 1) {
      // The header is compared byte for byte, and it alone decides whether passwords are read as
      // plain text.
      if (line != kHeader && line != kPlainHeader)
        return fail("not a kelvane-server accounts file");
      plain = line == kPlainHeader;
      continue;
    }
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty() || words[0].starts_with("#")) continue;
    const char* problem = words[0] == "account"     ? ReadAccount(words, plain, current)
                          : words[0] == "character" ? ReadCharacter(words, plain, current)
                                                    : "not an account or character record";
    if (problem) return fail(problem);
  }
  if (lineNumber == 0) {
    lineNumber = 1;
    return fail("the file is empty");
  }
  return true;
}

const char* AccountStore::ReadAccount(const std::vector<std::string_view>& words, bool plain,
                                      AccountRecord*& current) {
  if (words.size() != 3) return "an account record has 3 words";
  auto name = DecodeField(words[1]);
  auto password = DecodeField(words[2]);
  if (!name || !password || name->empty()) return "bad account record";
  if (!plain && !IsPasswordHash(*password)) return "bad password hash";
  // accounts_ fills as the file is read, so a name seen earlier in the file is caught here.
  if (accounts_.contains(*name)) return "the account is listed twice";
  current = &accounts_[*name];
  current->name = std::move(*name);
  // A plain password gets a fresh salt from saltSource_, so its hash depends on the salt seed and
  // on how many passwords were hashed before it.
  current->password = plain ? HashNewPassword(*password) : std::move(*password);
  return nullptr;
}

const char* AccountStore::ReadCharacter(const std::vector<std::string_view>& words, bool plain,
                                        AccountRecord* current) {
  if (!current) return "a character before any account";
  if (words.size() != kCharacterWords) return "a character record has 18 words";
  auto parsed = ParseCharacter(words);
  if (!parsed) return "bad character record";
  auto& [slot, character] = *parsed;
  if (!plain && !IsPasswordHash(character.password)) return "bad password hash";
  // A slot already filled under the same account is rejected, not replaced.
  if (current->slots[slot]) return "the character slot is used twice";
  if (plain) character.password = HashNewPassword(character.password);
  current->slots[slot] = std::move(character);
  return nullptr;
}

std::string AccountStore::HashNewPassword(std::string_view plain) {
  std::array<uint8_t, kPasswordSaltBytes> salt;
  // Each salt byte is the low 8 bits of one saltSource_ call.
  for (uint8_t& b : salt) b = uint8_t(saltSource_());
  return HashPassword(plain, salt, hashRounds_);
}

std::string AccountStore::Serialize() const {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& [key, account] : accounts_) {
    out << "account " << EncodeField(account.name) << ' ' << EncodeField(account.password) << '\n';
    for (int slot = 0; slot < kCharacterSlots; ++slot) {
      const auto& c = account.slots[slot];
      if (!c) continue;
      // The fields follow the order ParseCharacter reads, and the direction is printed as a
      // number, not as a character.
      out << "character " << slot << ' ' << EncodeField(c->name) << ' ' << EncodeField(c->password)
          << ' ' << c->created << ' ' << c->body << ' ' << c->skinHue << ' ' << c->hairStyle << ' '
          << c->hairHue << ' ' << c->beardStyle << ' ' << c->beardHue << ' ' << c->strength << ' '
          << c->dexterity << ' ' << c->intelligence << ' ' << c->x << ' ' << c->y << ' ' << c->z
          << ' ' << unsigned(c->direction) << '\n';
    }
  }
  return out.str();
}

bool AccountStore::Save() const {
  if (path_.empty()) return true;
  // A file that could not be read whole is never written over, so the store reports failure
  // instead.
  if (unreadable_) return false;
  return platform::WriteFileAtomically(path_, Serialize());
}

AccountRecord* AccountStore::Find(std::string_view name) {
  auto it = accounts_.find(name);
  return it == accounts_.end() ? nullptr : &it->second;
}

AccountRecord& AccountStore::Create(std::string_view name, std::string_view password) {
  // An existing account of that name is reused: its name and password are replaced and its
  // character slots are kept.
  AccountRecord& account = accounts_[std::string(name)];
  account.name = std::string(name);
  account.password = HashNewPassword(password);
  return account;
}

}  // namespace kv::server
