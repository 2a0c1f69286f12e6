#pragma once
// The skill group editor, opened over the skills window by a double click on a group's
// name: "Group Name:" above a field holding the name, and "Rename", "Delete" and
// "Cancel" below. Enter in the field renames, Escape cancels; every choice closes it.
#include <string>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CInputControlGump;

// What the editor asks of the skills window it sits in.
class GroupEditTarget {
 public:
  virtual ~GroupEditTarget() = default;
  virtual void RenameGroup(int group, std::string_view name) = 0;
  virtual void DeleteGroup(int group) = 0;
};

class CEditGroupGump : public CGump {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 110;
  static constexpr int kBackgroundArt = 2600;  // nine pieces
  static constexpr int kFont = 1;
  static constexpr uint16_t kTextHue = 0x386;
  static constexpr int kLabelX = 20, kLabelY = 20;
  static constexpr int kFieldY = 38;
  static constexpr int kRenameX = 16, kDeleteX = 84, kCancelX = 140;
  // The choices' labels stand this far above the bottom edge.
  static constexpr int kChoicesAbove = 50;
  static constexpr int kNameLength = 16;

  // A child of the skills window (`target`), at (x, y) inside it.
  CEditGroupGump(const GumpContext& context, GroupEditTarget& target, int x, int y, int group,
                 std::string_view name);

  std::string_view name() const override { return "edit group gump"; }
  std::string_view kind() const override { return "CEditGroupGump"; }
  std::string title() const override { return "Group Name:"; }

  void OnAttached() override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnEnter(CGump& child) override;
  void OnEscape(CGump& child) override;

  int group() const { return group_; }
  CInputControlGump* field() const { return field_; }
  // The label's box (local pixels) for each choice: Rename, Delete, Cancel.
  Rect ChoiceBox(int choiceX, std::string_view label) const;

 private:
  enum class Choice { None, Rename, Delete, Cancel };
  Choice ChoiceAt(int x, int y) const;
  void Act(Choice choice);

  GumpContext context_;
  GroupEditTarget& target_;
  int group_;
  CInputControlGump* field_ = nullptr;
  Choice pressed_ = Choice::None;
  bool done_ = false;
};

}  // namespace kv::gumps
