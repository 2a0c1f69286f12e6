/*
 * Implements the ASCII-only parsers for configuration values: case-insensitive words, saturating
 * integers, colours reduced to 5-5-5, the password shift code and the strict numeric address form.
 * ParseNumericAddress builds on TakeDigits and TakeChar, which advance a shared position and
 * report whether they matched.
 */
#include "config/value_types.h"

#include <array>
#include <initializer_list>
#include <limits>

namespace kv::config {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAnyOf(std::string_view value, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (EqualsIgnoreCase(value, word)) return true;
  }
  return false;
}

// Non-hex characters count as 0, so a malformed colour still yields a value rather than failing.
int HexDigitOrZero(char c) {
  if (IsDigit(c)) return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

uint16_t To555(uint32_t red, uint32_t green, uint32_t blue) {
  return uint16_t(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

// Missing digits also count as 0. "#FF8000" gives the channels 255, 128 and 0, which reduce to
// 0x7E00, and "#FF" gives 0x7C00.
uint16_t ParseHexColour(std::string_view digits) {
  std::array<uint32_t, 3> channel{};
  for (size_t i = 0; i < 6; ++i) {
    int digit = i < digits.size() ? HexDigitOrZero(digits[i]) : 0;
    channel[i / 2] = channel[i / 2] * 16 + uint32_t(digit);
  }
  return To555(channel[0], channel[1], channel[2]);
}

// Reads up to `maxDigits` digits (at least `minDigits`) from `text` at `pos`.
std::optional<uint32_t> TakeDigits(std::string_view text, size_t& pos, size_t minDigits,
                                   size_t maxDigits) {
  size_t start = pos;
  uint32_t number = 0;
  // Stops after maxDigits even when more digits follow, so the next checks can reject the overlong
  // run; a group written 1234 fails that way.
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits) {
    number = number * 10 + uint32_t(text[pos] - '0');
    ++pos;
  }
  if (pos - start < minDigits) return std::nullopt;
  if (pos < text.size() && IsDigit(text[pos])) return std::nullopt;  // too many digits
  return number;
}

bool TakeChar(std::string_view text, size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) return false;
  ++pos;
  return true;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool ParseBool(std::string_view value) { return IsAnyOf(value, {"on", "yes"}); }

bool ParseBool4(std::string_view value) { return IsAnyOf(value, {"on", "yes", "true", "1"}); }

std::optional<bool> ParseTri(std::string_view value) {
  if (ParseBool4(value)) return true;
  if (IsAnyOf(value, {"off", "no", "false", "0"})) return false;
  return std::nullopt;
}

int ParseInt(std::string_view value) {
  size_t pos = 0;
  while (pos < value.size() && IsCSpace(value[pos])) ++pos;
  bool negative = false;
  if (pos < value.size() && (value[pos] == '+' || value[pos] == '-')) {
    negative = value[pos] == '-';
    ++pos;
  }
  // The magnitude is clamped at INT_MAX+1 after each digit, so the int64 never overflows. Negated,
  // that limit is exactly INT_MIN, and a positive value at the limit becomes INT_MAX.
  constexpr int64_t kLimit = int64_t(std::numeric_limits<int>::max()) + 1;
  int64_t magnitude = 0;
  for (; pos < value.size() && IsDigit(value[pos]); ++pos) {
    magnitude = magnitude * 10 + (value[pos] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return int(-magnitude);
  return magnitude >= kLimit ? std::numeric_limits<int>::max() : int(magnitude);
}

uint16_t ParseColour(std::string_view value) {
  if (value.empty()) return 0;
  // A leading '-' marks a hue: the rest is taken as a plain number, not reduced to 5-5-5.
  if (value.front() == '-') return uint16_t(ParseInt(value.substr(1)));
  if (value.front() == '#') return ParseHexColour(value.substr(1));
  // A decimal such as 16744448 (0xFF8000) is split into bytes and reduced like the hex form,
  // giving 0x7E00.
  uint32_t rgb = uint32_t(ParseInt(value));
  return To555((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string EncodePassword(std::string_view plain) {
  std::string coded(plain);
  for (char& c : coded) {
    // Shifts each byte up by 13 and moves values past 127 back by 95: 'a' becomes 'n', and 'z'
    // (122+13=135) becomes '('.
    int b = uint8_t(c) + 13;
    if (b > 127) b -= 95;
    c = char(b);
  }
  return coded;
}

std::string DecodePassword(std::string_view coded) {
  std::string plain(coded);
  for (char& c : plain) {
    int b = uint8_t(c) - 13;
    // Undoes EncodePassword: a result below space is moved up by 95, so '(' (40-13=27) returns to
    // 'z'.
    if (b < 32) b += 95;
    c = char(b);
  }
  return plain;
}

std::optional<NumericAddress> ParseNumericAddress(std::string_view text) {
  size_t pos = 0;
  uint32_t address = 0;
  for (int group = 0; group < 4; ++group) {
    if (group > 0 && !TakeChar(text, pos, '.')) return std::nullopt;
    std::optional<uint32_t> part = TakeDigits(text, pos, 1, 3);
    if (!part || *part > 255) return std::nullopt;
    address = (address << 8) | *part;
  }
  if (!TakeChar(text, pos, ',')) return std::nullopt;
  std::optional<uint32_t> port = TakeDigits(text, pos, 4, 5);
  if (!port || *port > 65535 || pos != text.size()) return std::nullopt;
  return NumericAddress{address, uint16_t(*port)};
}

bool ValidateAddress(std::string_view text) { return ParseNumericAddress(text).has_value(); }

}  // namespace kv::config
