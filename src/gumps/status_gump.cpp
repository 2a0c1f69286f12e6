/*
 * Shows a mobile's status either as a full sheet, for the player only, or as a bar with the name
 * and a hit gauge. Redraw rebuilds both frames from status_: frame 0 is the sheet, or the bar
 * again for other mobiles, and frame 1 is the bar that minimized selects. Apply updates status_
 * from a full status or from attribute pairs and then redraws. OpenStatusGump reuses an open
 * window for the mobile. Otherwise, for other mobiles' bars, it first closes the oldest ones, then
 * adds a new window centred on the pointer.
 */
#include "gumps/status_gump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "gumps/bitmap_text.h"
#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

constexpr int kColumn1 = 86;
constexpr int kColumn2 = 173;
constexpr int kNameY = 43;
constexpr int kRowY[] = {62, 74, 86, 98, 110};
constexpr int kBarNameX = 16;
constexpr int kBarNameY = 14;
constexpr int kBarNameWidth = 138;
constexpr int kHitBarX = 30;
constexpr int kHitBarY = 32;

// The count rises once per window made and orders other mobiles' bars by age in OpenStatusGump.
uint64_t NextSequence() {
  static uint64_t next = 0;
  return ++next;
}

Bitmap ArtCopy(const GumpContext& context, int id, int minWidth, int minHeight) {
  const Bitmap* art = context.Art(id);
  // Missing art yields a blank bitmap of the given size.
  Bitmap b = art ? *art : Bitmap(minWidth, minHeight);
  return b;
}

std::string Number(unsigned value) { return std::to_string(value); }

std::string Pair(unsigned value, unsigned maximum) {
  return std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace

CStatusGump::CStatusGump(const GumpContext& context, uint32_t mobile, bool isPlayer, bool shortForm,
                         int pointerX, int pointerY, int screenWidth, int screenHeight)
    : CGump(0, 0, 0, 0, 0), context_(context), isPlayer_(isPlayer), sequence_(NextSequence()) {
  owner = mobile;
  status_.serial = mobile;
  // Redraw runs first so the frames and sizes exist before the window is placed.
  Redraw();
  currentFrame = shortForm ? 1 : 0;
  minimized = shortForm;
  const int w = shownWidth();
  const int h = shownHeight();
  // Centred on the pointer and kept on screen. With pointer x 630, width 272 and screen 640,
  // min(494, 367) gives 367; a window wider than the screen clamps to 0.
  x = std::max(0, std::min(pointerX - w / 2, screenWidth - 1 - w));
  y = std::max(0, std::min(pointerY - h / 2, screenHeight - 1 - h));
  restoreX = minimizedX = x;
  restoreY = minimizedY = y;
}

Bitmap CStatusGump::Sheet() const {
  Bitmap sheet = ArtCopy(context_, kSheetArt, 272, 140);
  // Rows of the sheet are kept to a multiple of 8 pixels.
  if (sheet.width % 8 != 0) {
    // A width of 270 is widened to 272.
    Bitmap wider((sheet.width + 7) / 8 * 8, sheet.height);
    BlitInto(wider, sheet, 0, 0);
    sheet = std::move(wider);
  }
  const Rect all{0, 0, sheet.width, sheet.height};
  const int baseline = FontLineMetrics(context_, kFont).baseline;
  // y0 is the top of a row; the font's baseline is added to it.
  auto line = [&](int x0, int y0, const std::string& text) {
    DrawLineInto(context_, sheet, all, kFont, x0, y0 + baseline, kTextHue, text);
  };
  const net::MobileStatus& s = status_;
  line(kColumn1, kNameY, s.name);
  line(kColumn1, kRowY[0], Number(s.strength));
  line(kColumn1, kRowY[1], Number(s.dexterity));
  line(kColumn1, kRowY[2], Number(s.intelligence));
  // 0 shows "M"; any other value shows "F".
  line(kColumn1, kRowY[3], s.sex == 0 ? "M" : "F");
  line(kColumn1, kRowY[4], Number(s.armour));
  line(kColumn2, kRowY[0], Pair(s.hits, s.maxHits));
  line(kColumn2, kRowY[1], Pair(s.stamina, s.maxStamina));
  line(kColumn2, kRowY[2], Pair(s.mana, s.maxMana));
  line(kColumn2, kRowY[3], Number(s.gold));
  line(kColumn2, kRowY[4], Number(s.weight));
  return sheet;
}

Bitmap CStatusGump::Bar() const {
  Bitmap bar = ArtCopy(context_, isPlayer_ ? kPlayerBarArt : kOtherBarArt, 170, 48);
  const int baseline = FontLineMetrics(context_, kFont).baseline;
  const Rect nameBox{kBarNameX, 0, kBarNameX + kBarNameWidth, bar.height};
  DrawLineInto(context_, bar, nameBox, kFont, kBarNameX, kBarNameY + baseline, kTextHue,
               status_.name);
  if (const Bitmap* empty = context_.Art(kHitBarEmptyArt))
    BlitInto(bar, *empty, kHitBarX, kHitBarY);
  if (const Bitmap* full = context_.Art(kHitBarArt); full && status_.maxHits > 0) {
    // Hits are capped at the maximum. For example, a 100-pixel gauge with 30 of 120 hits fills 25
    // columns. A maximum of 0 skips the fill.
    const int filled = full->width * std::min<int>(status_.hits, status_.maxHits) / status_.maxHits;
    Bitmap part(filled, full->height);
    for (int row = 0; row < full->height; ++row) {
      // Only the leftmost `filled` columns of the full gauge are copied.
      for (int col = 0; col < filled; ++col) part.Set(col, row, full->At(col, row));
    }
    BlitInto(bar, part, kHitBarX, kHitBarY);
  }
  return bar;
}

void CStatusGump::Redraw() {
  // Invalidating before and after repaints both the old and the new area, since the size may
  // change.
  Invalidate();
  Bitmap bar = Bar();
  // Another mobile's open frame is the bar itself, so its open and minimized pictures match.
  Bitmap full = isPlayer_ ? Sheet() : bar;
  width = full.width;
  height = full.height;
  minimizedWidth = bar.width;
  minimizedHeight = bar.height;
  frames.clear();
  frames.push_back(std::move(full));
  frames.push_back(std::move(bar));
  PictureChanged();
  Invalidate();
}

void CStatusGump::Apply(const net::MobileStatus& status) {
  status_ = status;
  Redraw();
}

void CStatusGump::Apply(const world::MobileAttributes& a) {
  // Only the flagged pairs are taken; the others keep their previous values. Values are narrowed
  // to 16 bits.
  if (a.pairs & world::kHitsPair) {
    status_.hits = uint16_t(a.hits);
    status_.maxHits = uint16_t(a.maxHits);
  }
  if (a.pairs & world::kManaPair) {
    status_.mana = uint16_t(a.mana);
    status_.maxMana = uint16_t(a.maxMana);
  }
  if (a.pairs & world::kStaminaPair) {
    status_.stamina = uint16_t(a.stamina);
    status_.maxStamina = uint16_t(a.maxStamina);
  }
  Redraw();
}

void CStatusGump::OnMinimizedChanged() {
  currentFrame = minimized ? 1 : 0;
  PictureChanged();
}

void CStatusGump::OnLeftDown(int px, int py) {
  downX_ = x;
  downY_ = y;
  BeginDrag(px, py);
}

void CStatusGump::OnLeftUp(int px, int py) {
  EndDrag();
  // A click, not a drag: the knob makes the sheet a bar, and a click on the player's
  // bar makes it the sheet again.
  if (x != downX_ || y != downY_ || !isPlayer_) return;
  if (minimized) {
    Restore();
  } else if (kMinimizeArea.Contains(px, py)) {
    Minimize();
  }
}

void CStatusGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

std::optional<DesktopRecord> CStatusGump::DesktopRecordFor(uint32_t playerSerial) const {
  if (!isPlayer_ || owner != playerSerial) return std::nullopt;
  // While minimized, the record keeps the restore position, so the sheet comes back where it was.
  const int rx = minimized ? restoreX : x;
  const int ry = minimized ? restoreY : y;
  return DesktopRecord{uint8_t(DesktopRecordType::Status), {rx, ry, minimized ? 1 : 0}};
}

CStatusGump* OpenStatusGump(GumpManager& manager, uint32_t mobile, bool isPlayer, bool shortForm) {
  for (const auto& gump : manager.gumps()) {
    // An existing window for the mobile is raised and restored rather than duplicated.
    if (gump->IsStatus() && gump->owner == mobile && !gump->closing()) {
      gump->BringToFront(true);
      gump->Restore();
      return static_cast<CStatusGump*>(gump.get());
    }
  }
  if (!isPlayer) {
    std::vector<CStatusGump*> bars;
    for (const auto& gump : manager.gumps()) {
      if (!gump->IsStatus() || gump->closing()) continue;
      auto* status = static_cast<CStatusGump*>(gump.get());
      if (!status->isPlayer()) bars.push_back(status);
    }
    std::sort(bars.begin(), bars.end(), [](const CStatusGump* a, const CStatusGump* b) {
      return a->sequence() < b->sequence();
    });
    // The oldest bars close until kMaxOtherBars - 1 remain, leaving room for the new one. With a
    // limit of 4 and 5 open bars, i = 0 and 1 close two bars, and three remain.
    for (size_t i = 0; i + CStatusGump::kMaxOtherBars <= bars.size(); ++i) bars[i]->Close();
  }
  return manager.Add(std::make_unique<CStatusGump>(manager.context(), mobile, isPlayer, shortForm,
                                                   manager.mouseX(), manager.mouseY(),
                                                   manager.screenWidth(), manager.screenHeight()));
}

}  // namespace kv::gumps
