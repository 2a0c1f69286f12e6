#pragma once
// What the login and character screens share: a picture of their own redrawn whole when
// their state changes, text buttons, text fields that Tab walks through, Enter that
// confirms and Escape that cancels. They stay open until the screens close them.
#include <functional>
#include <string_view>
#include <vector>

#include "gumps/button_gump.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/input_control_gump.h"

namespace kv::gumps {

class CLoginScreenGump : public CGump {
 public:
  CLoginScreenGump(const GumpContext& context, int x, int y, int width, int height);
  ~CLoginScreenGump() override;

  bool ClosesWithAll() const override { return false; }
  void OnTab(CGump& child) override;
  void OnEnter(CGump& child) override;
  void OnEscape(CGump& child) override;
  void OnKey(uint32_t code) override;
  void OnLeftDown(int x, int y) override;

  // Enter, and the screen's forward button.
  virtual void Confirm() {}
  // Escape, and the screen's back button.
  virtual void Cancel() {}
  // The picture anew from the background art and the screen's texts.
  void Redraw();
  // The first text field takes the keyboard (or the screen itself when it has none).
  void FocusFirst();

 protected:
  const GumpContext& context() const { return context_; }
  // Draws the screen's texts over its background.
  virtual void Paint(Bitmap& /*frame*/) const {}
  // Up and Down with the screen focused.
  virtual void OnArrow(int /*step*/) {}
  void SetBackground(int art) { backgroundArt_ = art; }
  CButtonGump* AddTextButton(int x, int y, std::string_view label, std::function<void()> action);
  CButtonGump* AddArtButton(int x, int y, int art, std::function<void()> action);
  CInputControlGump* AddField(int x, int y, int maxLength, bool masked = false);
  // A value stepped back and forth by "<" and ">" at the ends of a row `width` wide;
  // PaintStepper draws it.
  void AddStepper(int x, int y, int width, std::function<void(int step)> step);
  void PaintStepper(Bitmap& frame, int x, int y, int width, std::string_view value) const;
  // One line with its top at `top`; centred on `x` when `centred`.
  void Label(Bitmap& frame, int x, int top, std::string_view text, int font, uint16_t hue,
             bool centred = false) const;
  int Wrapped(Bitmap& frame, const Rect& area, std::string_view text, int font, uint16_t hue) const;

 private:
  // A cleared picture of the screen's size, from the context's store when it has one.
  Bitmap NewPicture() const;

  GumpContext context_;
  int backgroundArt_ = -1;
  std::vector<CInputControlGump*> fields_;
};

}  // namespace kv::gumps
