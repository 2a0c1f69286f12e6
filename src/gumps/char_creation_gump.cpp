/*
 * Lays out the first creation screen and keeps its choices in the caller's draft. Sex, hair style
 * and facial hair are stepped inside the draft itself. Skin, hair colour and beard colour are held
 * here as zero-based indices and written back into the draft's colour choices after every Step.
 * The constructor reads those indices from the draft and runs Step(0, 0) to write them back. It
 * then paints the background and adds the name and password fields, six steppers, and Back and
 * Next. Confirm copies the fields into the draft only when RefuseCharacterName finds nothing to
 * refuse.
 */
#include "gumps/char_creation_gump.h"

#include <array>
#include <utility>

#include "gumps/character_rules.h"
#include "gumps/login_art.h"

namespace kv::gumps {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 400;
constexpr int kLabelX = 40;
constexpr int kValueX = 170;
constexpr int kValueWidth = 210;
constexpr int kNameY = 58;
constexpr int kPasswordY = 98;
constexpr int kFirstRow = 140;
constexpr int kRowStep = 30;
constexpr int kRows = 6;
constexpr int kButtonsY = 350;
constexpr int kMaxText = 29;

constexpr std::array<std::string_view, 11> kHairStyles = {
    "NONE", "Short", "Long",     "Pony tail", "Mohawk", "Pageboy",
    "Buns", "Curly", "Receding", "2 Tails",   "Topknot"};
constexpr std::array<std::string_view, 8> kFacialHair = {"NONE",
                                                         "Goatee",
                                                         "Long beard",
                                                         "Short beard",
                                                         "Moustache",
                                                         "Short beard/moustache",
                                                         "Long beard/moustache",
                                                         "Vandyke"};
constexpr std::array<std::string_view, kRows> kRowLabels = {
    "Sex", "Skin", "Hair", "Hair colour", "Facial hair", "Facial hair colour"};

// Always gives a value in [0, count), negative input included: Wrap(-1, 57) is 56 and Wrap(57, 57)
// is 0. count must be positive.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

CCharCreationGump::CCharCreationGump(const GumpContext& context, net::CharacterCreation& draft,
                                     std::function<void()> onNext, std::function<void()> onBack,
                                     std::function<void(std::string_view)> refuse)
    : CLoginScreenGump(context, 320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight),
      draft_(draft),
      onNext_(std::move(onNext)),
      onBack_(std::move(onBack)),
      refuse_(std::move(refuse)) {
  // The draft holds the hue less one, so adding 1 and subtracting the first hue gives the index: a
  // choice of 1001 becomes 1002 - 1002 = 0. Values outside the range wrap into it.
  skin_ = Wrap(int(draft_.colourChoice1) + 1 - kFirstSkinHue, kSkinTones);
  hairColour_ = Wrap(int(draft_.colourChoice2) + 1 - kFirstHairHue, kHairColours);
  beardColour_ = Wrap(int(draft_.colourChoice3) + 1 - kFirstHairHue, kHairColours);
  // A step of 0 leaves sex as it is but wraps it to 0 or 1 and writes the wrapped colour choices
  // back. Nothing is redrawn, because Step redraws only for a non-zero step.
  Step(0, 0);
  SetBackground(login_art::kCreationPanel);
  Redraw();
  name_ = AddField(kValueX, kNameY, kMaxText);
  name_->SetText(draft_.name);
  password_ = AddField(kValueX, kPasswordY, kMaxText, /*masked=*/true);
  password_->SetText(draft_.password);
  for (int row = 0; row < kRows; ++row) {
    // row is captured by value, so each stepper keeps its own row.
    AddStepper(kValueX, kFirstRow + row * kRowStep, kValueWidth,
               [this, row](int step) { Step(row, step); });
  }
  AddTextButton(kLabelX, kButtonsY, "Back", [this] { Cancel(); });
  // The Next button sits at 440 - 40 - 110 = 290.
  AddTextButton(kWidth - kLabelX - 110, kButtonsY, "Next", [this] { Confirm(); });
}

void CCharCreationGump::Step(int row, int step) {
  switch (row) {
    case 0:
      draft_.appearance = uint8_t(Wrap(draft_.appearance + step, 2));
      break;
    case 1:
      skin_ = Wrap(skin_ + step, kSkinTones);
      break;
    case 2:
      draft_.hairStyle = uint16_t(Wrap(draft_.hairStyle + step, int(kHairStyles.size())));
      break;
    case 3:
      hairColour_ = Wrap(hairColour_ + step, kHairColours);
      break;
    case 4:
      draft_.facialHairStyle =
          uint16_t(Wrap(draft_.facialHairStyle + step, int(kFacialHair.size())));
      break;
    case 5:
      beardColour_ = Wrap(beardColour_ + step, kHairColours);
      break;
    default:
      return;
  }
  // A choice travels as its hue less one.
  draft_.colourChoice1 = uint16_t(kFirstSkinHue + skin_ - 1);
  // Hair and beard share the hair hue range: index 0 travels as 1101.
  draft_.colourChoice2 = uint16_t(kFirstHairHue + hairColour_ - 1);
  draft_.colourChoice3 = uint16_t(kFirstHairHue + beardColour_ - 1);
  // The frames are checked because Step also runs from the constructor, before SetBackground and
  // Redraw have made any.
  if (!frames.empty() && step != 0) Redraw();
}

std::string CCharCreationGump::RowValue(int row) const {
  switch (row) {
    case 0:
      return draft_.appearance ? "Female" : "Male";
    case 1:
      return "Tone " + std::to_string(skin_ + 1);
    case 2:
      // hairStyle and facialHairStyle come from the draft and are not wrapped until stepped, so
      // the modulo keeps the lookup inside the table.
      return std::string(kHairStyles[draft_.hairStyle % kHairStyles.size()]);
    case 3:
      return "Colour " + std::to_string(hairColour_ + 1);
    case 4:
      return std::string(kFacialHair[draft_.facialHairStyle % kFacialHair.size()]);
    default:
      // Row 5, the facial hair colour, and any other row land here.
      return "Colour " + std::to_string(beardColour_ + 1);
  }
}

void CCharCreationGump::Paint(Bitmap& frame) const {
  Label(frame, kWidth / 2, 20, "Create a character", login_art::kTitleFont, login_art::kPanelHue,
        /*centred=*/true);
  Label(frame, kLabelX, kNameY + 4, "Name", login_art::kFont, login_art::kInkHue);
  Label(frame, kLabelX, kPasswordY + 4, "Password", login_art::kFont, login_art::kInkHue);
  for (int row = 0; row < kRows; ++row) {
    const int top = kFirstRow + row * kRowStep;
    Label(frame, kLabelX, top, kRowLabels[size_t(row)], login_art::kFont, login_art::kInkHue);
    PaintStepper(frame, kValueX, top, kValueWidth, RowValue(row));
  }
}

void CCharCreationGump::Confirm() {
  // On refusal the draft keeps its old name and password, and onNext is not called.
  if (const auto refusal = RefuseCharacterName(name_->text())) {
    refuse_(*refusal);
    return;
  }
  draft_.name = name_->text();
  draft_.password = password_->text();
  onNext_();
}

}  // namespace kv::gumps
