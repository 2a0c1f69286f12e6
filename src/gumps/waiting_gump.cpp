/*
 * Builds a message box from a picture with the text drawn into it and a single push button. The
 * button and Enter both call Dismiss, which runs onDismiss and then closes the box. Build sizes
 * the gump to its picture, or to a filled fallback box, and places it. OnAttached re-centres it on
 * the real screen and, for a top-level box, takes the focus. The destructor lowers the busy count
 * raised in Build and hands the focus back if that gump still exists. OpenModalMessage picks the
 * tall picture when the text would overflow the small one.
 */
#include "gumps/waiting_gump.h"

#include <algorithm>

#include "gumps/bitmap_text.h"
#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

constexpr int kButtonX = 65;
constexpr int kButtonY = 75;
// The tall box's button sits at this screen point.
constexpr int kTallButtonX = 282;
constexpr int kTallButtonY = 292;
constexpr int kTextMargin = 20;
constexpr int kFont = 1;
constexpr uint16_t kTextHue = 0x386;
// A box of this size stands in for a missing picture so the message still shows.
constexpr int kFallbackWidth = 260;
constexpr int kFallbackHeight = 110;
constexpr uint16_t kFallbackColour = 0x0842;

struct ButtonArts {
  int up, down, hover;
};

// variant picks the second art set; on the tall picture only the hover art is replaced.
ButtonArts ArtsFor(const CWaitingGump::Options& options) {
  ButtonArts arts =
      options.variant ? ButtonArts{0x817, 0x818, 0x819} : ButtonArts{0x81A, 0x81B, 0x81C};
  if (options.tall) arts.hover = options.variant ? 0x47A : 0x47D;
  return arts;
}

// Stops at the first NUL unit; units 0-255 pass through as single chars, all others become '?'.
std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t unit : text) {
    if (unit == 0) break;
    narrow.push_back(unit < 256 ? char(unit) : '?');
  }
  return narrow;
}

// Searches children recursively, so a previous focus nested inside another gump still counts as
// present.
bool Contains(const std::vector<std::unique_ptr<CGump>>& list, const CGump* wanted) {
  return std::any_of(list.begin(), list.end(), [wanted](const auto& g) {
    return g.get() == wanted || Contains(g->children(), wanted);
  });
}

}  // namespace

CWaitingGump::CWaitingGump(const GumpContext& context, int x0, int y0, std::string_view text,
                           Options options)
    : CGump(x0, y0, 0, 0, 0),
      text_(text.substr(0, std::min(text.size(), kMaxTextLength))),
      options_(options) {
  Build(context);
}

CWaitingGump::CWaitingGump(const GumpContext& context, int x0, int y0, std::u16string_view text,
                           Options options)
    : CWaitingGump(context, x0, y0, Narrow(text), options) {}

CWaitingGump::~CWaitingGump() {
  if (busy_ && busyCount_) busyCount_->Lower();
  GumpManager* m = manager();
  if (!m || !previousFocus_) return;
  // The gump that had the focus may have gone while the box was open.
  if ((m->focus() == this || !m->focus()) && Contains(m->gumps(), previousFocus_)) {
    m->SetFocus(previousFocus_);
  }
}

void CWaitingGump::Build(const GumpContext& context) {
  const int art = options_.tall ? kTallArt : kArt;
  const Bitmap* picture = context.Art(art);
  // A copy is drawn on, so the text never touches the shared art.
  Bitmap frame = picture ? *picture : Bitmap(kFallbackWidth, kFallbackHeight);
  if (!picture) std::fill(frame.pixels.begin(), frame.pixels.end(), kFallbackColour);
  width = frame.width;
  height = frame.height;
  if (options_.tall) {
    x = kTallX;
    y = kTallY;
  } else if (x == kCentred) {
    centred_ = true;
    // A provisional centre on 640x480 (the 260x110 fallback lands at 190,185); OnAttached redoes
    // it with the real screen size.
    x = 320 - width / 2;
    y = 240 - height / 2;
  }
  restoreX = minimizedX = x;
  restoreY = minimizedY = y;
  // The tall button's screen point is made gump-local: 292 - 102 = 190, so the text area ends at
  // 188.
  const int buttonTop = options_.tall ? kTallButtonY - y : kButtonY;
  const Rect area{kTextMargin, kTextMargin, width - kTextMargin, buttonTop - 2};
  DrawWrappedInto(context, frame, area, kFont, kTextHue, text_);
  frames.push_back(std::move(frame));
  pictureArtId = options_.tall ? kTallArt : kArt;
  AddButton(context);
  // Only the tall variant box is the busy kind.
  if (options_.tall && options_.variant) {
    busy_ = true;
    busyCount_ = context.busy;
    if (busyCount_) busyCount_->Raise();
  }
}

void CWaitingGump::AddButton(const GumpContext& context) {
  const ButtonArts arts = ArtsFor(options_);
  const int bx = options_.tall ? kTallButtonX - x : kButtonX;
  const int by = options_.tall ? kTallButtonY - y : kButtonY;
  auto button = std::make_unique<CButtonGump>(
      context, bx, by, CButtonGump::Mode::Push, 0, [this](CButtonGump&) { Dismiss(); }, arts.up,
      arts.down);
  button->hoverArt = arts.hover;
  button_ = Add(std::move(button));
}

void CWaitingGump::OnAttached() {
  GumpManager* m = manager();
  if (centred_) {
    x = m->screenWidth() / 2 - width / 2;
    y = m->screenHeight() / 2 - height / 2;
    restoreX = minimizedX = x;
    restoreY = minimizedY = y;
  }
  // A box nested inside another gump leaves the focus alone.
  if (!parent()) {
    previousFocus_ = m->focus();
    m->SetFocus(this);
  }
}

void CWaitingGump::Dismiss() {
  if (closing()) return;
  if (onDismiss) onDismiss(*this);
  Close();
}

void CWaitingGump::OnKey(uint32_t code) {
  if (code == kKeyEnter && button_) button_->Act();
}

void CWaitingGump::OnLeftDown(int px, int py) { BeginDrag(px, py); }

void CWaitingGump::OnLeftUp(int, int) { EndDrag(); }

bool CWaitingGump::FitsNormalBox(const GumpContext& context, std::string_view text) {
  const Bitmap* picture = context.Art(kArt);
  const data::AsciiFont* font = context.fonts ? context.fonts->Font(kFont) : nullptr;
  if (!picture || !font) return true;
  const int width = picture->width - 2 * kTextMargin;
  // The small box's text area is 75 - 2 - 20 = 53 pixels tall and the picture width less 40 pixels
  // wide.
  const int height = kButtonY - 2 - kTextMargin;
  // Clamped to at least 1 so a font reporting zero height still counts its lines.
  const int lineHeight = std::max(1, FontLineMetrics(context, kFont).height);
  return int(data::WrapText(*font, text, width, 0).size()) * lineHeight <= height;
}

CWaitingGump* OpenModalMessage(GumpManager& manager, std::string_view text,
                               CWaitingGump::Options options) {
  // A message too long for the small box gets the tall one.
  if (!options.tall && !CWaitingGump::FitsNormalBox(manager.context(), text)) options.tall = true;
  auto gump = std::make_unique<CWaitingGump>(manager.context(), CWaitingGump::kCentred,
                                             CWaitingGump::kCentred, text, options);
  return static_cast<CWaitingGump*>(manager.OpenModal(std::move(gump)));
}

}  // namespace kv::gumps
