#pragma once
// Requests the client sends while playing: speech, commands typed as speech, and chat.
// Each builder writes one message into `out` and returns it ready to send, or an empty
// span when `out` is too small. Numbers are big-endian; fixed-width texts are cut to fit
// and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

using LanguageCode = std::array<uint8_t, 4>;  // all zero while none is set

inline constexpr uint8_t kEmoteSpeechType = 2;

// 0x03: the caller picks the emote or the speech hue and font by type.
Bytes BuildSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                  std::string_view text);
// 0xAD: cuts trailing blanks; an emote (type 2) is wrapped in "*".
Bytes BuildUnicodeSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                         const LanguageCode& language, std::u16string_view text);
// 0xB3
Bytes BuildChatLine(MutableBytes out, const LanguageCode& language, uint16_t command,
                    std::u16string_view text);
// 0xB5
Bytes BuildOpenChat(MutableBytes out, std::u16string_view chatName);

}  // namespace kv::net
