#pragma once
// A line of the chat window: runs of text, each in its own 5-5-5 colour (a speaker's
// name in one, what was said in another).
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct ChatRun {
  std::u16string text;
  uint16_t colour = 0;
  bool operator==(const ChatRun&) const = default;
};

using ChatLine = std::vector<ChatRun>;

inline std::u16string ChatLineText(const ChatLine& line) {
  std::u16string text;
  for (const ChatRun& run : line) text += run.text;
  return text;
}

}  // namespace kv
