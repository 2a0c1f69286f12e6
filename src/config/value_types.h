#pragma once
// Parsers of the value types of the configuration files, and the password code.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::config {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool ParseBool(std::string_view value);   // "on", "yes"
bool ParseBool4(std::string_view value);  // "on", "yes", "true", "1"
// "on", "yes", "true", "1" or "off", "no", "false", "0"; nullopt for anything else.
std::optional<bool> ParseTri(std::string_view value);
// Leading blanks and sign, then digits up to the first non-digit; 0 when there are
// none. Saturates at the limits of int.
int ParseInt(std::string_view value);
// "#RRGGBB" or a decimal 0xRRGGBB, reduced to 5-5-5; "-N" is the number N as it stands
// (a hue rather than a colour).
uint16_t ParseColour(std::string_view value);

// The file's reversible password code; printable ASCII stays printable-or-DEL.
std::string EncodePassword(std::string_view plain);
std::string DecodePassword(std::string_view coded);

struct NumericAddress {
  uint32_t address = 0;
  uint16_t port = 0;
};
// "a.b.c.d,port": 1 to 3 digits per group (each at most 255), a port of 4 or 5 digits
// (at most 65535), nothing else.
bool ValidateAddress(std::string_view text);
std::optional<NumericAddress> ParseNumericAddress(std::string_view text);

}  // namespace kv::config
