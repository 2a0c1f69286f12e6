#pragma once
// The chat's small windows: the dialog that asks for two texts (a conference's name and
// its password) and sends them as one request, and the prompt that shows the first
// private line once.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/chat_line.h"
#include "gumps/chat_gump.h"
#include "gumps/chat_text.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CChatEntryGump;

// Enter in the first field moves to the second; Enter in the second sends both and
// closes; Escape closes without sending; Tab goes from one field to the other.
class CChatDialogGump final : public CGump {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 112;

  CChatDialogGump(const GumpContext& context, ChatActions& actions, std::u16string_view first,
                  std::u16string_view second, int x, int y);

  std::string_view name() const override { return "chat dialog gump"; }
  std::string_view kind() const override { return "CChatDialogGump"; }
  std::string title() const override;
  bool IsChatPart() const override { return true; }
  bool IsTransparent() const override { return false; }

  void OnAttached() override;
  void OnLeftDown(int x, int y) override { BeginDrag(x, y); }
  void OnLeftUp(int, int) override { EndDrag(); }
  void OnEnter(CGump& child) override;
  void OnEscape(CGump& child) override;
  void OnTab(CGump& child) override;

  CChatEntryGump& field(int index) { return index == 0 ? *first_ : *second_; }

 private:
  const GumpContext& context_;
  ChatActions& actions_;
  std::u16string firstLabel_;
  CChatEntryGump* first_ = nullptr;
  CChatEntryGump* second_ = nullptr;
};

// Closed by a click of either button.
class CChatPromptGump final : public CGump {
 public:
  static constexpr int kWidth = 300;

  CChatPromptGump(const GumpContext& context, const ChatLine& line, int x, int y);

  std::string_view name() const override { return "chat prompt gump"; }
  std::string_view kind() const override { return "CChatPromptGump"; }
  std::string title() const override { return title_; }
  bool IsChatPart() const override { return true; }
  bool IsTransparent() const override { return false; }

  void OnLeftUp(int, int) override { Close(); }
  void OnRightUp(int, int) override { Close(); }

 private:
  std::string title_;
};

}  // namespace kv::gumps
