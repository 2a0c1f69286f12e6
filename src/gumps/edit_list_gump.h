#pragma once
// A scrolling list of text fields, one per row, with two auto-repeat scroll buttons at
// its right edge that show only when there is something to scroll to.
#include <string_view>
#include <vector>

#include "gumps/button_gump.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/input_control_gump.h"

namespace kv::gumps {

class CEditListGump : public CGump {
 public:
  static constexpr int kRowHeight = 17;
  static constexpr int kRowFont = 10;
  static constexpr int kRowMaxLength = 128;
  static constexpr int kScrollUpArt = 0x983;
  static constexpr int kScrollUpHoverArt = 0x984;
  static constexpr int kScrollDownArt = 0x985;
  static constexpr int kScrollDownHoverArt = 0x986;

  CEditListGump(const GumpContext& context, int x, int y, int width, int height);

  std::string_view name() const override { return "edit list gump"; }
  std::string_view kind() const override { return "CEditListGump"; }
  bool IsEditList() const override { return true; }

  bool HitTest(int x, int y) const override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  // Tab moves the focus to the next row; the rest goes on to the parent.
  void OnTab(CGump& child) override;
  void OnEnter(CGump& child) override;
  void OnEscape(CGump& child) override;
  void OnChildCommand(CGump& child) override;

  // The rows' font and hue (a list on a dialog may want the dialog's text).
  int rowFont = kRowFont;
  uint16_t rowHue = 0;
  // A row at the end holding `text`; `value` is kept with it.
  CInputControlGump* AddRow(std::string_view text, int value);
  const std::vector<CInputControlGump*>& rows() const { return rows_; }
  int count() const { return int(rows_.size()); }
  int firstRow() const { return firstRow_; }
  // Shows rows from `first` on (limited to the rows there are).
  void ScrollTo(int first);
  CButtonGump* scrollUp() const { return scrollUp_; }
  CButtonGump* scrollDown() const { return scrollDown_; }

  // The y of the row shown at visible index i, aligned with the background art.
  static int RowY(int visibleIndex);

 private:
  bool RowFits(int y) const { return y >= 3 && y + kRowHeight <= height; }
  void Layout();

  GumpContext context_;
  std::vector<CInputControlGump*> rows_;
  int firstRow_ = 0;
  CButtonGump* scrollUp_ = nullptr;
  CButtonGump* scrollDown_ = nullptr;
};

}  // namespace kv::gumps
