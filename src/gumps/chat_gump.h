#pragma once
// The chat window: the conference's name along the top with the user's chat name, the
// conversation (newest at the bottom, each line in its speaker's colours), the users of
// the conference down the right, and the entry line along the bottom. Dragged by its
// top strip, resized from its lower right corner, closed with a right click on the
// strip; Page Up and Page Down in the entry line scroll the conversation.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/chat_line.h"
#include "gumps/chat_text.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CChatEntryGump;

// Where the window's typed lines and its dialogs' answers go.
class ChatActions {
 public:
  virtual ~ChatActions() = default;
  virtual void SendTyped(std::u16string_view line) = 0;
  virtual void SendRequest(std::u16string_view first, std::u16string_view second) = 0;
};

// The window's place in the layout record: x, y, width, height, the user list's width,
// the entry line's height, minimized, open.
struct ChatPlace {
  int x = 0, y = 0;
  int width = 640, height = 480;
  int userListWidth = 140;
  int entryHeight = 22;
  bool minimized = false;
  static std::optional<ChatPlace> FromRecord(const DesktopRecord& record);
  DesktopRecord ToRecord(bool open) const;
};

class CChatGump final : public CGump {
 public:
  static constexpr int kTitleHeight = 20;
  static constexpr int kMinWidth = 240;
  static constexpr int kMinHeight = 120;
  static constexpr int kMaxSide = 4096;
  static constexpr int kGrip = 12;
  static constexpr int kMargin = 4;
  static constexpr size_t kLinesKept = 500;

  CChatGump(const GumpContext& context, ChatActions& actions, std::u16string chatName,
            const ChatPlace& place);
  // The place stays with the manager for the next opening and the layout file.
  ~CChatGump() override;

  std::string_view name() const override { return "chat gump"; }
  std::string_view kind() const override { return "CChatGump"; }
  std::string title() const override;
  bool IsChat() const override { return true; }
  bool IsChatPart() const override { return true; }
  bool IsTransparent() const override { return false; }

  void OnAttached() override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnKey(uint32_t code) override;
  void OnEnter(CGump& child) override;
  void OnEscape(CGump& child) override;
  void Resize(int width, int height) override;
  std::optional<DesktopRecord> DesktopRecordFor(uint32_t playerSerial) const override;

  void AddLine(const ChatLine& line);
  void AddUser(std::u16string_view name, uint16_t colour);
  void RemoveUser(std::u16string_view name);
  void ClearUsers();
  void SetTitle(std::u16string_view text, uint16_t colour);
  void SetOption(std::u16string_view name, bool on) { options_[std::u16string(name)] = on; }
  void SetNotice(std::u16string_view text);
  bool TakePromptFlag() { return std::exchange(promptFlag_, false); }
  void FocusEntry();

  ChatPlace place() const;
  const std::deque<ChatLine>& lines() const { return lines_; }
  const std::vector<std::pair<std::u16string, uint16_t>>& users() const { return users_; }
  const std::u16string& chatName() const { return chatName_; }
  const std::u16string& titleText() const { return title_; }
  CChatEntryGump& entry() { return *entry_; }
  int scrollBack() const { return scrollBack_; }
  void ScrollBy(int rows);

 private:
  void Redraw();
  void DrawTitle(Bitmap& b) const;
  void DrawConversation(Bitmap& b, const Rect& area) const;
  void DrawUsers(Bitmap& b, const Rect& area) const;
  Rect ConversationArea() const;
  int ConversationRows() const;
  void PlaceEntry();

  const GumpContext& context_;
  ChatActions& actions_;
  ChatTextPainter painter_;
  std::u16string chatName_;
  std::u16string title_;
  uint16_t titleColour_ = 0;
  std::u16string notice_;
  std::deque<ChatLine> lines_;
  std::vector<std::pair<std::u16string, uint16_t>> users_;
  std::map<std::u16string, bool> options_;
  int userListWidth_;
  int entryHeight_;
  int scrollBack_ = 0;
  bool promptFlag_ = true;
  bool resizing_ = false;
  int gripOffsetX_ = 0, gripOffsetY_ = 0;
  CChatEntryGump* entry_ = nullptr;
};

}  // namespace kv::gumps
