/*
 * Bridges the server's chat messages, the chat controller and the chat window. The controller
 * calls back through the private view and outlet bases. Those callbacks look up the window in the
 * gump manager on every call, so with no window open they do nothing. Outgoing messages go
 * straight to the outbox. Conversation notices may be held in `translating_`, keyed by translation
 * request id, until `ShowTranslations`, called every tick, passes them on with translated text.
 */
#include "app/chat_session.h"

#include <cstdio>

#include "gumps/chat_dialog_gump.h"
#include "gumps/gump_manager.h"
#include "text/language_sections.h"
#include "text/utf16.h"

namespace kv::app {
namespace {

using gumps::CChatGump;

// Copies bytes up to the first zero; a code with no zero keeps every byte.
std::string LanguageName(const net::LanguageCode& code) {
  std::string name;
  for (uint8_t c : code) {
    if (c == 0) break;
    name.push_back(char(c));
  }
  return name;
}

// Notice numbers 37 to 39 inclusive are the conversation lines that may be translated.
bool IsConversation(uint16_t number) { return number >= 37 && number <= 39; }

}  // namespace

// The controller gets its texts only when a language manager is given.
ChatSession::ChatSession(Services services)
    : services_(services),
      controller_(static_cast<text::ChatView&>(*this), static_cast<text::SpeechOutlet&>(*this),
                  services_.settings) {
  if (services_.languages) controller_.SetTexts(services_.languages->Section(text::kChatSection));
}

// Returns the first chat window that is not closing, so a window on its way out never receives
// lines or counts as open.
CChatGump* ChatSession::Window() const {
  for (const auto& gump : services_.gumps.manager().gumps()) {
    if (gump->IsChat() && !gump->closing()) return static_cast<CChatGump*>(gump.get());
  }
  return nullptr;
}

void ChatSession::OpenChat() {
  if (CChatGump* window = Window()) {
    window->BringToFront(false);
    window->FocusEntry();
    return;
  }
  // With no window, only a request goes to the server; the window itself is made later, in `Open`.
  controller_.RequestOpen();
}

void ChatSession::ReopenFromLayout() {
  gumps::GumpManager& manager = services_.gumps.manager();
  const auto& record = manager.chatRecord();
  auto place = record ? gumps::ChatPlace::FromRecord(*record) : std::nullopt;
  // Nothing is requested when the saved record gives no place, when its last value is zero, or
  // when a window is already open.
  if (!place || record->values.back() == 0 || Window()) return;
  controller_.RequestOpen();
}

// At most size minus one bytes are copied, so the last byte of the code stays zero and longer
// codes are cut short.
void ChatSession::SetLanguage(std::string_view code) {
  net::LanguageCode language{};
  for (size_t i = 0; i < code.size() && i < language.size() - 1; ++i) {
    language[i] = uint8_t(code[i]);
  }
  controller_.SetLanguage(language);
}

void ChatSession::ChatNoticeArrived(const world::ChatNotice& notice) {
  if (Translating(notice)) return;
  controller_.OnNotice(notice.number, notice.first, notice.second);
}

void ChatSession::ChatTextArrived(const world::ChatText& text) {
  controller_.OnText(text.standing, text.text);
}

bool ChatSession::Translating(const world::ChatNotice& notice) {
  // A notice is held only when the helper exists, the number is a conversation and the window is
  // open. If `Translate` gives no id, the notice is shown at once, untranslated.
  if (!services_.translation || !IsConversation(notice.number) || !IsOpen()) return false;
  const auto id = services_.translation->Translate(LanguageName(notice.language),
                                                   text::Utf8FromUtf16(notice.second));
  if (!id) return false;
  // A repeated id replaces the notice held under it.
  translating_[*id] = notice;
  return true;
}

void ChatSession::ShowTranslations() {
  if (!services_.translation) return;
  // Results with no held notice are skipped. A match is removed from the map and shown with its
  // second text translated and its first text unchanged.
  for (const text::Translation& done : services_.translation->TakeTranslations()) {
    auto it = translating_.find(done.id);
    if (it == translating_.end()) continue;
    world::ChatNotice notice = std::move(it->second);
    translating_.erase(it);
    notice.second = text::Utf16FromUtf8(done.text);
    controller_.OnNotice(notice.number, notice.first, notice.second);
  }
}

void ChatSession::Open(std::u16string_view chatName) {
  gumps::GumpManager& manager = services_.gumps.manager();
  gumps::ChatPlace place;
  // A saved place is used only if the record parses; otherwise the default place stays.
  if (manager.chatRecord()) {
    place = gumps::ChatPlace::FromRecord(*manager.chatRecord()).value_or(place);
  }
  CChatGump* window = manager.Add(std::make_unique<CChatGump>(
      manager.context(), static_cast<gumps::ChatActions&>(*this), std::u16string(chatName), place));
  window->SetTitle(controller_.texts().Text(text::kChatTitleOutside),
                   services_.settings.chatColorMenuOption);
}

void ChatSession::Close() {
  if (CChatGump* window = Window()) window->Close();
}

void ChatSession::AddLine(const ChatLine& line) {
  if (CChatGump* window = Window()) window->AddLine(line);
  // The echo is printed whether or not a window exists. Each line is flushed at once so it reaches
  // stdout in order with other output.
  if (!services_.echo) return;
  const std::string text = std::string(kChatEchoPrefix) + text::Utf8FromUtf16(ChatLineText(line));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void ChatSession::AddUser(std::u16string_view name, uint16_t colour) {
  if (CChatGump* window = Window()) window->AddUser(name, colour);
}

void ChatSession::RemoveUser(std::u16string_view name) {
  if (CChatGump* window = Window()) window->RemoveUser(name);
}

void ChatSession::ClearUsers() {
  if (CChatGump* window = Window()) window->ClearUsers();
}

void ChatSession::SetTitle(std::u16string_view title, uint16_t colour) {
  if (CChatGump* window = Window()) window->SetTitle(title, colour);
}

void ChatSession::SetOption(std::u16string_view name, bool on) {
  if (CChatGump* window = Window()) window->SetOption(name, on);
}

void ChatSession::SetNotice(std::u16string_view text) {
  if (CChatGump* window = Window()) window->SetNotice(text);
}

void ChatSession::OpenDialog(std::u16string_view first, std::u16string_view second) {
  gumps::GumpManager& manager = services_.gumps.manager();
  // Every chat dialog already open is closed first, so at most one is shown.
  manager.CloseEvery([](const gumps::CGump& g) { return g.kind() == "CChatDialogGump"; });
  manager.Add(std::make_unique<gumps::CChatDialogGump>(manager.context(),
                                                       static_cast<gumps::ChatActions&>(*this),
                                                       first, second, kDialogX, kDialogY));
}

bool ChatSession::TakePromptFlag() {
  CChatGump* window = Window();
  // Gives false when no window is open.
  return window && window->TakePromptFlag();
}

void ChatSession::OpenPrompt(const ChatLine& line) {
  gumps::GumpManager& manager = services_.gumps.manager();
  manager.Add(
      std::make_unique<gumps::CChatPromptGump>(manager.context(), line, kPromptX, kPromptY));
}

}  // namespace kv::app
