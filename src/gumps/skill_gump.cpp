/*
 * Shows the skill groups as a scrolling list, each group's header row followed, when the group is
 * open, by its skills sorted by name with their values. Every change goes through Rebuild, which
 * lays out the rows again and repaints the whole picture into one frame. Pressing and releasing on
 * rows moves a skill to another group, uses a skill or toggles a group, and a quick second click
 * on a header opens the name editor as a child window. Group edits are saved to the save directory
 * as soon as they are made.
 */
#include "gumps/skill_gump.h"

#include <algorithm>
#include <numeric>

#include "gumps/bitmap_text.h"
#include "gumps/click_timing.h"
#include "gumps/gump_manager.h"
#include "gumps/waiting_gump.h"

namespace kv::gumps {
namespace {

constexpr int kArrowWidth = 14;
constexpr int kUseWidth = 18;

bool Inside(const Rect& r, int x, int y) { return r.Contains(x, y); }

}  // namespace

std::string SkillValueText(uint16_t tenths) {
  // Tenths as a decimal: 1234 reads "123.4" and 5 reads "0.5".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

CSkillGump::CSkillGump(const GumpContext& context, int x0, int y0, SkillGroups& groups,
                       std::string saveDir, std::vector<SkillInfo> skills)
    : CGump(x0, y0, 0, 0, 0),
      context_(context),
      groups_(groups),
      saveDir_(std::move(saveDir)),
      skills_(std::move(skills)) {
  if (skills_.size() > size_t(kMaxSkills)) skills_.resize(kMaxSkills);
  open_.assign(size_t(kMaxSkillGroups), true);
  Rebuild();
}

bool CSkillGump::groupOpen(int group) const {
  return group >= 0 && size_t(group) < open_.size() && open_[size_t(group)];
}

void CSkillGump::Rebuild() {
  // Skills alphabetically by name within each group.
  std::vector<int> order(skills_.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps skills with equal names in index order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return skills_[size_t(a)].name < skills_[size_t(b)].name; });
  rows_.clear();
  for (int g = 0; g < groups_.count(); ++g) {
    // A skill of -1 marks the group's header row; a closed group shows only that row.
    rows_.push_back({g, -1});
    if (!groupOpen(g)) continue;
    for (int skill : order) {
      if (groups_.groupOf(skill) == g) rows_.push_back({g, skill});
    }
  }
  // A selection past the last group, as a deletion can leave, is dropped.
  if (selected_ >= groups_.count()) selected_ = -1;
  // The first shown row goes no further than the one that fills the last page, and is 0 when every
  // row fits.
  scroll_ = std::clamp(scroll_, 0, std::max(0, int(rows_.size()) - kVisibleRows));

  const Bitmap* art = context_.Art(kArt);
  // Without the art, a blank 320 by 420 bitmap is painted on.
  Bitmap frame = art ? *art : Bitmap(320, 420);
  const int baseline = FontLineMetrics(context_, kFont).baseline;
  const Rect list{kListLeft, kListTop, kValueRight + 4, kListTop + kVisibleRows * kRowHeight};
  for (int i = 0; i < kVisibleRows && scroll_ + i < int(rows_.size()); ++i) {
    const Row& row = rows_[size_t(scroll_ + i)];
    const int top = kListTop + i * kRowHeight;
    if (row.skill < 0) {
      if (const Bitmap* arrow =
              context_.Art(groupOpen(row.group) ? kGroupOpenArt : kGroupClosedArt)) {
        BlitInto(frame, *arrow, kListLeft, top + 3);
      }
      const int nameX = kListLeft + kArrowWidth;
      DrawLineInto(context_, frame, list, kFont, nameX, top + baseline, kTextHue,
                   groups_.name(row.group));
      if (row.group == selected_) {
        // The selected group is underlined.
        const int end = nameX + TextWidth(context_, kFont, groups_.name(row.group));
        for (int px = nameX; px < end; ++px) frame.Set(px, top + kRowHeight - 2, kSelectedInk);
      }
      continue;
    }
    const SkillInfo& skill = skills_[size_t(row.skill)];
    const int left = kListLeft + kArrowWidth;
    if (skill.usable) {
      if (const Bitmap* gem = context_.Art(kUseArt)) BlitInto(frame, *gem, left, top + 1);
    }
    DrawLineInto(context_, frame, list, kFont, left + kUseWidth, top + baseline, kTextHue,
                 skill.name);
    const std::string value = SkillValueText(skill.value);
    DrawLineInto(context_, frame, list, kFont, kValueRight - TextWidth(context_, kFont, value),
                 top + baseline, kTextHue, value);
  }
  if (const Bitmap* button = context_.Art(kNewGroupArt)) {
    BlitInto(frame, *button, kNewGroupButton.left, kNewGroupButton.top);
  }
  if (scroll_ > 0) {
    if (const Bitmap* up = context_.Art(kScrollUpArt))
      BlitInto(frame, *up, kScrollUp.left, kScrollUp.top);
  }
  if (scroll_ + kVisibleRows < int(rows_.size())) {
    if (const Bitmap* down = context_.Art(kScrollDownArt)) {
      BlitInto(frame, *down, kScrollDown.left, kScrollDown.top);
    }
  }
  // Invalidating before and after the size changes covers both the old and the new bounds.
  Invalidate();
  width = frame.width;
  height = frame.height;
  frames.assign(1, std::move(frame));
  PictureChanged();
  Invalidate();
}

std::optional<CSkillGump::Row> CSkillGump::RowAt(int px, int py) const {
  // The row number is the press's offset below the list top divided by the row height, counted
  // from the first shown row.
  if (px < kListLeft || px >= kValueRight || py < kListTop) return std::nullopt;
  const int i = (py - kListTop) / kRowHeight;
  if (i >= kVisibleRows || scroll_ + i >= int(rows_.size())) return std::nullopt;
  return rows_[size_t(scroll_ + i)];
}

void CSkillGump::SetSkills(std::vector<SkillInfo> skills) {
  skills_ = std::move(skills);
  if (skills_.size() > size_t(kMaxSkills)) skills_.resize(kMaxSkills);
  Rebuild();
}

void CSkillGump::Save() { groups_.Save(saveDir_); }

void CSkillGump::ShowMessage(const char* text) {
  if (manager()) OpenModalMessage(*manager(), text);
}

void CSkillGump::AddGroup() {
  if (!groups_.Add()) {
    ShowMessage("Too many skill groups.");
    return;
  }
  Save();
  Rebuild();
}

void CSkillGump::DeleteSelectedGroup() {
  if (selected_ < 0) return;
  if (selected_ == 0) {
    ShowMessage("Cannot delete this group.");
    return;
  }
  const std::optional<int> moved = groups_.Delete(selected_);
  if (!moved) return;
  // The deleted group's open flag goes too, so later groups keep their state under their new
  // numbers; a fresh flag keeps 12 of them.
  open_.erase(open_.begin() + selected_);
  open_.push_back(true);
  selected_ = -1;
  Save();
  // The message only appears when the deleted group held skills.
  if (*moved > 0 && context_.requests) {
    context_.requests->SystemMessage("Skills moved to Miscellaneous.");
  }
  Rebuild();
}

void CSkillGump::ToggleGroup(int group) {
  if (group < 0 || size_t(group) >= open_.size()) return;
  open_[size_t(group)] = !open_[size_t(group)];
  selected_ = group;
  Rebuild();
}

void CSkillGump::MoveSkill(int skill, int group) {
  // Dropping a skill on its own group neither saves nor repaints.
  if (groups_.groupOf(skill) == group) return;
  groups_.Move(skill, group);
  Save();
  Rebuild();
}

void CSkillGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  if (manager()) manager()->SetFocus(this);
  downRow_ = RowAt(px, py);
  downX_ = px;
  downY_ = py;
  const bool onButton =
      Inside(kNewGroupButton, px, py) || Inside(kScrollUp, px, py) || Inside(kScrollDown, px, py);
  // Only presses away from rows and buttons drag the window.
  if (!downRow_ && !onButton) BeginDrag(px, py);
}

void CSkillGump::OnLeftUp(int px, int py) {
  if (dragging) {
    EndDrag();
    return;
  }
  ReleaseCapture();
  const std::optional<Row> down = downRow_;
  downRow_.reset();
  if (!down) {
    // New Group acts only when press and release are both on it; the scroll buttons act on where
    // the press was.
    if (Inside(kNewGroupButton, downX_, downY_) && Inside(kNewGroupButton, px, py)) AddGroup();
    if (Inside(kScrollUp, downX_, downY_) && scroll_ > 0) {
      --scroll_;
      Rebuild();
    }
    if (Inside(kScrollDown, downX_, downY_) && scroll_ + kVisibleRows < int(rows_.size())) {
      ++scroll_;
      Rebuild();
    }
    return;
  }
  const std::optional<Row> up = RowAt(px, py);
  if (down->skill >= 0) {
    // A skill released on any row of another group, its header or one of its skills, moves there;
    // a usable skill released on itself within the gem column is used.
    if (up && up->group != down->group) {
      MoveSkill(down->skill, up->group);
    } else if (up && up->skill == down->skill && skills_[size_t(down->skill)].usable &&
               px < kListLeft + kArrowWidth + kUseWidth && context_.requests) {
      context_.requests->UseSkill(down->skill);
    }
    return;
  }
  if (!up || up->skill >= 0 || up->group != down->group) return;
  // Each click of a double click toggles the group, so it is back as it was when the editor opens.
  ToggleGroup(down->group);
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  // A second click on the same header within kDoubleClickMs opens the editor; resetting
  // clickedGroup_ makes a third click start a new pair. Without a clock every time reads 0.
  if (clickedGroup_ == down->group && now - clickedAt_ <= kDoubleClickMs) {
    clickedGroup_ = -1;
    OpenGroupEditor(down->group);
    return;
  }
  clickedGroup_ = down->group;
  clickedAt_ = now;
}

CEditGroupGump* CSkillGump::groupEditor() const {
  for (const auto& child : children()) {
    if (child->kind() == "CEditGroupGump" && !child->closing())
      return static_cast<CEditGroupGump*>(child.get());
  }
  return nullptr;
}

CEditGroupGump* CSkillGump::OpenGroupEditor(int group) {
  // Group 0 cannot be renamed here; only one editor is open at a time, centred across the window
  // and never left of 0.
  if (group < 1 || group >= groups_.count()) return nullptr;
  if (CEditGroupGump* open = groupEditor()) open->Close();
  const int left = std::max(0, (width - CEditGroupGump::kWidth) / 2);
  GroupEditTarget& target = *this;
  return Add(std::make_unique<CEditGroupGump>(context_, target, left, kEditorY, group,
                                              groups_.name(group)));
}

void CSkillGump::RenameGroup(int group, std::string_view name) {
  // An emptied field keeps the name: a group without one could not be found again.
  if (group < 1 || group >= groups_.count() || name.empty()) return;
  groups_.Rename(group, name);
  Save();
  Rebuild();
}

void CSkillGump::DeleteGroup(int group) {
  if (group < 0 || group >= groups_.count()) return;
  // Going through the selection gives group 0 the same refusal message as the Delete key.
  selected_ = group;
  DeleteSelectedGroup();
}

void CSkillGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

void CSkillGump::OnKey(uint32_t code) {
  if (code == kKeyDelete) DeleteSelectedGroup();
}

std::optional<DesktopRecord> CSkillGump::DesktopRecordFor(uint32_t) const {
  // A minimized window is recorded at the place it restores to, with 1 as its minimized flag.
  const int rx = minimized ? restoreX : x;
  const int ry = minimized ? restoreY : y;
  return DesktopRecord{uint8_t(DesktopRecordType::Skills),
                       {rx, ry, minimized ? 1 : 0, width, height}};
}

CSkillGump* FindSkillGump(const GumpManager& manager) {
  for (const auto& gump : manager.gumps()) {
    if (gump->IsSkills() && !gump->closing()) return static_cast<CSkillGump*>(gump.get());
  }
  return nullptr;
}

CGump* RaiseSkillGump(GumpManager& manager) {
  // The first skill window not closing is raised and restored; nullptr when none is open.
  CSkillGump* gump = FindSkillGump(manager);
  if (!gump) return nullptr;
  gump->BringToFront(true);
  gump->Restore();
  return gump;
}

}  // namespace kv::gumps
