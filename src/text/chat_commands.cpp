/*
 * Turns a typed line into a command code and its text by trying the chat texts' command words in
 * table order, and joins two texts into one request.
 */
#include "text/chat_commands.h"

namespace kv::text {

ChatCommand ParseChatLine(std::u16string_view line, const ChatTexts& texts) {
  for (const ChatCommandWord& entry : kChatCommandWords) {
    const std::u16string_view word = texts.Text(entry.textNumber);
    if (word.empty() || !line.starts_with(word)) continue;
    std::u16string_view rest = line.substr(word.size());
    // Only one blank is dropped; a second one stays at the front of the text.
    if (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
    return {entry.code, std::u16string(rest)};
  }
  return {kChatSayCode, std::u16string(line)};
}

std::u16string TwoTextRequest(std::u16string_view first, std::u16string_view second) {
  std::u16string text(first);
  if (!second.empty()) {
    text += u'{';
    text += second;
    text += u'}';
  }
  return text;
}

}  // namespace kv::text
