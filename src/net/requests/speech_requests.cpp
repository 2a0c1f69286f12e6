/*
 * Builds speech and chat requests: byte-text speech, UTF-16 speech with a language code, chat
 * lines and the chat opening. The UTF-16 builders end their text with a zero unit written by
 * WriteU16(0).
 */
#include "net/requests/speech_requests.h"

#include "net/message_builder.h"

namespace kv::net {
namespace {

constexpr size_t kChatNameUnits = 30;

// Drops only trailing U+0020, so u"hi  " becomes u"hi" and an all-blank text becomes empty.
std::u16string_view TrimTrailingBlanks(std::u16string_view text) {
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

}  // namespace

Bytes BuildSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                  std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x03);
  b.WriteU8(type);
  b.WriteU16(hue);
  b.WriteU16(font);
  b.WriteText0(text);
  return b.Finish();
}

Bytes BuildUnicodeSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                         const LanguageCode& language, std::u16string_view text) {
  // Trimming comes first, so an emote's closing "*" sits right after the last non-blank: u"waves "
  // goes out as u"*waves*".
  text = TrimTrailingBlanks(text);
  MessageBuilder b(out);
  b.BeginMessage(0xAD);
  b.WriteU8(type);
  b.WriteU16(hue);
  b.WriteU16(font);
  b.WriteBytes(language);
  const bool emote = type == kEmoteSpeechType;
  if (emote) b.WriteU16(u'*');
  b.WriteUtf16(text);
  if (emote) b.WriteU16(u'*');
  b.WriteU16(0);
  return b.Finish();
}

Bytes BuildChatLine(MutableBytes out, const LanguageCode& language, uint16_t command,
                    std::u16string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0xB3);
  b.WriteBytes(language);
  b.WriteU16(command);
  b.WriteUtf16(text);
  b.WriteU16(0);
  return b.Finish();
}

Bytes BuildOpenChat(MutableBytes out, std::u16string_view chatName) {
  MessageBuilder b(out);
  b.BeginMessage(0xB5);
  b.WriteU8(0);
  // The name always takes 30 units plus a zero: a 5-unit name is followed by 25 zero units and
  // then the terminator, and a longer one is cut at 30.
  const std::u16string_view name = chatName.substr(0, kChatNameUnits);
  b.WriteUtf16(name);
  for (size_t i = name.size(); i < kChatNameUnits; ++i) b.WriteU16(0);
  b.WriteU16(0);
  return b.Finish();
}

}  // namespace kv::net
