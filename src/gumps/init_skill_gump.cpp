/*
 * Builds the character-creation screen for three starting skills: each row has a stepper that
 * cycles through the skill names and a slider thumb for the value. skills_ holds indices into
 * names_ (-1 for none), and values_ holds the values that OnScroll reads back from the thumbs.
 * Confirm checks the set with RefuseSkills. On success it writes skills and values into the shared
 * draft and calls onNext_; otherwise it passes the refusal text to refuse_.
 */
#include "gumps/init_skill_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 400;
constexpr int kLabelX = 40;
constexpr int kStepperX = 120;
constexpr int kStepperWidth = 260;
constexpr int kTrackX = 120;
constexpr int kValueX = 340;
constexpr int kFirstRow = 90;
constexpr int kRowStep = 80;
constexpr int kButtonsY = 350;

}  // namespace

CInitSkillGump::CInitSkillGump(const GumpContext& context, std::vector<std::string> skillNames,
                               net::CharacterCreation& draft, std::function<void()> onNext,
                               std::function<void()> onBack,
                               std::function<void(std::string_view)> refuse,
                               std::function<void(const SkillChoices&)> onHelp)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      names_(std::move(skillNames)),
      draft_(draft),
      onNext_(std::move(onNext)),
      onBack_(std::move(onBack)),
      refuse_(std::move(refuse)),
      onHelp_(std::move(onHelp)) {
  // With no names, -1 is out of range for every row, so Paint shows "-" and StepSkill does
  // nothing.
  if (names_.empty()) skills_ = {-1, -1, -1};
  // The skills chosen before (on this screen, or by a profession) come back.
  SkillChoices drafted{};
  for (size_t i = 0; i < 3; ++i) drafted[i] = draft_.skills[i].skill;
  // Casting to size_t turns -1 into a huge value, so any unset or out-of-range drafted skill makes
  // the set unknown.
  const bool known = std::all_of(drafted.begin(), drafted.end(),
                                 [this](int skill) { return size_t(skill) < names_.size(); });
  // A drafted set is taken only when RefuseSkills finds nothing wrong; otherwise the defaults
  // stay.
  if (known && !RefuseSkills(drafted)) {
    skills_ = drafted;
    for (size_t i = 0; i < 3; ++i)
      values_[i] = std::min<int>(draft_.skills[i].value, kSkillValueMax);
  }
  SetBackground(login_art::kCreationPanel);
  Redraw();
  // The thumb's travel is at least 200 pixels wide, whatever width the track art reports.
  const int trackWidth = std::max(context.ArtWidth(login_art::kSliderTrack), 200);
  for (size_t i = 0; i < 3; ++i) {
    const int top = kFirstRow + int(i) * kRowStep;
    AddStepper(kStepperX, top, kStepperWidth, [this, i](int step) { StepSkill(int(i), step); });
    thumbs_[i] = Add(std::make_unique<CThumbGump>(context, kTrackX, top + 27,
                                                  login_art::kSliderThumb, kTrackX + trackWidth,
                                                  /*vertical=*/false));
    // Scales the value onto the thumb: value times range, divided by kSkillValueMax.
    thumbs_[i]->SetPosition(values_[i] * thumbs_[i]->range() / kSkillValueMax);
  }
  AddTextButton(kLabelX, kButtonsY, "Back", [this] { Cancel(); });
  AddTextButton(kWidth - kLabelX - 110, kButtonsY, "Next", [this] { Confirm(); });
  if (onHelp_) AddTextButton(kWidth / 2 - 55, kButtonsY, "Help", [this] { onHelp_(skills_); });
}

void CInitSkillGump::StepSkill(int row, int step) {
  if (names_.empty() || row < 0 || row > 2) return;
  const int count = int(names_.size());
  int& skill = skills_[size_t(row)];
  // max(skill, 0) starts an unset row at 0, and the double modulo wraps both ways: with 50 names,
  // skill 0 and step -1 give ((-1 % 50) + 50) % 50 = 49.
  skill = ((std::max(skill, 0) + step) % count + count) % count;
  Redraw();
}

void CInitSkillGump::OnScroll(int, int) {
  for (size_t i = 0; i < 3; ++i) {
    const int range = thumbs_[i]->range();
    // The inverse of the constructor's scaling, rounded to nearest by adding half the range; a
    // zero range gives 0.
    values_[i] = range > 0 ? (thumbs_[i]->position() * kSkillValueMax + range / 2) / range : 0;
  }
  Redraw();
}

void CInitSkillGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 20, "Skills", login_art::kTitleFont, login_art::kPanelHue,
        /*centred=*/true);
  Label(frame, kLabelX, 56, "Choose three different skills and their values.", login_art::kFont,
        login_art::kInkHue);
  const Bitmap* track = context().Art(login_art::kSliderTrack);
  for (size_t i = 0; i < 3; ++i) {
    const int top = kFirstRow + int(i) * kRowStep;
    Label(frame, kLabelX, top, "Skill " + std::to_string(i + 1), login_art::kFont,
          login_art::kInkHue);
    const int skill = skills_[i];
    PaintStepper(frame, kStepperX, top, kStepperWidth,
                 skill >= 0 && size_t(skill) < names_.size() ? names_[size_t(skill)] : "-");
    if (track) BlitInto(frame, *track, kTrackX, top + 30);
    Label(frame, kValueX, top + 27, std::to_string(values_[i]), login_art::kFont,
          login_art::kInkHue);
  }
}

void CInitSkillGump::Confirm() {
  // Nothing is written until the whole set passes, so a refused choice leaves the draft untouched.
  if (const auto refusal = RefuseSkills(skills_)) {
    refuse_(*refusal);
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    // Skill and value are both narrowed to uint8_t for the draft.
    draft_.skills[i].skill = uint8_t(skills_[i]);
    draft_.skills[i].value = uint8_t(values_[i]);
  }
  onNext_();
}

}  // namespace kv::gumps
