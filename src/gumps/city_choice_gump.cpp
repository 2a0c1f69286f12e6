/*
 * Screen for choosing the starting city. Each city row gets a push button that marks it, and Paint
 * draws the names with a ">" beside the marked one. Confirm passes the marked city's own index
 * byte to onChoose_, or sends kChooseOne to refuse_ when nothing is marked.
 */
#include "gumps/city_choice_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/character_rules.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 400;
constexpr int kTextX = 60;
constexpr int kFirstRow = 100;
constexpr int kRowHeight = 22;
constexpr int kButtonsY = 350;

}  // namespace

CCityChoiceGump::CCityChoiceGump(const GumpContext& context, std::string serverName,
                                 std::vector<net::login::StartingCity> cities,
                                 std::function<void(uint8_t)> onChoose,
                                 std::function<void()> onBack,
                                 std::function<void(std::string_view)> refuse)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      serverName_(std::move(serverName)),
      cities_(std::move(cities)),
      onChoose_(std::move(onChoose)),
      onBack_(std::move(onBack)),
      refuse_(std::move(refuse)) {
  // Cities after the tenth are dropped, so every row fits on the screen and marked_ indexes
  // cities_ directly.
  if (cities_.size() > size_t(kMaxShown)) cities_.resize(kMaxShown);
  SetBackground(login_art::kCreationPanel);
  Redraw();
  for (size_t i = 0; i < cities_.size(); ++i) {
    const int top = kFirstRow + int(i) * kRowHeight;
    // Row i runs from y 100 + 22i to 20 pixels below that, so the third row spans 144 to 164.
    Add(std::make_unique<CButtonGump>(kTextX - 20, top, kWidth - kTextX, top + kRowHeight - 2,
                                      CButtonGump::Mode::Push, 0,
                                      [this, i](CButtonGump&) { Mark(int(i)); }));
  }
  AddTextButton(40, kButtonsY, "Back", [this] { Cancel(); });
  AddTextButton(kWidth - 150, kButtonsY, "Next", [this] { Confirm(); });
}

void CCityChoiceGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 20, serverName_, login_art::kTitleFont, login_art::kPanelHue,
        /*centred=*/true);
  Label(frame, kTextX, 64, "Choose the city to start in.", login_art::kFont, login_art::kInkHue);
  for (size_t i = 0; i < cities_.size(); ++i) {
    const int top = kFirstRow + int(i) * kRowHeight;
    const bool chosen = int(i) == marked_;
    if (chosen) Label(frame, kTextX - 16, top, ">", login_art::kFont, login_art::kInkHue);
    Label(frame, kTextX, top, cities_[i].text, login_art::kFont,
          chosen ? login_art::kChosenHue : login_art::kInkHue);
  }
}

// A position outside the list is ignored and the current mark stays.
void CCityChoiceGump::Mark(int position) {
  if (position < 0 || size_t(position) >= cities_.size()) return;
  marked_ = position;
  Redraw();
}

void CCityChoiceGump::OnArrow(int step) {
  // With nothing marked yet (-1), either arrow marks the first city, because the clamp never goes
  // below 0.
  if (cities_.empty()) return;
  Mark(std::clamp(marked_ + step, 0, int(cities_.size()) - 1));
}

void CCityChoiceGump::Confirm() {
  if (marked_ < 0) {
    refuse_(kChooseOne);
    return;
  }
  // The value passed on is the entry's own index field, not its row on the screen.
  onChoose_(cities_[size_t(marked_)].index);
}

}  // namespace kv::gumps
