#pragma once
// The conference chat's messages from the server, for whoever keeps the chat window.
#include <cstdint>
#include <string>

#include "net/requests/speech_requests.h"

namespace kv::world {

// 0xB2: what happened in chat, by number, with up to two texts to fill in.
struct ChatNotice {
  uint16_t number = 0;
  net::LanguageCode language{};
  std::u16string first;
  std::u16string second;
};

// 0xB3: a line to show as it is, in the colours of a standing.
struct ChatText {
  net::LanguageCode language{};
  uint16_t standing = 0;
  std::u16string text;
};

class ChatEvents {
 public:
  virtual ~ChatEvents() = default;
  virtual void ChatNoticeArrived(const ChatNotice& notice) = 0;
  virtual void ChatTextArrived(const ChatText& text) = 0;
};

}  // namespace kv::world
