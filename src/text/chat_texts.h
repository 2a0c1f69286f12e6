#pragma once
// The chat's sentences and colours: texts of the "chat" language section by number,
// their placeholders filled, and the colours a speaker's standing gives a line.
//
//   ChatTexts texts(languages.Section(kChatSection));   // null: every text is ""
//   ChatLine line = ConversationLine(texts.Text(56), u"3Rowan", u"hello", u"Me", settings);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/chat_line.h"
#include "config/settings.h"
#include "text/language_section.h"

namespace kv::text {

// Numbers of the chat texts.
inline constexpr int kChatTitleOutside = 1;
inline constexpr int kChatDialogFirst = 15;
inline constexpr int kChatDialogSecond = 16;
// Server notice N has its sentence in text N + kChatNoticeBase.
inline constexpr int kChatNoticeBase = 19;
inline constexpr int kChatEnteredConference = 90;

// Lookups never warn: a missing section or number is "".
class ChatTexts {
 public:
  explicit ChatTexts(const LanguageSection* section = nullptr) : section_(section) {}
  std::u16string_view Text(int number) const;

 private:
  const LanguageSection* section_;
};

// A sentence with its placeholders replaced: "%1" by `first`, "%" and any other
// character by `second`; a "%" that ends the text stays. `firstAt` lists where each
// copy of `first` landed (offset, length), so it can take a colour of its own.
struct FilledText {
  std::u16string text;
  std::vector<std::pair<size_t, size_t>> firstAt;
};
FilledText FillChatText(std::u16string_view sentence, std::u16string_view first,
                        std::u16string_view second);

// A standing 0..5 from its digit; nothing for anything else (and for no character).
std::optional<int> StandingOfDigit(char16_t digit);
// A name as the server sends it: the standing digit, then the name.
struct StandingName {
  std::optional<int> standing;
  std::u16string_view name;
};
StandingName SplitStandingName(std::u16string_view withDigit);

struct ChatColours {
  uint16_t name = 0;
  uint16_t text = 0;
  bool operator==(const ChatColours&) const = default;
};
inline constexpr int kStandingSelf = 4;
// The line colours of a standing (any other standing, or none, takes the plain colours).
ChatColours ColoursOfStanding(std::optional<int> standing, const config::Settings& settings);
// The colour of a name in the user list.
uint16_t UserListColour(std::optional<int> standing, const config::Settings& settings);

// A conversation line: `sentence` filled with the speaker's name and the text, the name
// in the standing's name colour and the rest in its text colour. A speaker named as the
// user's own chat name speaks in the self colours whatever the digit.
ChatLine ConversationLine(std::u16string_view sentence, std::u16string_view speakerWithDigit,
                          std::u16string_view said, std::u16string_view ownName,
                          const config::Settings& settings);
// A line in one colour.
ChatLine PlainLine(std::u16string text, uint16_t colour);

}  // namespace kv::text
