#pragma once
// A one-line (or wrapped) text field, or a number field, on a background art that
// switches to its active picture while the field has the keyboard focus. Tab, Enter and
// Escape go to the parent; every change of the contents is reported to it.
#include <cstdint>
#include <string>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

enum class InputMode {
  Text = 0,
  Number = 1,
  // Edited like text; the gump that uses it decides how it is shown.
  Text2 = 2,
};

struct InputFieldStyle {
  int font = 1;
  uint16_t hue = 0;
  // -1: no background picture.
  int normalArt = 0x98B;
  int activeArt = 0x98C;
};

class CInputControlGump : public CGump {
 public:
  // The text starts this far from the field's left edge.
  static constexpr int kTextLeft = 3;
  // A one-line field keeps the text with its caret this much narrower than itself.
  static constexpr int kFitMargin = 6;
  // How far the view jumps back when the caret leaves it to the left.
  static constexpr int kScrollBack = 8;

  // `width` 0 takes the background's width. `maxLength` is the most characters of a
  // text, or the largest value of a number.
  CInputControlGump(const GumpContext& context, int x, int y, int width, InputMode mode,
                    int maxLength, InputFieldStyle style = {});

  std::string_view name() const override { return "input control gump"; }
  std::string_view kind() const override { return "CInputControlGump"; }
  std::string title() const override { return Shown(); }
  bool IsInputControl() const override { return true; }

  void Draw(GumpCanvas& canvas, const Rect& clip) override;
  bool HitTest(int x, int y) const override;
  void OnLeftDown(int x, int y) override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnKey(uint32_t code) override;
  void OnFocusLost() override;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to maxLength), caret at its end; the parent is not told.
  void SetText(std::string_view text);
  int number() const { return number_; }
  void SetNumber(int number);
  int caret() const { return caret_; }
  int firstVisible() const { return firstVisible_; }
  bool focused() const;

  InputMode mode;
  int maxLength;
  bool alnumOnly = false;
  bool singleLine = true;
  // Refuse a character that makes the text (with the caret) overflow the field.
  bool fitCheck = false;
  bool readOnly = false;
  // Shown (and named in the title) as one '*' a character: a password.
  bool masked = false;
  // A number the owner keeps with the field.
  int value = 0;

 private:
  bool IsText() const { return mode != InputMode::Number; }
  // The contents as drawn: the text, or the number in decimal.
  std::string Shown() const;
  void MoveCaret(int delta);
  void Erase(bool forward);
  void EraseDigit();
  void Insert(uint32_t code);
  void InsertDigit(uint32_t code);
  bool Accepts(uint32_t code) const;
  bool Overflows() const;
  // Keeps the caret inside the part shown.
  void FollowCaret();
  void Changed();
  void Rebuild();
  // The contents with the caret while focused, into the picture.
  void DrawOneLine(Bitmap& frame) const;
  void DrawWrapped(Bitmap& frame) const;

  GumpContext context_;
  InputFieldStyle style_;
  std::string text_;
  int number_ = 0;
  int caret_ = 0;
  int firstVisible_ = 0;
  bool shownFocused_ = false;
};

}  // namespace kv::gumps
