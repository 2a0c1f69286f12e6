#pragma once
// The conference chat: turns the server's chat messages into what the chat window
// shows, and what the user types there into chat requests.
//
//   ChatController chat(view, outlet, settings);
//   chat.SetTexts(languages.Section(kChatSection));
//   chat.OnNotice(1005, u"Rowan", u"");    // the window opens for "Rowan"
//   chat.SendTyped(u"/join Tavern");        // 0xB3 with the code of "/join"
#include <cstdint>
#include <string>
#include <string_view>

#include "common/chat_line.h"
#include "config/settings.h"
#include "net/requests/speech_requests.h"
#include "text/chat_texts.h"
#include "text/speech_outlet.h"

namespace kv::text {

// The chat window as the chat drives it. Only IsOpen, Open and OpenDialog are asked
// for while it is closed.
class ChatView {
 public:
  virtual ~ChatView() = default;
  virtual bool IsOpen() const = 0;
  // At the saved place, or at (0, 0) with the size 640 x 480.
  virtual void Open(std::u16string_view chatName) = 0;
  virtual void Close() = 0;
  virtual void AddLine(const ChatLine& line) = 0;
  virtual void AddUser(std::u16string_view name, uint16_t colour) = 0;
  virtual void RemoveUser(std::u16string_view name) = 0;
  virtual void ClearUsers() = 0;
  virtual void SetTitle(std::u16string_view title, uint16_t colour) = 0;
  virtual void SetOption(std::u16string_view name, bool on) = 0;
  virtual void SetNotice(std::u16string_view text) = 0;
  // The dialog with two texts; its answer comes back through SendRequest.
  virtual void OpenDialog(std::u16string_view first, std::u16string_view second) = 0;
  // True once after the window opened: the first private line may show a prompt.
  virtual bool TakePromptFlag() = 0;
  virtual void OpenPrompt(const ChatLine& line) = 0;
};

class ChatController {
 public:
  // Server notices.
  static constexpr uint16_t kOption = 1000;
  static constexpr uint16_t kNotice = 1001;
  static constexpr uint16_t kDialog = 1003;
  static constexpr uint16_t kCloseWindow = 1004;
  static constexpr uint16_t kOpenWindow = 1005;
  static constexpr uint16_t kAddUser = 1006;
  static constexpr uint16_t kRemoveUser = 1007;
  static constexpr uint16_t kLeftConference = 1008;
  static constexpr uint16_t kEnteredConference = 1009;
  static constexpr uint16_t kUserLeft = 3;
  static constexpr uint16_t kPrivateLine = 39;

  ChatController(ChatView& view, SpeechOutlet& outlet, const config::Settings& settings)
      : view_(view), outlet_(outlet), settings_(settings) {}

  void SetTexts(const LanguageSection* section) { texts_ = ChatTexts(section); }
  void SetLanguage(const net::LanguageCode& language) { language_ = language; }
  const ChatTexts& texts() const { return texts_; }
  // The name the server last opened the window for; empty before.
  const std::u16string& chatName() const { return chatName_; }

  // 0xB2 and 0xB3 from the server.
  void OnNotice(uint16_t number, std::u16string_view first, std::u16string_view second);
  void OnText(uint16_t standing, std::u16string_view text);

  // 0xB5: asks the server to open chat.
  void RequestOpen();
  // A line typed in the window's entry line.
  void SendTyped(std::u16string_view line);
  // The dialogs' answers: code "c" with "first{second}".
  void SendRequest(std::u16string_view first, std::u16string_view second);

 private:
  bool NeedsWindow(uint16_t number) const;
  void AddSentence(uint16_t number, std::u16string_view first, std::u16string_view second);
  void AddConversation(uint16_t number, std::u16string_view speaker, std::u16string_view said);
  void EnterConference(std::u16string_view name);
  void Send(char16_t code, std::u16string_view text);

  ChatView& view_;
  SpeechOutlet& outlet_;
  const config::Settings& settings_;
  ChatTexts texts_;
  net::LanguageCode language_{};
  std::u16string chatName_;
};

}  // namespace kv::text
