/*
 * Shows a shop's bill: the chosen entries with their prices, the total, and a signature revealed
 * step by step. The picture is repainted from the art only after a change marks it stale, and the
 * newest rows stay in view. Dragging a row onto the shop window, or double clicking it, removes
 * one of that entry. Finishing the signature sends the list through the shop, and destroying the
 * bill closes the shop.
 */
#include "gumps/bill_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gumps/bitmap_text.h"
#include "gumps/frame_start.h"
#include "gumps/gump_manager.h"
#include "gumps/shop_gump.h"

namespace kv::gumps {
namespace {

constexpr int kTextFont = 1;
constexpr uint16_t kTextHue = 0x386;
constexpr int kPriceRight = 228;
constexpr int kTotalX = 70;
constexpr int kTotalBaseline = 188;
constexpr int kSignatureBaseline = 220;

std::string Format(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

CBillGump::CBillGump(const GumpContext& context, CShopGump& shop, int x0, int y0)
    : context_(context), shop_(&shop) {
  x = x0;
  y = y0;
  owner = shop.owner;
  pictureArtId = kArt;
  const Bitmap* picture = context_.Art(kArt);
  // Without the art, the size falls back to the rows and signature areas plus a 20-pixel margin.
  width = picture ? picture->width : kRowsArea.right + 20;
  height = picture ? picture->height : kSignatureArea.bottom + 20;
  frames.push_back(context_.NewPicture(width, height));
  Layout();
  Paint();
}

CBillGump::~CBillGump() {
  context_.LeavePictures(frames);
  if (shop_) {
    // The shop is told its bill is gone before it is closed.
    shop_->BillGone();
    shop_->Close();
  }
}

std::string CBillGump::title() const { return "total " + std::to_string(Total()); }

std::string CBillGump::Signature() const {
  const config::Settings* settings = context_.settings;
  if (!settings || settings->playerName.empty()) return "NoName";
  return settings->playerName;
}

int CBillGump::SignatureWidth() const {
  return std::min(kSignatureMaxWidth, TextWidth(context_, kSignatureFont, Signature()));
}

uint64_t CBillGump::Total() const {
  if (!shop_) return 0;
  uint64_t total = 0;
  for (const ShopEntry& e : shop_->list().entries())
    total += uint64_t(e.amount) * shop_->PriceOf(e);
  return total;
}

void CBillGump::StartSigning() {
  signing_ = true;
  revealed_ = 0;
  Changed();
}

void CBillGump::StopSigning() {
  signing_ = false;
  revealed_ = 0;
  Changed();
}

void CBillGump::Update() {
  if (!signing_) return;
  // Each call reveals kSignStep more pixels. At full width the reveal stops, and the list is sent
  // once, after the final repaint is queued.
  revealed_ += kSignStep;
  const bool done = revealed_ >= SignatureWidth();
  if (done) {
    revealed_ = SignatureWidth();
    signing_ = false;
  }
  Changed();
  if (done && shop_) shop_->SendList();
}

int CBillGump::EntryAt(int px, int py) const {
  if (!shop_ || !kRowsArea.Contains(px, py)) return -1;
  // The row index counts from the first visible row, so a press in the second row with
  // firstVisible_ 3 gives entry 4.
  const int entry = firstVisible_ + (py - kRowsArea.top) / kRowHeight;
  return entry < int(shop_->list().entries().size()) ? entry : -1;
}

void CBillGump::Changed() {
  Layout();
  pictureStale_ = true;
  Invalidate();
}

void CBillGump::UpdatePicture() {
  if (pictureStale_) Paint();
}

void CBillGump::Layout() {
  if (!shop_) return;
  const int rows = kRowsArea.height() / kRowHeight;
  // The newest rows stay in view.
  firstVisible_ = std::max(0, int(shop_->list().entries().size()) - rows);
}

void CBillGump::Paint() {
  Bitmap& frame = frames[0];
  StartFromArt(frame, context_.Art(kArt));
  if (shop_) {
    const auto& entries = shop_->list().entries();
    const int rows = kRowsArea.height() / kRowHeight;
    for (int i = 0; i < rows && firstVisible_ + i < int(entries.size()); ++i) {
      const ShopEntry& e = entries[size_t(firstVisible_ + i)];
      const int baseline = kRowsArea.top + (i + 1) * kRowHeight - 2;
      const std::string item = std::to_string(e.amount) + " " + shop_->NameOf(e);
      const std::string price = Format("at %lld g.p.", (long long)shop_->PriceOf(e));
      // Prices end at x 228, and the item name is clipped 4 pixels short of the price's left edge.
      const int priceLeft = kPriceRight - TextWidth(context_, kTextFont, price);
      DrawLineInto(context_, frame, {kRowsArea.left, 0, priceLeft - 4, height}, kTextFont,
                   kRowsArea.left, baseline, kTextHue, item);
      DrawLineInto(context_, frame, kRowsArea, kTextFont, priceLeft, baseline, kTextHue, price);
    }
  }
  DrawLineInto(context_, frame, {0, 0, width, height}, kTextFont, kTotalX, kTotalBaseline, kTextHue,
               Format("%lld", (long long)Total()));
  if (revealed_ > 0) {
    // The clip grows with revealed_, so only the left part of the signature shows.
    const Rect clip{kSignatureArea.left, 0, kSignatureArea.left + 4 + revealed_, height};
    DrawLineInto(context_, frame, clip, kSignatureFont, kSignatureArea.left + 4, kSignatureBaseline,
                 kSignatureHue, Signature());
  }
  pictureStale_ = false;
  PictureChanged();
}

void CBillGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  buttonHeld_ = true;
  clicks_.Press(context_.clock ? context_.clock->TickCount() : 0);
  pressX_ = px;
  pressY_ = py;
  pressedEntry_ = EntryAt(px, py);
  // A press on a row or on the signature keeps the window still; any other press drags it.
  if (pressedEntry_ < 0 && !kSignatureArea.Contains(px, py)) BeginDrag(px, py);
}

void CBillGump::OnCapturedMove(int px, int py) {
  if (dragging) {
    DragTo(px, py);
    return;
  }
  if (!buttonHeld_ || pressedEntry_ < 0 || rowDragging_) return;
  if (std::abs(px - pressX_) < kLiftDistance && std::abs(py - pressY_) < kLiftDistance) return;
  rowDragging_ = true;
  // Once a row is lifted, the click timing is reset so the release is not read as a click.
  clicks_.state = ClickTiming::kIdle;
}

void CBillGump::TakeOne(int entry) {
  if (!shop_ || entry < 0 || entry >= int(shop_->list().entries().size())) return;
  // The entry is copied, so its values stay valid whatever AddToList does to the list.
  const ShopEntry e = shop_->list().entries()[size_t(entry)];
  if (shop_->sellMode()) {
    shop_->AddToList(e.index, -1);
  } else {
    shop_->AddToList(e.layer, e.serial, -1);
  }
}

void CBillGump::OnLeftUp(int px, int py) {
  buttonHeld_ = false;
  if (dragging) EndDrag();
  if (rowDragging_) {
    rowDragging_ = false;
    const CGump* under =
        manager() ? manager()->FindGumpAt(LocalToScreenX(px), LocalToScreenY(py), this, false)
                  : nullptr;
    while (under && under->parent()) under = under->parent();
    if (under && under == shop_) TakeOne(pressedEntry_);
  } else if (clicks_.TakeDouble()) {
    TakeOne(pressedEntry_);
  } else if (pressedEntry_ < 0 && kSignatureArea.Contains(px, py) &&
             kSignatureArea.Contains(pressX_, pressY_) && !signing_) {
    StartSigning();
  }
  ReleaseCapture();
}

void CBillGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

}  // namespace kv::gumps
