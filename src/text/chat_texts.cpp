/*
 * Looks up chat sentences by number, fills their placeholders and colours conversation lines by
 * the speaker's standing. Filling records where the first text landed, and ConversationLine uses
 * those offsets to give the speaker's name its own colour and the rest the text colour.
 */
#include "text/chat_texts.h"

namespace kv::text {

std::u16string_view ChatTexts::Text(int number) const {
  if (!section_) return {};
  // A number missing from the section also gives an empty text.
  return section_->findStr(number).value_or(std::u16string_view{});
}

FilledText FillChatText(std::u16string_view sentence, std::u16string_view first,
                        std::u16string_view second) {
  FilledText out;
  for (size_t i = 0; i < sentence.size(); ++i) {
    // A '%' that ends the sentence is kept as it is.
    if (sentence[i] != u'%' || i + 1 == sentence.size()) {
      out.text.push_back(sentence[i]);
      continue;
    }
    // The character after '%' is consumed: "%1 says %2" with "Rowan" and "hi" gives "Rowan says
    // hi" and records (0, 5).
    const bool isFirst = sentence[++i] == u'1';
    if (isFirst) out.firstAt.emplace_back(out.text.size(), first.size());
    out.text += isFirst ? first : second;
  }
  return out;
}

std::optional<int> StandingOfDigit(char16_t digit) {
  if (digit < u'0' || digit > u'5') return std::nullopt;
  return int(digit - u'0');
}

// "3Rowan" gives standing 3 and "Rowan"; "xRowan" gives no standing and "Rowan"; an empty text
// gives neither.
StandingName SplitStandingName(std::u16string_view withDigit) {
  if (withDigit.empty()) return {};
  return {StandingOfDigit(withDigit.front()), withDigit.substr(1)};
}

ChatColours ColoursOfStanding(std::optional<int> standing, const config::Settings& s) {
  // No standing becomes -1 and takes the default colours.
  switch (standing.value_or(-1)) {
    case 1:
    case 3:
      return {s.chatColorOpsName, s.chatColorOpsText};
    case 2:
      return {s.chatColorMutedName, s.chatColorMutedText};
    case kStandingSelf:
      return {s.chatColorSelfName, s.chatColorSelfText};
    case 5:
      return {s.chatColorSystemMessage, s.chatColorSystemMessage};
    default:
      return {s.chatColorName, s.chatColorText};
  }
}

uint16_t UserListColour(std::optional<int> standing, const config::Settings& s) {
  switch (standing.value_or(-1)) {
    case 1:
    case 3:
      return s.chatColorOpsName;
    case 2:
      return s.chatColorMutedName;
    default:
      return s.chatColorName;
  }
}

ChatLine ConversationLine(std::u16string_view sentence, std::u16string_view speakerWithDigit,
                          std::u16string_view said, std::u16string_view ownName,
                          const config::Settings& settings) {
  const StandingName speaker = SplitStandingName(speakerWithDigit);
  // An empty own name never matches, so a nameless speaker is not treated as the user.
  const bool self = !ownName.empty() && speaker.name == ownName;
  const ChatColours colours =
      ColoursOfStanding(self ? std::optional<int>(kStandingSelf) : speaker.standing, settings);
  const FilledText filled = FillChatText(sentence, speaker.name, said);
  ChatLine line;
  // Empty stretches add no segment.
  auto add = [&](size_t from, size_t to, uint16_t colour) {
    if (to > from) line.push_back({filled.text.substr(from, to - from), colour});
  };
  size_t at = 0;
  // Text before each copy of the name takes the text colour, the name its name colour, and the
  // next stretch starts after it.
  for (const auto& [offset, length] : filled.firstAt) {
    add(at, offset, colours.text);
    add(offset, offset + length, colours.name);
    at = offset + length;
  }
  add(at, filled.text.size(), colours.text);
  return line;
}

ChatLine PlainLine(std::u16string text, uint16_t colour) {
  ChatLine line;
  if (!text.empty()) line.push_back({std::move(text), colour});
  return line;
}

}  // namespace kv::text
