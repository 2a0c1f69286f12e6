#pragma once
// What a typed chat line asks for: the command word it begins with picks a one-letter
// command code, and the rest of the line is the command's text. The words live in the
// chat texts; the letters and their order are fixed.
#include <array>
#include <string>
#include <string_view>

#include "text/chat_texts.h"

namespace kv::text {

struct ChatCommandWord {
  char16_t code;
  int textNumber;
};

// Compared in this order; the first word the line begins with wins.
inline constexpr std::array<ChatCommandWord, 28> kChatCommandWords = {{
    {u'a', 61}, {u'b', 62}, {u'c', 63}, {u'd', 64}, {u'e', 65}, {u'f', 66}, {u'g', 67},
    {u'h', 68}, {u'i', 69}, {u'j', 70}, {u'k', 71}, {u'l', 72}, {u'm', 73}, {u'n', 74},
    {u'o', 75}, {u'p', 76}, {u'q', 77}, {u'r', 78}, {u's', 79}, {u't', 80}, {u'u', 81},
    {u'v', 82}, {u'w', 83}, {u'x', 84}, {u'y', 85}, {u'z', 87}, {u'z', 88}, {u'z', 86},
}};

inline constexpr char16_t kChatSayCode = u'a';
inline constexpr char16_t kChatRequestCode = u'c';

struct ChatCommand {
  char16_t code = kChatSayCode;
  std::u16string text;
  bool operator==(const ChatCommand&) const = default;
};

// A line that begins with no word is said as it is (code "a"). After a word, one blank
// is skipped. Empty words never match.
ChatCommand ParseChatLine(std::u16string_view line, const ChatTexts& texts);

// The text of a request with two texts: the first, then "{second}" unless it is empty.
std::u16string TwoTextRequest(std::u16string_view first, std::u16string_view second);

}  // namespace kv::text
