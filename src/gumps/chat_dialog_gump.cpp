/*
 * Builds the chat's two small windows and paints each one once in its constructor. The dialog
 * draws both labels, stacks one entry field under each, focuses the first field once attached, and
 * turns the fields' Enter, Escape and Tab into focus moves, a SendRequest followed by Close, or a
 * plain Close. The prompt wraps one chat line to its width and sizes its height to fit the wrapped
 * rows.
 */
#include "gumps/chat_dialog_gump.h"

#include <algorithm>

#include "gumps/chat_entry_gump.h"
#include "gumps/gump_manager.h"
#include "world/handlers/message_fields.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kBorder = 0x4A52;
constexpr int kMargin = 8;
constexpr int kFieldHeight = 20;

// Fills everything with the border colour and then repaints the inside, leaving a one-pixel edge.
void Frame(Bitmap& b, uint16_t background) {
  std::fill(b.pixels.begin(), b.pixels.end(), kBorder);
  for (int y = 1; y < b.height - 1; ++y) {
    for (int x = 1; x < b.width - 1; ++x) b.Set(x, y, background);
  }
}

}  // namespace

CChatDialogGump::CChatDialogGump(const GumpContext& context, ChatActions& actions,
                                 std::u16string_view first, std::u16string_view second, int x0,
                                 int y0)
    : CGump(x0, y0, kWidth, kHeight, 1), context_(context), actions_(actions), firstLabel_(first) {
  const config::Settings& s = ChatSettings(context.settings);
  Bitmap& b = frames.at(0);
  Frame(b, s.chatColorDialogBackground);
  const ChatTextPainter painter(context.unicodeFonts, context.settings);
  const uint16_t ink = s.chatColorMenuOption;
  // Splits the 112-pixel dialog at 56. The first label is at y 4 and its field at 32 to 52. The
  // second label is at 58 and its field at 86 to 106.
  const int row = kHeight / 2;
  painter.Draw(b, {0, 0, kWidth, kHeight}, kMargin, 4, {{std::u16string(first), ink}});
  painter.Draw(b, {0, 0, kWidth, kHeight}, kMargin, row + 2, {{std::u16string(second), ink}});
  const int fieldWidth = kWidth - 2 * kMargin;
  second_ = Add(std::make_unique<CChatEntryGump>(context, kMargin, kHeight - kFieldHeight - 6,
                                                 fieldWidth, kFieldHeight));
  first_ = Add(std::make_unique<CChatEntryGump>(context, kMargin, row - kFieldHeight - 4,
                                                fieldWidth, kFieldHeight));
}

std::string CChatDialogGump::title() const { return world::handlers::Utf16ToUtf8(firstLabel_); }

void CChatDialogGump::OnAttached() {
  // Does nothing until the dialog is attached to a manager.
  if (manager() && first_) manager()->SetFocus(first_);
}

// Enter from any child other than the first field sends both texts and closes the dialog; the
// second field is the only other child added.
void CChatDialogGump::OnEnter(CGump& child) {
  if (&child == first_) {
    if (manager()) manager()->SetFocus(second_);
    return;
  }
  actions_.SendRequest(first_->text(), second_->text());
  Close();
}

void CChatDialogGump::OnEscape(CGump&) { Close(); }

void CChatDialogGump::OnTab(CGump& child) {
  if (manager()) manager()->SetFocus(&child == first_ ? second_ : first_);
}

// Starts with a height of 1 only until the wrapped rows are counted. For example, 3 rows of 14
// pixels give 3 * 14 + 16 = 58.
CChatPromptGump::CChatPromptGump(const GumpContext& context, const ChatLine& line, int x0, int y0)
    : CGump(x0, y0, kWidth, 1, 1), title_(world::handlers::Utf16ToUtf8(ChatLineText(line))) {
  const ChatTextPainter painter(context.unicodeFonts, context.settings);
  const std::vector<ChatLine> rows = painter.Wrap(line, kWidth - 2 * kMargin);
  const int lineHeight = painter.LineHeight();
  height = int(rows.size()) * lineHeight + 2 * kMargin;
  Bitmap& b = frames.at(0);
  // The frame is rebuilt at the final size before painting.
  b = Bitmap(width, height);
  const config::Settings& s = ChatSettings(context.settings);
  Frame(b, s.chatColorDialogBackground);
  int top = kMargin;
  for (const ChatLine& row : rows) {
    painter.Draw(b, {0, 0, width, height}, kMargin, top, row);
    top += lineHeight;
  }
}

}  // namespace kv::gumps
