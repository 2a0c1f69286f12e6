#pragma once
// A line of chat text being typed, in the chat font: characters go to its end,
// Backspace takes the last one off; Enter, Escape and Tab go to the parent, as do the
// page keys (the window scrolls with them). It takes the keyboard when clicked.
#include <cstdint>
#include <string>
#include <string_view>

#include "gumps/chat_text.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CChatEntryGump final : public CGump {
 public:
  static constexpr size_t kMaxLength = 200;
  static constexpr int kTextLeft = 3;

  CChatEntryGump(const GumpContext& context, int x, int y, int width, int height);

  std::string_view name() const override { return "chat input gump"; }
  std::string_view kind() const override { return "CChatEntryGump"; }
  bool IsInputControl() const override { return true; }
  bool IsChatPart() const override { return true; }
  bool IsTransparent() const override { return false; }

  void Draw(GumpCanvas& canvas, const Rect& clip) override;
  void OnLeftDown(int x, int y) override;
  void OnKey(uint32_t code) override;
  void OnFocusLost() override { Redraw(); }
  void Resize(int width, int height) override;

  const std::u16string& text() const { return text_; }
  void SetText(std::u16string_view text);
  bool focused() const;

 private:
  void Redraw();

  const GumpContext& context_;
  ChatTextPainter painter_;
  std::u16string text_;
  bool shownFocused_ = false;
};

}  // namespace kv::gumps
