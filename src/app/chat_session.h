#pragma once
// The conference chat in this client: the server's chat messages drive the chat window
// and its small windows through the chat controller; typed lines and the dialogs'
// answers go back to the server. Conversation lines in another language go through the
// translation helper when it runs. With --echo-journal every line the window gets is
// also printed to stdout after "[Chat] ".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/gump_session.h"
#include "config/settings.h"
#include "gumps/chat_gump.h"
#include "net/outbox.h"
#include "text/chat_controller.h"
#include "text/language_manager.h"
#include "text/speech_outlet.h"
#include "text/translation_server.h"
#include "world/events/chat_events.h"

namespace kv::app {

inline constexpr std::string_view kChatEchoPrefix = "[Chat] ";

class ChatSession final : public world::ChatEvents,
                          private text::ChatView,
                          private text::SpeechOutlet,
                          private gumps::ChatActions {
 public:
  struct Services {
    const config::Settings& settings;
    const net::Outbox& outbox;
    GumpSession& gumps;
    // The "chat" texts; null: every text is "".
    text::LanguageManager* languages = nullptr;
    // Null: lines are shown as they come.
    text::LanguageTranslationServer* translation = nullptr;
    bool echo = false;
  };
  static constexpr int kDialogX = 140;
  static constexpr int kDialogY = 150;
  static constexpr int kPromptX = 170;
  static constexpr int kPromptY = 40;

  explicit ChatSession(Services services);

  // The paperdoll's chat button and the macro: the open window comes to the front, or
  // the server is asked to open chat.
  void OpenChat();
  // After the window layout came back on entering the world: a chat that was open
  // when the layout was saved is asked for again.
  void ReopenFromLayout();
  // The language sent with every chat request (the language texts' code).
  void SetLanguage(std::string_view code);
  // Every tick: translations that came back are shown.
  void ShowTranslations();

  // ChatEvents
  void ChatNoticeArrived(const world::ChatNotice& notice) override;
  void ChatTextArrived(const world::ChatText& text) override;

  text::ChatController& controller() { return controller_; }
  gumps::CChatGump* Window() const;

 private:
  bool Translating(const world::ChatNotice& notice);

  // ChatView
  bool IsOpen() const override { return Window() != nullptr; }
  void Open(std::u16string_view chatName) override;
  void Close() override;
  void AddLine(const ChatLine& line) override;
  void AddUser(std::u16string_view name, uint16_t colour) override;
  void RemoveUser(std::u16string_view name) override;
  void ClearUsers() override;
  void SetTitle(std::u16string_view title, uint16_t colour) override;
  void SetOption(std::u16string_view name, bool on) override;
  void SetNotice(std::u16string_view text) override;
  void OpenDialog(std::u16string_view first, std::u16string_view second) override;
  bool TakePromptFlag() override;
  void OpenPrompt(const ChatLine& line) override;
  // SpeechOutlet
  void Send(Bytes message) override { services_.outbox.Send(message); }
  void SystemMessage(std::string_view) override {}
  // ChatActions
  void SendTyped(std::u16string_view line) override { controller_.SendTyped(line); }
  void SendRequest(std::u16string_view first, std::u16string_view second) override {
    controller_.SendRequest(first, second);
  }

  Services services_;
  text::ChatController controller_;
  // Conversation lines waiting for their translation, by request id.
  std::map<uint32_t, world::ChatNotice> translating_;
};

}  // namespace kv::app
