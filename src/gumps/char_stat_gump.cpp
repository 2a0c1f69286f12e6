/*
 * Builds the statistics panel for character creation: three horizontal slider thumbs, a profession
 * stepper and Back and Next buttons over a working copy of the draft's statistics. The copy in
 * statistics_ changes through a drag (OnScroll), through SetStatistic, both going through
 * MoveStatistic, or through a profession preset from StepProfession. PlaceThumbs then moves the
 * thumbs to match the values. The draft's statistics are written only in Confirm, just before
 * onNext_ runs. A profession's skills go into the draft as soon as RefuseSkills accepts them.
 * Cancel calls onBack_ and writes nothing.
 */
#include "gumps/char_stat_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/login_art.h"
#include "gumps/professions.h"

namespace kv::gumps {
namespace {

// Panel size and pixel offsets within the panel for labels, slider tracks, value texts, the three
// rows, the stepper and the buttons.
constexpr int kWidth = 440;
constexpr int kHeight = 400;
constexpr int kLabelX = 40;
constexpr int kTrackX = 150;
constexpr int kValueX = 370;
constexpr int kFirstRow = 110;
constexpr int kRowStep = 60;
constexpr int kButtonsY = 350;
constexpr int kProfessionY = 296;
constexpr int kProfessionWidth = 200;
// The number of value steps a slider spans: 45 - 10 = 35.
constexpr int kRange = kStatisticMax - kStatisticMin;
// Indexed the same way as statistics_ and thumbs_.
constexpr std::array<std::string_view, 3> kNames = {"Strength", "Dexterity", "Intelligence"};

}  // namespace

// The origin (320 - 220, 240 - 200) = (100, 40) puts the panel's centre at (320, 240).
CCharStatGump::CCharStatGump(const GumpContext& context, net::CharacterCreation& draft,
                             std::function<void()> onNext, std::function<void()> onBack,
                             std::vector<std::string> skillNames)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      draft_(draft),
      onNext_(std::move(onNext)),
      onBack_(std::move(onBack)),
      skillNames_(std::move(skillNames)) {
  // Starts from the draft, but any draft whose three values do not add up to 65 (for example 0, 0,
  // 0) is replaced by 25, 20, 20, so the sliders always begin on a valid share.
  for (size_t i = 0; i < 3; ++i) statistics_[i] = draft_.statistics[i];
  if (statistics_[0] + statistics_[1] + statistics_[2] != kStatisticTotal) {
    statistics_ = {25, 20, 20};
  }
  SetBackground(login_art::kCreationPanel);
  Redraw();
  // Thumbs get at least 200 pixels of travel even when the track art is narrower.
  const int trackWidth = std::max(context.ArtWidth(login_art::kSliderTrack), 200);
  for (size_t i = 0; i < 3; ++i) {
    const int top = kFirstRow + int(i) * kRowStep;
    // Each thumb sits 3 pixels above its row and is passed the track's right end, kTrackX +
    // trackWidth.
    thumbs_[i] = Add(std::make_unique<CThumbGump>(context, kTrackX, top - 3,
                                                  login_art::kSliderThumb, kTrackX + trackWidth,
                                                  /*vertical=*/false));
  }
  // Needs all three thumbs to exist, because PlaceThumbs dereferences every entry of thumbs_.
  PlaceThumbs();
  AddStepper(kTrackX, kProfessionY, kProfessionWidth, [this](int step) { StepProfession(step); });
  AddTextButton(kLabelX, kButtonsY, "Back", [this] { Cancel(); });
  AddTextButton(kWidth - kLabelX - 110, kButtonsY, "Next", [this] { Confirm(); });
}

// Rounds to the nearest value. With range 200, position 100 gives 10 + (3500 + 100) / 200 = 28,
// position 0 gives 10, and position 200 gives 45. A range of zero or less would divide by zero, so
// it yields the minimum instead.
int CCharStatGump::ValueAt(const CThumbGump& thumb) const {
  const int range = thumb.range();
  if (range <= 0) return kStatisticMin;
  return kStatisticMin + (thumb.position() * kRange + range / 2) / range;
}

// The inverse of ValueAt, truncated. 28 with range 200 gives 18 * 200 / 35 = 102, and ValueAt(102)
// rounds back to 28, so placing a thumb does not change its value.
void CCharStatGump::PlaceThumbs() {
  for (size_t i = 0; i < 3; ++i) {
    CThumbGump& thumb = *thumbs_[i];
    thumb.SetPosition((statistics_[i] - kStatisticMin) * thumb.range() / kRange);
  }
  Redraw();
}

void CCharStatGump::SetStatistic(int index, int value) {
  statistics_ = MoveStatistic(statistics_, index, value);
  PlaceThumbs();
}

// Index -1 is "Custom" and 0 onwards are the professions, so adding 1 makes the cycle start at 0.
// The second modulo keeps negative steps in range: with 4 professions, stepping -1 from -1 gives
// ((-1 % 5) + 5) % 5 - 1 = 3, the last profession. Landing on "Custom" keeps the current
// statistics. If a profession's skills are refused, the draft's skills stay as they were, although
// its statistics are still applied.
void CCharStatGump::StepProfession(int step) {
  const int count = kProfessionCount + 1;  // "Custom" first
  profession_ = ((profession_ + 1 + step) % count + count) % count - 1;
  if (profession_ >= 0) {
    const Profession& chosen = Professions()[size_t(profession_)];
    statistics_ = chosen.statistics;
    const SkillChoices skills = ProfessionSkills(chosen, skillNames_);
    if (!RefuseSkills(skills)) {
      for (size_t i = 0; i < 3; ++i) {
        draft_.skills[i].skill = uint8_t(skills[i]);
        draft_.skills[i].value = uint8_t(chosen.values[i]);
      }
    }
  }
  PlaceThumbs();
}

// Reads the thumbs themselves instead of the arguments. Only the first thumb whose value changed
// is handled in each call, and any hand-made change switches the profession back to "Custom".
void CCharStatGump::OnScroll(int, int) {
  for (size_t i = 0; i < 3; ++i) {
    const int value = ValueAt(*thumbs_[i]);
    if (value == statistics_[i]) continue;
    statistics_ = MoveStatistic(statistics_, int(i), value);
    profession_ = -1;
    // The moved thumb stays under the pointer; the others follow.
    for (size_t j = 0; j < 3; ++j) {
      if (j != i)
        thumbs_[j]->SetPosition((statistics_[j] - kStatisticMin) * thumbs_[j]->range() / kRange);
    }
    Redraw();
    return;
  }
}

// When a drag ends, every thumb is snapped to the exact position of its value, including the
// dragged one, which OnScroll left under the pointer.
void CCharStatGump::OnScrollEnd(int position, int range, CGump&) {
  OnScroll(position, range);
  PlaceThumbs();
}

void CCharStatGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 20, "Statistics", login_art::kTitleFont, login_art::kPanelHue,
        /*centred=*/true);
  Wrapped(frame, {kLabelX, 56, kWidth - kLabelX, 96},
          "Share 65 points among the three. Each lies between 10 and 45.", login_art::kFont,
          login_art::kInkHue);
  // Without track art, only the labels and the values are painted.
  const Bitmap* track = context().Art(login_art::kSliderTrack);
  for (size_t i = 0; i < 3; ++i) {
    const int top = kFirstRow + int(i) * kRowStep;
    Label(frame, kLabelX, top - 2, kNames[i], login_art::kFont, login_art::kInkHue);
    if (track) BlitInto(frame, *track, kTrackX, top);
    Label(frame, kValueX, top - 2, std::to_string(statistics_[i]), login_art::kFont,
          login_art::kInkHue);
  }
  Label(frame, kLabelX, kProfessionY, "Profession", login_art::kFont, login_art::kInkHue);
  PaintStepper(frame, kTrackX, kProfessionY, kProfessionWidth,
               profession_ < 0 ? "Custom" : Professions()[size_t(profession_)].name);
}

// The draft receives the statistics only here, after all slider and profession changes, and then
// the next screen is called.
void CCharStatGump::Confirm() {
  for (size_t i = 0; i < 3; ++i) draft_.statistics[i] = uint8_t(statistics_[i]);
  onNext_();
}

}  // namespace kv::gumps
