/*
 * Builds the controls for each row of the options screen and draws the values beside them.
 * MakeOptionRow picks a row class from the control's kind and the setting found for its key; the
 * row's constructor adds its child gumps to the screen, tagged with the row's page, and keeps
 * plain pointers to them. When a child reports a command, the screen finds the row that Owns it
 * and calls Changed, which writes the new value into the draft settings through the option's
 * member pointer. Stepper rows skip that route: their hot-area callbacks change the draft directly
 * and redraw the screen. Paint then draws each row's value from the draft.
 */
#include "gumps/options_controls.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "config/option_tables.h"
#include "gumps/bitmap_text.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

using config::Settings;

// Side in pixels of each square "<" or ">" hot area of a stepper.
constexpr int kArrow = 16;
// Shorter than the track art: the art's start, then its last few columns as the end.
constexpr int kTrackWidth = 140;
// Number of columns at the right of the track art that are kept as the end cap.
constexpr int kTrackEnd = 6;
// Height of the hue ramp and the colour swatch.
constexpr int kSwatchHeight = 12;
// Upper clamp when stepping a hue; the lower clamp is 1.
constexpr int kMaxHue = 3000;

// Uses the off art and the art after it, each given twice, with the last two entries zero.
ToggleArts CheckArts() {
  return {login_art::kCheckOff,
          login_art::kCheckOff + 1,
          login_art::kCheckOff,
          login_art::kCheckOff + 1,
          0,
          0};
}

// Uses the same pattern as CheckArts, with the radio arts.
ToggleArts RadioArts() {
  return {login_art::kRadioOff,
          login_art::kRadioOff + 1,
          login_art::kRadioOff,
          login_art::kRadioOff + 1,
          0,
          0};
}

// Clipped to the frame. A colour of 0 is written as 1 because a 0 pixel counts as not drawn here,
// and black would otherwise vanish.
void FillBox(Bitmap& frame, int left, int top, int width, int height, uint16_t colour) {
  for (int row = std::max(0, top); row < std::min(frame.height, top + height); ++row)
    for (int col = std::max(0, left); col < std::min(frame.width, left + width); ++col)
      frame.Set(col, row, colour ? colour : 1);
}

// Squeezes or stretches the track art to `width`. The last `end` columns copy the art's last
// columns. Earlier columns copy the same column of the art, capped at art.width - end - 1, so a
// track wider than the art repeats that column.
void PaintTrack(Bitmap& frame, const Bitmap& art, int left, int top, int width) {
  const int end = std::min(kTrackEnd, art.width);
  for (int row = 0; row < art.height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Example: with art width 200, end 6 and width 140, columns 0 to 133 read art columns 0 to
      // 133, and columns 134 to 139 read 200 - (140 - 134) = 194 up to 199.
      const int from = column < width - end ? std::min(column, art.width - end - 1)
                                            : art.width - (width - column);
      const uint16_t pixel = art.At(from, row);
      // Zero pixels are skipped so that the frame shows through.
      if (pixel != 0) frame.Set(left + column, top + row, pixel);
    }
  }
}

// One toggle, created ticked or not from the draft; Changed copies its state back into the
// setting.
class CheckBoxRow final : public OptionRow {
 public:
  CheckBoxRow(const GumpContext& context, CGump& screen, const OptionControl& control, int page,
              int x, int top, const config::OnOffOption& option, const Settings& draft)
      : OptionRow(context, control, page, x, top), option_(option) {
    // The label is left empty because the screen paints the row's label in the label column.
    auto box = std::make_unique<CToggleControlGump>(context, x, top, CheckArts(), ToggleLabel{},
                                                    draft.*option.field);
    // The page tag makes the box appear only with this row's tab.
    box->page = uint8_t(page);
    // The screen takes the box; box_ is only a pointer to the child the screen holds.
    box_ = screen.Add(std::move(box));
  }
  bool Owns(const CGump& child) const override { return &child == box_; }
  void Changed(const CGump* child, Settings& draft) override {
    if (child == box_) draft.*option_.field = box_->ticked();
  }
  std::optional<bool> Ticked() const override { return box_->ticked(); }
  void SetTicked(bool ticked) override { box_->SetTicked(ticked); }
  CToggleControlGump* checkBox() const override { return box_; }

 private:
  const config::OnOffOption& option_;
  CToggleControlGump* box_ = nullptr;
};

// Maps the setting's range [low, high] onto the thumb's positions 0 to range().
class SliderRow final : public OptionRow {
 public:
  SliderRow(const GumpContext& context, CGump& screen, const OptionControl& control, int page,
            int x, int top, const config::NumberOption& option, const Settings& draft)
      : OptionRow(context, control, page, x, top),
        option_(option),
        low_(std::min(control.numbers[0], control.numbers[1])),
        high_(std::max(control.numbers[0], control.numbers[1])) {
    trackWidth_ = kTrackWidth;
    auto thumb = std::make_unique<CThumbGump>(context, x, top - 1, login_art::kSliderThumb,
                                              x + trackWidth_, /*vertical=*/false);
    thumb->page = uint8_t(page);
    thumb_ = screen.Add(std::move(thumb));
    // A stored value outside the range puts the thumb at the nearer end.
    const int value = std::clamp(draft.*option.field, low_, high_);
    if (high_ > low_)
      thumb_->SetPosition(((value - low_) * thumb_->range() + (high_ - low_) / 2) / (high_ - low_));
  }
  bool Owns(const CGump& child) const override { return &child == thumb_; }
  // Only the thumb moved sets its value: the thumb's steps are coarser than the values.
  void Changed(const CGump* child, Settings& draft) override {
    const int range = thumb_->range();
    // A null or foreign child leaves the setting alone, and range <= 0 is rejected before it could
    // divide by zero.
    if (child != thumb_ || range <= 0) return;
    // Inverse of the constructor's mapping, rounded. Example: position 60, range 120, span 100
    // gives 0 + (6000 + 60) / 120 = 50.
    draft.*option_.field = low_ + (thumb_->position() * (high_ - low_) + range / 2) / range;
  }
  // The track is drawn 2 pixels below the row top, and the number 8 pixels past the track's end.
  void Paint(Bitmap& frame, const Settings& draft) const override {
    if (const Bitmap* track = context().Art(login_art::kSliderTrack)) {
      PaintTrack(frame, *track, x(), top() + 2, trackWidth_);
    }
    Text(frame, x() + trackWidth_ + 8, std::to_string(draft.*option_.field));
  }
  CThumbGump* slider() const override { return thumb_; }

 private:
  const config::NumberOption& option_;
  int low_;
  int high_;
  int trackWidth_ = 0;
  CThumbGump* thumb_ = nullptr;
};

// One radio per entry of control.numbers, laid out left to right; only the radio whose number
// equals the draft value starts ticked.
class RadioRow final : public OptionRow {
 public:
  RadioRow(const GumpContext& context, CGump& screen, const OptionControl& control, int page, int x,
           int top, const config::NumberOption& option, const Settings& draft)
      : OptionRow(context, control, page, x, top), option_(option) {
    int left = x;
    for (int value : control.numbers) {
      auto radio = std::make_unique<CToggleControlGump>(
          context, left, top, RadioArts(),
          ToggleLabel{std::to_string(value), login_art::kFont, login_art::kPanelHue},
          draft.*option.field == value);
      radio->page = uint8_t(page);
      // Each next radio starts 10 pixels past the previous one's full width, so differing label
      // widths cannot overlap.
      left += radio->width + 10;
      radios_.push_back(screen.Add(std::move(radio)));
    }
  }
  bool Owns(const CGump& child) const override {
    return std::find(radios_.begin(), radios_.end(), &child) != radios_.end();
  }
  // The clicked radio's index picks the number, then only that radio is left ticked. A child that
  // is not one of the radios changes nothing.
  void Changed(const CGump* child, Settings& draft) override {
    for (size_t i = 0; i < radios_.size(); ++i) {
      if (radios_[i] != child) continue;
      draft.*option_.field = control().numbers[i];
      for (size_t j = 0; j < radios_.size(); ++j) radios_[j]->SetTicked(j == i);
    }
  }

 private:
  const config::NumberOption& option_;
  std::vector<CToggleControlGump*> radios_;
};

// Steps a value back and forth with "<" and ">" hot areas; the subclass says what the
// value is and draws it.
class StepperRow : public OptionRow {
 public:
  StepperRow(const GumpContext& context, const OptionControl& control, int page, int x, int top)
      : OptionRow(context, control, page, x, top) {}

 protected:
  // Adds two kArrow-square hot areas at the two ends of [left, left + width): the left one steps
  // by -1 and the right one by +1. The callbacks hold references to screen and draft, so both must
  // outlive the hot areas.
  void AddStepper(CLoginScreenGump& screen, int left, int width, Settings& draft,
                  std::function<void(Settings&, int step)> step) {
    for (int direction : {-1, 1}) {
      const int arrowLeft = direction < 0 ? left : left + width - kArrow;
      AddHotArea(screen, arrowLeft, top() - 1, kArrow, kArrow, page(),
                 [&screen, &draft, step, direction] {
                   step(draft, direction);
                   screen.Redraw();
                 });
    }
  }
  // The value is centred between the arrows by its measured width.
  void PaintStepper(Bitmap& frame, int left, int width, std::string_view value) const {
    Text(frame, left + 4, "<");
    Text(frame, left + width - 10, ">");
    const int textWidth = TextWidth(context(), login_art::kFont, value);
    Text(frame, left + (width - textWidth) / 2, value);
  }
};

// Steps the hue starting from ShownHue rather than from the raw field, clamped to 1 to kMaxHue,
// and shows a swatch of that hue's ramp.
class HueRow final : public StepperRow {
 public:
  static constexpr int kWidth = 80;
  HueRow(const GumpContext& context, CLoginScreenGump& screen, const OptionControl& control,
         int page, int x, int top, const config::HueOption& option, Settings& draft)
      : StepperRow(context, control, page, x, top), option_(option) {
    AddStepper(screen, x, kWidth, draft, [&option](Settings& s, int step) {
      const int hue = config::ShownHue(option, s) + step;
      s.*option.field = uint16_t(std::clamp(hue, 1, kMaxHue));
    });
  }
  void Paint(Bitmap& frame, const Settings& draft) const override {
    const uint16_t hue = config::ShownHue(option_, draft);
    PaintStepper(frame, x(), kWidth, std::to_string(hue));
    // Without a hue table, or without a ramp for this hue, only the number is drawn.
    const uint16_t* ramp = context().hues ? context().hues->Ramp(hue) : nullptr;
    if (!ramp) return;
    constexpr int kSwatch = 64;
    // 64 one-pixel columns, each reading entry i*32/64 = i/2 of the ramp, so entries 0 to 31 each
    // fill two columns.
    for (int i = 0; i < kSwatch; ++i) {
      FillBox(frame, x() + kWidth + 8 + i, top() + 1, 1, kSwatchHeight, ramp[i * 32 / kSwatch]);
    }
  }

 private:
  const config::HueOption& option_;
};

// Edits a colour as three 5-bit fields at shifts 10, 5 and 0, each with its own stepper, followed
// by a swatch.
class ColourRow final : public StepperRow {
 public:
  static constexpr int kWidth = 42;
  static constexpr int kGap = 4;
  ColourRow(const GumpContext& context, CLoginScreenGump& screen, const OptionControl& control,
            int page, int x, int top, const config::ColourOption& option, Settings& draft)
      : StepperRow(context, control, page, x, top), option_(option) {
    for (int shift : {10, 5, 0}) {
      // The steppers are placed at offsets 0, 46 and 92 for shifts 10, 5 and 0.
      const int left = x + (10 - shift) / 5 * (kWidth + kGap);
      AddStepper(screen, left, kWidth, draft, [&option, shift](Settings& s, int step) {
        // Takes the field out, steps it and clamps it to 0 to 31, then writes it back with the
        // other two fields kept. Example: a field at 31 stepped by +1 stays 31.
        const int component = std::clamp(((s.*option.field >> shift) & 31) + step, 0, 31);
        s.*option.field = uint16_t((s.*option.field & ~(31 << shift)) | (component << shift));
      });
    }
  }
  void Paint(Bitmap& frame, const Settings& draft) const override {
    const uint16_t colour = draft.*option_.field;
    for (int shift : {10, 5, 0}) {
      const int left = x() + (10 - shift) / 5 * (kWidth + kGap);
      PaintStepper(frame, left, kWidth, std::to_string((colour >> shift) & 31));
    }
    // The swatch goes after the three steppers, at x + 138; FillBox draws colour 0 as 1.
    FillBox(frame, x() + 3 * (kWidth + kGap), top() + 1, 30, kSwatchHeight, colour);
  }

 private:
  const config::ColourOption& option_;
};

class FontRow final : public StepperRow {
 public:
  static constexpr int kWidth = 80;
  FontRow(const GumpContext& context, CLoginScreenGump& screen, const OptionControl& control,
          int page, int x, int top, const config::NumberOption& option, Settings& draft)
      : StepperRow(context, control, page, x, top), option_(option) {
    // Uses the first two numbers as given, else 0 to 2; std::clamp needs low not above high, so
    // the numbers must come in that order.
    const int low = control.numbers.size() >= 2 ? control.numbers[0] : 0;
    const int high = control.numbers.size() >= 2 ? control.numbers[1] : 2;
    AddStepper(screen, x, kWidth, draft, [&option, low, high](Settings& s, int step) {
      s.*option.field = std::clamp(s.*option.field + step, low, high);
    });
  }
  void Paint(Bitmap& frame, const Settings& draft) const override {
    PaintStepper(frame, x(), kWidth, "Font " + std::to_string(draft.*option_.field));
  }

 private:
  const config::NumberOption& option_;
};

}  // namespace

// Draws nothing without the font. Otherwise it is clipped to the whole frame and placed on the
// row's baseline.
void OptionRow::Text(Bitmap& frame, int left, std::string_view text) const {
  if (!context_.fonts || !context_.fonts->Font(login_art::kFont)) return;
  DrawLineInto(context_, frame, {0, 0, frame.width, frame.height}, login_art::kFont, left,
               top_ + FontLineMetrics(context_, login_art::kFont).baseline, login_art::kPanelHue,
               text);
}

// Returns null when the key has no setting of the type the kind edits; Radio also needs at least
// one number. Dummy gives a row with no control, so only its label is painted.
std::unique_ptr<OptionRow> MakeOptionRow(const GumpContext& context, CLoginScreenGump& screen,
                                         const OptionControl& control, int page, int x, int top,
                                         Settings& draft) {
  const std::string& key = control.key;
  switch (control.kind) {
    case OptionControlKind::CheckBox:
      if (const auto* o = config::FindOnOffOption(key)) {
        return std::make_unique<CheckBoxRow>(context, screen, control, page, x, top, *o, draft);
      }
      break;
    case OptionControlKind::Slider:
      if (const auto* o = config::FindNumberOption(key)) {
        return std::make_unique<SliderRow>(context, screen, control, page, x, top, *o, draft);
      }
      break;
    case OptionControlKind::Radio:
      if (const auto* o = config::FindNumberOption(key); o && !control.numbers.empty()) {
        return std::make_unique<RadioRow>(context, screen, control, page, x, top, *o, draft);
      }
      break;
    case OptionControlKind::UniFont:
      if (const auto* o = config::FindNumberOption(key)) {
        return std::make_unique<FontRow>(context, screen, control, page, x, top, *o, draft);
      }
      break;
    case OptionControlKind::Hue:
      if (const auto* o = config::FindHueOption(key)) {
        return std::make_unique<HueRow>(context, screen, control, page, x, top, *o, draft);
      }
      break;
    case OptionControlKind::Colour:
      if (const auto* o = config::FindColourOption(key)) {
        return std::make_unique<ColourRow>(context, screen, control, page, x, top, *o, draft);
      }
      break;
    case OptionControlKind::Dummy:
      return std::make_unique<OptionRow>(context, control, page, x, top);
  }
  // Also reached for a kind outside the listed cases.
  return nullptr;
}

CButtonGump* AddHotArea(CGump& parent, int x, int y, int width, int height, int page,
                        std::function<void()> action) {
  // The corners are inclusive, so the area spans x to x + width - 1; the action is moved into the
  // button's callback.
  auto button =
      std::make_unique<CButtonGump>(x, y, x + width - 1, y + height - 1, CButtonGump::Mode::Push, 0,
                                    [action = std::move(action)](CButtonGump&) { action(); });
  button->page = uint8_t(page);
  return parent.Add(std::move(button));
}

}  // namespace kv::gumps
