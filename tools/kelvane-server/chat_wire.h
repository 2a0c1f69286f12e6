#pragma once
// The chat messages on the server's side: what a client asks (0xB5, 0xB3) and the
// notices and lines it is sent (0xB2, 0xB3).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "message_out.h"

namespace kv::server {

struct ChatRequest {  // 0xB3
  char16_t code = 0;
  std::u16string text;
};

// 0xB5: the chat name the client asks to be known by (empty: it has none yet).
std::optional<std::u16string> ReadChatOpen(Bytes message);
std::optional<ChatRequest> ReadChatRequest(Bytes message);

Message ChatNoticeMessage(uint16_t number, std::u16string_view first,
                          std::u16string_view second = {});
Message ChatTextMessage(uint16_t standing, std::u16string_view text);
// 0xB9: bit 0 lets the client offer chat (the paperdoll's chat button).
Message FeatureFlagsMessage(uint16_t flags);

}  // namespace kv::server
