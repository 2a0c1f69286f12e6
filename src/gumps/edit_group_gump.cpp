/*
 * Builds the editor's panel once, with its label and the three choice names drawn into the
 * background, and adds one text field holding the group's name. A choice comes from pressing and
 * releasing the left button on the same label, from a right click (Cancel), or from Enter and
 * Escape in the field. Act carries it out once and closes the editor before telling the target.
 */
#include "gumps/edit_group_gump.h"

#include <optional>
#include <string>

#include "gumps/bitmap_text.h"
#include "gumps/gump_manager.h"
#include "gumps/input_control_gump.h"
#include "gumps/nine_part_background.h"

namespace kv::gumps {
namespace {

constexpr char kRename[] = "Rename";
constexpr char kDelete[] = "Delete";
constexpr char kCancel[] = "Cancel";
// 200 - 2 * 20 = 160 pixels, so the field keeps the label's margin on both sides.
constexpr int kFieldWidth = CEditGroupGump::kWidth - 2 * CEditGroupGump::kLabelX;

}  // namespace

CEditGroupGump::CEditGroupGump(const GumpContext& context, GroupEditTarget& target, int x0, int y0,
                               int group, std::string_view groupName)
    : CGump(x0, y0, kWidth, kHeight, 1), context_(context), target_(target), group_(group) {
  Bitmap frame = BuildNinePartBackground(context_, kBackgroundArt, kWidth, kHeight);
  if (frame.empty()) frame = Bitmap(kWidth, kHeight);
  // Without its art the editor is still a solid, readable panel.
  for (uint16_t& p : frame.pixels) p = p ? p : uint16_t(0x6B5A);
  const Rect all{0, 0, kWidth, kHeight};
  const int baseline = FontLineMetrics(context_, kFont).baseline;
  DrawLineInto(context_, frame, all, kFont, kLabelX, kLabelY + baseline, kTextHue, "Group Name:");
  // The choices' row starts at 110 - 50 = 60, plus the baseline.
  const int choicesY = kHeight - kChoicesAbove + baseline;
  DrawLineInto(context_, frame, all, kFont, kRenameX, choicesY, kTextHue, kRename);
  DrawLineInto(context_, frame, all, kFont, kDeleteX, choicesY, kTextHue, kDelete);
  DrawLineInto(context_, frame, all, kFont, kCancelX, choicesY, kTextHue, kCancel);
  frames[0] = std::move(frame);

  InputFieldStyle style;
  style.hue = kTextHue;
  auto field = std::make_unique<CInputControlGump>(context_, kLabelX, kFieldY, kFieldWidth,
                                                   InputMode::Text, kNameLength, style);
  field->SetText(groupName);
  field_ = Add(std::move(field));
}

void CEditGroupGump::OnAttached() {
  if (manager() && field_) manager()->SetFocus(field_);
}

Rect CEditGroupGump::ChoiceBox(int choiceX, std::string_view label) const {
  const int top = kHeight - kChoicesAbove;
  // Each box is at least 12 high and 24 wide and padded by 2 pixels; Cancel with a 40 pixel label
  // spans x 138 to 182.
  const int lineHeight = std::max(FontLineMetrics(context_, kFont).height, 12);
  const int w = std::max(TextWidth(context_, kFont, label), 24);
  return {choiceX - 2, top - 2, choiceX + w + 2, top + lineHeight + 2};
}

// Tested in order, so where boxes overlap the leftmost choice wins.
CEditGroupGump::Choice CEditGroupGump::ChoiceAt(int px, int py) const {
  if (ChoiceBox(kRenameX, kRename).Contains(px, py)) return Choice::Rename;
  if (ChoiceBox(kDeleteX, kDelete).Contains(px, py)) return Choice::Delete;
  if (ChoiceBox(kCancelX, kCancel).Contains(px, py)) return Choice::Cancel;
  return Choice::None;
}

void CEditGroupGump::Act(Choice choice) {
  // done_ makes every later choice do nothing, such as a button release after Enter.
  if (done_ || choice == Choice::None) return;
  done_ = true;
  // The window closes first: the skills window redraws itself as it acts. Closing may
  // delete this window at once, so what it still needs is taken before.
  GroupEditTarget& target = target_;
  const int group = group_;
  const std::optional<std::string> name =
      field_ ? std::optional<std::string>(field_->text()) : std::nullopt;
  Close();
  if (choice == Choice::Rename && name) target.RenameGroup(group, *name);
  if (choice == Choice::Delete) target.DeleteGroup(group);
}

void CEditGroupGump::OnLeftDown(int px, int py) { pressed_ = ChoiceAt(px, py); }

void CEditGroupGump::OnLeftUp(int px, int py) {
  ReleaseCapture();
  const Choice pressed = pressed_;
  pressed_ = Choice::None;
  // A release off the pressed label, or a press that hit no label, does nothing.
  if (pressed == ChoiceAt(px, py)) Act(pressed);
}

void CEditGroupGump::OnRightUp(int, int) {
  ReleaseCapture();
  Act(Choice::Cancel);
}

// Enter renames with the field's text as it stands when Act reads it.
void CEditGroupGump::OnEnter(CGump&) { Act(Choice::Rename); }

void CEditGroupGump::OnEscape(CGump&) { Act(Choice::Cancel); }

}  // namespace kv::gumps
