#pragma once
// The player's skills, listed group by group with their values in tenths ("%d.%d").
// A click on a group's row opens or closes it and selects it; Delete removes the
// selected group; "New Group" adds one; a skill dragged onto another group's row moves
// there; the gem before a usable skill uses it; a double click on a group's name opens
// its editor (rename or delete). Every change of the groups is saved.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gumps/edit_group_gump.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/skill_groups.h"

namespace kv::gumps {

class GumpManager;

struct SkillInfo {
  std::string name;
  bool usable = false;
  uint16_t value = 0;  // tenths
};

// "123.4" for 1234.
std::string SkillValueText(uint16_t tenths);

class CSkillGump : public CGump, private GroupEditTarget {
 public:
  static constexpr int kArt = 0x830;
  static constexpr int kDefaultX = 100;
  static constexpr int kDefaultY = 100;
  static constexpr int kGroupClosedArt = 0x831;
  static constexpr int kGroupOpenArt = 0x832;
  static constexpr int kNewGroupArt = 0x833;
  static constexpr int kUseArt = 0x836;
  static constexpr int kScrollUpArt = 0x983;
  static constexpr int kScrollDownArt = 0x985;
  static constexpr int kFont = 1;
  static constexpr uint16_t kTextHue = 0x386;
  static constexpr uint16_t kSelectedInk = 0x5000;  // dark red, 5-5-5
  static constexpr int kListLeft = 26;
  static constexpr int kListTop = 66;
  static constexpr int kRowHeight = 16;
  static constexpr int kVisibleRows = 17;
  static constexpr int kValueRight = 280;
  static constexpr Rect kNewGroupButton{115, 360, 205, 382};
  static constexpr Rect kScrollUp{290, 66, 304, 80};
  static constexpr Rect kScrollDown{290, 330, 304, 344};
  static constexpr int kEditorY = 140;

  // `groups` outlives the gump; changes are saved to `saveDir`.
  CSkillGump(const GumpContext& context, int x, int y, SkillGroups& groups, std::string saveDir,
             std::vector<SkillInfo> skills);

  std::string_view name() const override { return "skills gump"; }
  std::string_view kind() const override { return "CSkillGump"; }
  std::string title() const override { return "Skills"; }
  bool IsSkills() const override { return true; }
  bool AcceptsDrop() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnKey(uint32_t code) override;
  std::optional<DesktopRecord> DesktopRecordFor(uint32_t playerSerial) const override;

  void SetSkills(std::vector<SkillInfo> skills);
  void AddGroup();
  void DeleteSelectedGroup();
  void ToggleGroup(int group);
  void MoveSkill(int skill, int group);
  // The editor of a group other than Miscellaneous, over the list.
  CEditGroupGump* OpenGroupEditor(int group);
  CEditGroupGump* groupEditor() const;

  // A row of the list: a group's name, or a skill (skill >= 0) inside an open group.
  struct Row {
    int group = 0;
    int skill = -1;
  };
  const std::vector<Row>& rows() const { return rows_; }
  // The row under a local point, if any.
  std::optional<Row> RowAt(int x, int y) const;
  int selectedGroup() const { return selected_; }
  bool groupOpen(int group) const;

 private:
  // GroupEditTarget
  void RenameGroup(int group, std::string_view name) override;
  void DeleteGroup(int group) override;
  void Rebuild();
  void Save();
  void ShowMessage(const char* text);

  GumpContext context_;
  SkillGroups& groups_;
  std::string saveDir_;
  std::vector<SkillInfo> skills_;
  std::vector<bool> open_;
  std::vector<Row> rows_;
  int selected_ = -1;
  int scroll_ = 0;
  std::optional<Row> downRow_;
  int downX_ = 0, downY_ = 0;
  // The group whose name was clicked last, and when: a second click makes it a double.
  int clickedGroup_ = -1;
  uint32_t clickedAt_ = 0;
};

// Raises (and restores) the open skills gump; null when none is open.
CGump* RaiseSkillGump(GumpManager& manager);
CSkillGump* FindSkillGump(const GumpManager& manager);

}  // namespace kv::gumps
