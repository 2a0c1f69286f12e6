/*
 * Routes server chat notices to the chat window and sends what the user types as chat lines. A
 * notice goes to a sentence, a conversation line or a window action, and all but two are dropped
 * while the window is closed. The name from the open-window notice is kept for the request to open
 * chat and for spotting the user's own lines. Outgoing lines carry a one-letter code chosen by the
 * command parser.
 */
#include "text/chat_controller.h"

#include <array>
#include <vector>

#include "text/chat_commands.h"

namespace kv::text {
namespace {

constexpr std::u16string_view kError = u"Error";

bool IsSentence(uint16_t number) {
  return (number >= 1 && number <= 36) || number == 40 || number == 41;
}
bool IsConversation(uint16_t number) { return number >= 37 && number <= 39; }

}  // namespace

bool ChatController::NeedsWindow(uint16_t number) const {
  // Only the dialog and open-window notices act on a closed window.
  return number != kDialog && number != kOpenWindow;
}

void ChatController::OnNotice(uint16_t number, std::u16string_view first,
                              std::u16string_view second) {
  if (NeedsWindow(number) && !view_.IsOpen()) return;
  if (IsSentence(number)) {
    AddSentence(number, first, second);
    // Notice 3 both prints its sentence and drops the user from the list.
    if (number == kUserLeft) view_.RemoveUser(first);
    return;
  }
  if (IsConversation(number)) {
    AddConversation(number, first, second);
    return;
  }
  switch (number) {
    case kOption:
      // The option is on only when the second text begins with '1'.
      view_.SetOption(first, second.starts_with(u'1'));
      break;
    case kNotice:
      view_.SetNotice(first);
      break;
    case kDialog:
      view_.OpenDialog(texts_.Text(kChatDialogFirst), texts_.Text(kChatDialogSecond));
      break;
    case kCloseWindow:
      view_.Close();
      break;
    case kOpenWindow:
      chatName_ = std::u16string(first);
      // The name is stored even when the window is already open; only a closed window is opened.
      if (!view_.IsOpen()) view_.Open(chatName_);
      break;
    case kAddUser: {
      // The first character of the name is the standing digit.
      const StandingName user = SplitStandingName(first);
      view_.AddUser(user.name, UserListColour(user.standing, settings_));
      break;
    }
    case kRemoveUser:
      view_.RemoveUser(first);
      break;
    case kLeftConference:
      view_.ClearUsers();
      view_.SetTitle(texts_.Text(kChatTitleOutside), settings_.chatColorMenuOption);
      break;
    case kEnteredConference:
      EnterConference(first);
      break;
    default:
      // A line with no speaker: the plain text colour.
      view_.AddLine(PlainLine(std::u16string(kError), settings_.chatColorText));
      break;
  }
}

void ChatController::AddSentence(uint16_t number, std::u16string_view first,
                                 std::u16string_view second) {
  // Notice N's sentence is text N + 19, so notice 3 reads text 22.
  FilledText filled = FillChatText(texts_.Text(number + kChatNoticeBase), first, second);
  view_.AddLine(PlainLine(std::move(filled.text), settings_.chatColorSystemMessage));
}

void ChatController::AddConversation(uint16_t number, std::u16string_view speaker,
                                     std::u16string_view said) {
  const ChatLine line =
      ConversationLine(texts_.Text(number + kChatNoticeBase), speaker, said, chatName_, settings_);
  view_.AddLine(line);
  // The prompt opens only for private lines, and only once after the window opened because the
  // flag is taken.
  if (number == kPrivateLine && view_.TakePromptFlag()) view_.OpenPrompt(line);
}

void ChatController::EnterConference(std::u16string_view name) {
  view_.SetTitle(name, settings_.chatColorMenuOption);
  FilledText filled = FillChatText(texts_.Text(kChatEnteredConference), name, {});
  view_.AddLine(PlainLine(std::move(filled.text), settings_.chatColorSystemMessage));
}

void ChatController::OnText(uint16_t standing, std::u16string_view text) {
  if (!view_.IsOpen()) return;
  // Standings above 5 become none and take the plain colours.
  const std::optional<int> known = standing <= 5 ? std::optional<int>(standing) : std::nullopt;
  view_.AddLine(PlainLine(std::u16string(text), ColoursOfStanding(known, settings_).text));
}

void ChatController::RequestOpen() {
  std::array<uint8_t, 64> buffer{};
  outlet_.Send(net::BuildOpenChat(buffer, chatName_));
}

void ChatController::SendTyped(std::u16string_view line) {
  const ChatCommand command = ParseChatLine(line, texts_);
  Send(command.code, command.text);
}

void ChatController::SendRequest(std::u16string_view first, std::u16string_view second) {
  Send(kChatRequestCode, TwoTextRequest(first, second));
}

void ChatController::Send(char16_t code, std::u16string_view text) {
  // 16 bytes plus two per UTF-16 unit: a 10-unit line gets 36 bytes.
  std::vector<uint8_t> buffer(16 + 2 * text.size());
  outlet_.Send(net::BuildChatLine(buffer, language_, uint16_t(code), text));
}

}  // namespace kv::text
