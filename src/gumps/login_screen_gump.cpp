/*
 * Gives the login screens a shared base. Each screen keeps one picture the size of the screen in
 * frames[0]. Redraw rebuilds that picture from the background art and then lets the subclass Paint
 * its texts over it. AddField records text fields in creation order, and that order drives Tab
 * cycling and FocusFirst. Keys map to Confirm, Cancel and OnArrow. Text buttons get their labels
 * drawn into their own frames once, when they are created.
 */
#include "gumps/login_screen_gump.h"

#include <algorithm>
#include <utility>

#include "gumps/bitmap_text.h"
#include "gumps/frame_start.h"
#include "gumps/gump_manager.h"
#include "gumps/login_art.h"
#include "gumps/nine_part_background.h"

namespace kv::gumps {
namespace {

// A missing background still shows the screen as a dark panel.

// Without the font the texts stay blank: the font file's loading already said so once, and
// every label of every screen must not say it again.
bool HasFont(const GumpContext& context, int font) {
  return context.fonts && context.fonts->Font(font);
}
// Used both for button frames without art and for screen backgrounds whose art is missing or the
// wrong size.
constexpr uint16_t kFallbackColour = 0x0842;

Bitmap LabelledButtonFrame(const GumpContext& context, int art, int width, int height,
                           std::string_view label) {
  Bitmap frame(width, height);
  if (const Bitmap* picture = context.Art(art)) {
    BlitInto(frame, *picture, 0, 0);
  } else {
    std::fill(frame.pixels.begin(), frame.pixels.end(), kFallbackColour);
  }
  if (!HasFont(context, login_art::kFont)) return frame;
  const data::TextMetrics metrics = FontLineMetrics(context, login_art::kFont);
  // The label is centred across the button. For example, a width of 110 and text 50 wide give left
  // 30.
  const int left = (width - TextWidth(context, login_art::kFont, label)) / 2;
  // Centres the font's line height vertically and then adds its baseline offset. For example,
  // height 26, line height 14 and baseline 11 give 6 + 11 = 17.
  const int baseline = (height - metrics.height) / 2 + metrics.baseline;
  DrawLineInto(context, frame, {0, 0, width, height}, login_art::kFont, left, baseline,
               login_art::kPanelHue, label);
  return frame;
}

}  // namespace

CLoginScreenGump::CLoginScreenGump(const GumpContext& context, int x0, int y0, int w, int h)
    : CGump(x0, y0, w, h, 0), context_(context) {
  // One picture exists from the start, so frames is never empty before the first Redraw.
  frames.push_back(NewPicture());
}

// Returns the pictures to the context's store.
CLoginScreenGump::~CLoginScreenGump() { context_.LeavePictures(frames); }

Bitmap CLoginScreenGump::NewPicture() const { return context_.NewPicture(width, height); }

void CLoginScreenGump::Redraw() {
  // Drawn over the last picture when the size is the same: a screen is redrawn on every
  // change of a field, and its picture is as large as the screen.
  if (frames.size() != 1 || frames[0].width != width || frames[0].height != height) {
    context_.LeavePictures(frames);
    frames.clear();
    frames.push_back(NewPicture());
  }
  Bitmap& frame = frames[0];
  const Bitmap* art = context_.Art(backgroundArt_);
  // Art of exactly the screen's size is copied whole.
  if (art && art->width == width && art->height == height) {
    frame.pixels = art->pixels;
  } else if (backgroundArt_ == login_art::kDialogBack) {
    frame.Clear();
    DrawNinePartBackground(context_, backgroundArt_, frame, {0, 0, width, height});
  } else {
    // Any other art is drawn at the corner over the fallback colour, and a missing one leaves just
    // that colour.
    FillFrame(frame, kFallbackColour);
    if (art) BlitInto(frame, *art, 0, 0);
  }
  Paint(frame);
  // Shows frame 0, records which art the picture came from, and notifies that the picture changed.
  currentFrame = 0;
  pictureArtId = backgroundArt_;
  PictureChanged();
  Invalidate();
}

void CLoginScreenGump::FocusFirst() {
  // Does nothing until the screen has been added to a manager.
  if (!manager()) return;
  if (fields_.empty()) {
    manager()->SetFocus(this);
  } else {
    manager()->SetFocus(fields_.front());
  }
}

void CLoginScreenGump::OnTab(CGump& child) {
  auto it = std::find(fields_.begin(), fields_.end(), &child);
  // Children that are not registered fields are ignored.
  if (it == fields_.end() || !manager()) return;
  ++it;
  // Wraps from the last field back to the first.
  manager()->SetFocus(it == fields_.end() ? fields_.front() : *it);
}

void CLoginScreenGump::OnEnter(CGump&) { Confirm(); }

void CLoginScreenGump::OnEscape(CGump&) { Cancel(); }

void CLoginScreenGump::OnKey(uint32_t code) {
  // Codes are tested one by one, and any other code does nothing.
  if (code == kKeyEnter) Confirm();
  if (code == kKeyEscape) Cancel();
  if (code == kKeyUp) OnArrow(-1);
  if (code == kKeyDown) OnArrow(1);
}

void CLoginScreenGump::OnLeftDown(int, int) {
  // On screens with fields, a click leaves focus where it is.
  if (manager() && fields_.empty()) manager()->SetFocus(this);
}

CButtonGump* CLoginScreenGump::AddTextButton(int bx, int by, std::string_view label,
                                             std::function<void()> action) {
  // At least 110 by 26 even when the button art is smaller or missing.
  const int w = std::max(context_.ArtWidth(login_art::kButton), 110);
  const int h = std::max(context_.ArtHeight(login_art::kButton), 26);
  auto button =
      std::make_unique<CButtonGump>(bx, by, bx + w - 1, by + h - 1, CButtonGump::Mode::Push, 0,
                                    [action = std::move(action)](CButtonGump&) { action(); });
  button->ownFrames = true;
  button->pixelHit = false;
  // Frame 0 uses the button art and frame 1 the next art number, each with the label drawn in.
  button->frames[0] = LabelledButtonFrame(context_, login_art::kButton, w, h, label);
  button->frames[1] = LabelledButtonFrame(context_, login_art::kButton + 1, w, h, label);
  return Add(std::move(button));
}

CButtonGump* CLoginScreenGump::AddArtButton(int bx, int by, int art, std::function<void()> action) {
  auto button = std::make_unique<CButtonGump>(
      context_, bx, by, CButtonGump::Mode::Push, 0,
      [action = std::move(action)](CButtonGump&) { action(); }, art, art + 1);
  // Uses three consecutive art numbers: normal, pressed, and hover.
  button->hoverArt = art + 2;
  return Add(std::move(button));
}

CInputControlGump* CLoginScreenGump::AddField(int fx, int fy, int maxLength, bool masked) {
  InputFieldStyle style;
  style.font = login_art::kFont;
  style.hue = login_art::kInkHue;
  auto field =
      std::make_unique<CInputControlGump>(context_, fx, fy, 0, InputMode::Text, maxLength, style);
  field->masked = masked;
  field->fitCheck = true;
  CInputControlGump* added = Add(std::move(field));
  // Registration order sets the Tab order and which field FocusFirst picks.
  fields_.push_back(added);
  return added;
}

void CLoginScreenGump::AddStepper(int sx, int sy, int w, std::function<void(int)> step) {
  constexpr int kArrow = 18;
  for (int direction : {-1, 1}) {
    // Two 18-pixel square buttons sit at the row's ends: the left one steps -1 and the right one
    // +1. For example, x 100 and width 120 put them at 100 and 202.
    const int left = direction < 0 ? sx : sx + w - kArrow;
    auto button = std::make_unique<CButtonGump>(
        left, sy, left + kArrow - 1, sy + kArrow - 1, CButtonGump::Mode::Push, 0,
        [step, direction](CButtonGump&) { step(direction); });
    Add(std::move(button));
  }
}

void CLoginScreenGump::PaintStepper(Bitmap& frame, int sx, int sy, int w,
                                    std::string_view value) const {
  // Must be called with the same x, y and width as AddStepper so the glyphs sit over the buttons.
  Label(frame, sx + 4, sy, "<", login_art::kFont, login_art::kInkHue);
  Label(frame, sx + w - 12, sy, ">", login_art::kFont, login_art::kInkHue);
  Label(frame, sx + w / 2, sy, value, login_art::kFont, login_art::kInkHue, /*centred=*/true);
}

void CLoginScreenGump::Label(Bitmap& frame, int lx, int top, std::string_view text, int font,
                             uint16_t hue, bool centred) const {
  if (!HasFont(context_, font)) return;
  // When centred, half the text's width is subtracted from x. The top is then turned into a
  // baseline by adding the font's baseline offset.
  const int left = centred ? lx - TextWidth(context_, font, text) / 2 : lx;
  DrawLineInto(context_, frame, {0, 0, frame.width, frame.height}, font, left,
               top + FontLineMetrics(context_, font).baseline, hue, text);
}

int CLoginScreenGump::Wrapped(Bitmap& frame, const Rect& area, std::string_view text, int font,
                              uint16_t hue) const {
  // Gives 0 without the font; otherwise it returns whatever DrawWrappedInto returns.
  if (!HasFont(context_, font)) return 0;
  return DrawWrappedInto(context_, frame, area, font, hue, text);
}

}  // namespace kv::gumps
