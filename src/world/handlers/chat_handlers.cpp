// The conference chat's messages: decoded here, acted on by the chat window's keeper.
#include <algorithm>

#include "world/handlers/handler_list.h"
#include "world/handlers/message_fields.h"

namespace kv::world::handlers {
namespace {

// Longer texts are cut; a chat sentence is short.
constexpr size_t kMaxChatUnits = 1024;

net::LanguageCode ReadLanguage(Reader& r) {
  net::LanguageCode language{};
  const Bytes bytes = r.Span(language.size());
  std::copy(bytes.begin(), bytes.end(), language.begin());
  return language;
}

// The message's last text: to its 0 unit, or to the message's end (a server that leaves
// out a trailing empty text, or its 0, still means it).
std::u16string ReadLastString(Reader& r) {
  std::u16string text;
  while (r.remaining() >= 2) {
    const char16_t unit = char16_t(r.U16());
    if (unit == 0) break;
    if (text.size() < kMaxChatUnits) text.push_back(unit);
  }
  return text;
}

}  // namespace

void OnChatNotice(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  ChatNotice notice;
  notice.number = r->U16();
  notice.language = ReadLanguage(*r);
  if (!r->ok()) return;
  notice.first = ReadUtf16Z(*r, kMaxChatUnits);
  if (!r->ok()) return;
  notice.second = ReadLastString(*r);
  c.chat().ChatNoticeArrived(notice);
}

void OnChatText(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  ChatText text;
  text.language = ReadLanguage(*r);
  text.standing = r->U16();
  if (!r->ok()) return;
  text.text = ReadLastString(*r);
  c.chat().ChatTextArrived(text);
}

}  // namespace kv::world::handlers
