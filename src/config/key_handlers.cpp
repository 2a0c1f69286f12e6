/*
 * Handlers for configuration keys whose values need more than one generic parse: paths, addresses,
 * lists and keys that touch other settings. Each receives the context the reader builds per line
 * and writes Settings directly. On a value it cannot use, a handler either leaves the field as it
 * was or stores a fixed fallback, depending on the key.
 */
#include "config/key_handlers.h"

#include <optional>
#include <vector>

namespace kv::config::handlers {
namespace {

// CdRomDataPath keeps at most this many characters; longer values are cut, not refused.
constexpr size_t kMaxPathLength = 259;

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads integers separated by the given literal characters, as "%d,%d" would; nullopt
// unless every integer is there.
std::optional<std::vector<int>> ScanIntegers(std::string_view text, std::string_view separators) {
  std::vector<int> numbers;
  size_t pos = 0;
  for (size_t i = 0; i <= separators.size(); ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != separators[i - 1]) return std::nullopt;
      ++pos;
    }
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    size_t digits = pos;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    if (digits >= text.size() || text[digits] < '0' || text[digits] > '9') return std::nullopt;
    numbers.push_back(ParseInt(text.substr(pos)));
    pos = digits;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  }
  return numbers;
}

LoginServerEntry MakeServerEntry(std::string_view value) {
  LoginServerEntry entry;
  entry.text = std::string(value);
  if (auto numeric = ParseNumericAddress(value)) {
    entry.numeric = true;
    entry.address = numeric->address;
    entry.port = numeric->port;
  } else {
    entry.name = std::string(value.substr(0, value.find(',')));
  }
  return entry;
}

}  // namespace

void Ignore(ApplyContext&, std::string_view) {}

void CdRomDataPath(ApplyContext& c, std::string_view v) {
  c.settings.cdRomDataPath = std::string(v.substr(0, kMaxPathLength));
}

void HdUsage(ApplyContext& c, std::string_view v) {
  c.settings.hdUsage = EqualsIgnoreCase(v, "max");
}

void PageFlip(ApplyContext& c, std::string_view v) {
  c.settings.pageFlip = ParseBool(v);
  // An explicit GDIFullScreen line always wins: before it, "gdi" sets the flag and the later line
  // overwrites it; after it, "gdi" is ignored. The state lives in the Config, so this holds across
  // both files.
  if (EqualsIgnoreCase(v, "gdi") && !c.state.gdiFullScreenGiven) {
    c.settings.gdiFullScreen = true;
  }
}

void GdiFullScreen(ApplyContext& c, std::string_view v) {
  c.settings.gdiFullScreen = ParseBool(v);
  c.state.gdiFullScreenGiven = true;
}

void UserCentral(ApplyContext& c, std::string_view v) {
  auto numbers = ScanIntegers(v, "...,");
  if (!numbers) return;
  uint32_t address = 0;
  for (int i = 0; i < 4; ++i) {
    int group = (*numbers)[i];
    if (group < 0 || group > 255) return;
    address = (address << 8) | uint32_t(group);
  }
  int port = (*numbers)[4];
  if (port < 0 || port > 65535) return;
  c.settings.userCentralAddress = address;
  c.settings.userCentralPort = uint16_t(port);
}

void OrderCache(ApplyContext& c, std::string_view v) {
  bool startup = false;
  while (!v.empty()) {
    size_t comma = v.find(',');
    std::string_view item = v.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Items are trimmed of blanks and matched without case; "cache, Startup" sets the flag, and a
    // value without "startup" clears it, overriding an earlier OrderCacheOnStartup line.
    startup = startup || EqualsIgnoreCase(item, "startup");
    v = comma == std::string_view::npos ? std::string_view{} : v.substr(comma + 1);
  }
  c.settings.orderCacheOnStartup = startup;
}

void LoginServer(ApplyContext& c, std::string_view v) {
  if (c.isMainFile) return;
  c.settings.loginServers.push_back(MakeServerEntry(v));
  // Entries pile up in file order, duplicates included; only the first one makes a server current.
  if (c.settings.currentLoginServer < 0) c.settings.currentLoginServer = 0;
}

void BackupLoginServer(ApplyContext& c, std::string_view v) {
  if (c.isMainFile) return;
  c.settings.backupLoginServers.push_back(MakeServerEntry(v));
}

void NextLoginKey(ApplyContext& c, std::string_view v) {
  // The narrowing keeps the low eight bits, so 300 is stored as 44.
  c.settings.nextLoginKey = uint8_t(ParseInt(v));
}

void DefaultChar(ApplyContext& c, std::string_view v) {
  int slot = ParseInt(v);
  if (slot >= 0 && slot <= 4) c.settings.defaultChar = slot;
}

void MouseThread(ApplyContext& c, std::string_view v) {
  c.settings.mouseThread = ParseBool(v) || EqualsIgnoreCase(v, "fast");
}

void Mouse(ApplyContext& c, std::string_view v) {
  if (EqualsIgnoreCase(v, "slow")) c.settings.mouseThread = false;
  if (EqualsIgnoreCase(v, "fast")) c.settings.mouseThread = true;
}

void JournalSaveFile(ApplyContext& c, std::string_view v) {
  c.settings.journalSaveFile = std::string(v);
  c.settings.saveJournal = true;
}

void CircleTransPos(ApplyContext& c, std::string_view v) {
  if (auto numbers = ScanIntegers(v, ",")) {
    c.settings.circleTransPosX = (*numbers)[0];
    c.settings.circleTransPosY = (*numbers)[1];
  }
}

void PopupHelpPersistant(ApplyContext& c, std::string_view v) {
  c.settings.popupHelpPersistant = ParseTri(v).value_or(true);
}

void TranslationServerAddress(ApplyContext& c, std::string_view v) {
  // Unlike UserCentral, an unparsable address does not keep the old value but resets to the local
  // host and the default port.
  NumericAddress address = ParseNumericAddress(v).value_or(
      NumericAddress{kLocalHostAddress, kDefaultTranslationServerPort});
  c.settings.translationServerAddress = address.address;
  c.settings.translationServerPort = address.port;
}

void WindowScale(ApplyContext& c, std::string_view v) {
  c.settings.windowScale = std::max(ParseInt(v), 0);
}

}  // namespace kv::config::handlers
