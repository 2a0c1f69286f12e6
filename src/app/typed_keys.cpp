/*
 * Maps a character to the virtual key and Shift state that would type it on a US layout. Letters,
 * digits and space are checked in that order, then the shifted digit row, then the punctuation
 * table; anything else gives nothing.
 */
#include "app/typed_keys.h"

#include <string_view>

namespace kv::app {
namespace {

// Punctuation keys: the character unshifted, the character with Shift, the key's code.
struct PunctuationKey {
  char plain;
  char shifted;
  uint32_t key;
};
constexpr PunctuationKey kPunctuation[] = {
    {';', ':', 0xBA},  {'=', '+', 0xBB}, {',', '<', 0xBC},  {'-', '_', 0xBD},
    {'.', '>', 0xBE},  {'/', '?', 0xBF}, {'`', '~', 0xC0},  {'[', '{', 0xDB},
    {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
};
// The shifted characters of the digit row, from 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}  // namespace

std::optional<TypedKey> KeyForCharacter(uint32_t code) {
  // A lowercase letter is its uppercase key without Shift: 'c' gives key 'C', unshifted.
  if (code >= 'a' && code <= 'z') return TypedKey{code - 'a' + 'A', false};
  if (code >= 'A' && code <= 'Z') return TypedKey{code, true};
  if (code >= '0' && code <= '9') return TypedKey{code, false};
  if (code == ' ') return TypedKey{0x20, false};
  // Codes above 0x7F stop here, since char(code) below would truncate them and could match a table
  // entry falsely.
  if (code > 0x7F) return std::nullopt;
  if (size_t digit = kShiftedDigits.find(char(code)); digit != std::string_view::npos) {
    // The index in the digit-row string is the digit: '@' sits at index 2, giving key '2' with
    // Shift.
    return TypedKey{uint32_t('0' + digit), true};
  }
  for (const PunctuationKey& entry : kPunctuation) {
    if (code == uint8_t(entry.plain)) return TypedKey{entry.key, false};
    if (code == uint8_t(entry.shifted)) return TypedKey{entry.key, true};
  }
  return std::nullopt;
}

}  // namespace kv::app
