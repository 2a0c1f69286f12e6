#include "account_store.h"

#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include "common/log.h"
#include "platform/files.h"

namespace kv::server {
namespace {

constexpr std::string_view kHeader = "kelvane-server accounts 1";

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
  if (w.size() != kCharacterWords) return std::nullopt;
  CharacterRecord c;
  int slot = -1;
  auto name = DecodeField(w[2]);
  auto password = DecodeField(w[3]);
  unsigned dir = 0;
  bool ok = ParseInt(w[1], slot) && name && password && !name->empty() &&
            ParseInt(w[4], c.created) && ParseInt(w[5], c.body) && ParseInt(w[6], c.skinHue) &&
            ParseInt(w[7], c.hairStyle) && ParseInt(w[8], c.hairHue) &&
            ParseInt(w[9], c.beardStyle) && ParseInt(w[10], c.beardHue) &&
            ParseInt(w[11], c.strength) && ParseInt(w[12], c.dexterity) &&
            ParseInt(w[13], c.intelligence) && ParseInt(w[14], c.x) && ParseInt(w[15], c.y) &&
            ParseInt(w[16], c.z) && ParseInt(w[17], dir);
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
  if (word == "%") return std::string();
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    if (i + 2 >= word.size()) return std::nullopt;
    int high = HexDigit(word[i + 1]);
    int low = HexDigit(word[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += char(high * 16 + low);
    i += 2;
  }
  return out;
}

AccountStore::AccountStore(std::string path) : path_(std::move(path)) {}

bool AccountStore::Load(std::string* error) {
  accounts_.clear();
  if (path_.empty()) return true;
  // Half-written copies from a kill during a save: they hold passwords, and the file
  // itself is whole (the write replaces it atomically).
  if (size_t stale = platform::RemoveStaleTemporaries(path_)) {
    log::Write(log::Category::App, "%s: %zu stale temporary files removed", path_.c_str(), stale);
  }
  if (!platform::FileExists(path_)) return true;
  auto bytes = platform::ReadWholeFile(path_);
  if (!bytes) {
    if (error) *error = "cannot read " + path_;
    return false;
  }
  Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return true;
}

void AccountStore::Parse(std::string_view text) {
  AccountRecord* current = nullptr;
  size_t lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    auto words = SplitWords(line);
    if (words.empty() || words[0].starts_with("#") || line == kHeader) continue;
    if (words[0] == "account" && words.size() == 3) {
      auto name = DecodeField(words[1]);
      auto password = DecodeField(words[2]);
      if (name && password && !name->empty()) {
        current = &Create(*name, *password);
        continue;
      }
    } else if (words[0] == "character" && current) {
      if (auto parsed = ParseCharacter(words)) {
        current->slots[parsed->first] = std::move(parsed->second);
        continue;
      }
    }
    log::Write(log::Category::App, "%s:%zu: line skipped", path_.c_str(), lineNumber);
  }
}

std::string AccountStore::Serialize() const {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& [key, account] : accounts_) {
    out << "account " << EncodeField(account.name) << ' ' << EncodeField(account.password) << '\n';
    for (int slot = 0; slot < kCharacterSlots; ++slot) {
      const auto& c = account.slots[slot];
      if (!c) continue;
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
  return platform::WriteFileAtomically(path_, Serialize());
}

AccountRecord* AccountStore::Find(std::string_view name) {
  auto it = accounts_.find(name);
  return it == accounts_.end() ? nullptr : &it->second;
}

AccountRecord& AccountStore::Create(std::string_view name, std::string_view password) {
  AccountRecord& account = accounts_[std::string(name)];
  account.name = std::string(name);
  account.password = std::string(password);
  return account;
}

}  // namespace kv::server
