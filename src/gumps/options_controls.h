#pragma once
// The rows of the options screen: a label and the control that edits one setting (check
// box, slider, radio buttons, steppers for hues, colours and fonts, or nothing). Each row
// keeps plain pointers to its controls, which are children of the screen.
#include <functional>
#include <memory>
#include <optional>

#include "config/settings.h"
#include "gumps/button_gump.h"
#include "gumps/gump_context.h"
#include "gumps/login_screen_gump.h"
#include "gumps/options_layout.h"
#include "gumps/thumb_gump.h"
#include "gumps/toggle_control_gump.h"

namespace kv::gumps {

class OptionRow {
 public:
  OptionRow(const GumpContext& context, OptionControl control, int page, int x, int top)
      : context_(context), control_(std::move(control)), page_(page), x_(x), top_(top) {}
  virtual ~OptionRow() = default;

  const OptionControl& control() const { return control_; }
  int page() const { return page_; }
  int top() const { return top_; }
  virtual bool Owns(const CGump& /*child*/) const { return false; }
  // A control of the row changed (null: a slider may have moved); the setting follows.
  virtual void Changed(const CGump* /*child*/, config::Settings& /*draft*/) {}
  // The value beside the control, drawn into the screen's picture.
  virtual void Paint(Bitmap& /*frame*/, const config::Settings& /*draft*/) const {}
  // Check boxes only.
  virtual std::optional<bool> Ticked() const { return std::nullopt; }
  virtual void SetTicked(bool /*ticked*/) {}
  virtual CToggleControlGump* checkBox() const { return nullptr; }
  virtual CThumbGump* slider() const { return nullptr; }

 protected:
  const GumpContext& context() const { return context_; }
  int x() const { return x_; }
  void Text(Bitmap& frame, int left, std::string_view text) const;

 private:
  GumpContext context_;
  OptionControl control_;
  int page_;
  int x_;
  int top_;
};

// The row for a control of the layout, its controls added to `screen` on `page`; null when
// the key's setting cannot be edited by that kind of control.
std::unique_ptr<OptionRow> MakeOptionRow(const GumpContext& context, CLoginScreenGump& screen,
                                         const OptionControl& control, int page, int x, int top,
                                         config::Settings& draft);

// An invisible button over (x, y, width, height) shown on `page` (0: every page).
CButtonGump* AddHotArea(CGump& parent, int x, int y, int width, int height, int page,
                        std::function<void()> action);

}  // namespace kv::gumps
