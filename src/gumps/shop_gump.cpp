/*
 * Runs a vendor's shop window in buy or sell mode. Buy rows are read afresh from the vendor's two
 * sale containers each time Rows is called; sell rows come from entries handed in. Quantities go
 * into list_ through AddToList. Each change passes through Changed, which lays out the visible
 * rows, marks the picture stale for the next UpdatePicture and tells the attached bill. Update
 * rechecks listed stock when stockDirty_ is set.
 */
#include "gumps/shop_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gumps/bill_gump.h"
#include "gumps/bitmap_text.h"
#include "gumps/frame_start.h"
#include "gumps/gump_manager.h"
#include "gumps/item_blit.h"
#include "gumps/thumb_gump.h"
#include "world/item_objects.h"
#include "world/mobile_object.h"

namespace kv::gumps {
namespace {

constexpr int kThumbArt = 5523;
constexpr int kThumbX = 236;
constexpr int kThumbY = 66;
constexpr int kThumbEnd = 188;
constexpr int kStaticArtBase = 0x4000;
constexpr int kTextFont = 1;
constexpr uint16_t kTextHue = 0x386;
constexpr uint16_t kSelectedHue = 0x35 + 1;
constexpr int kRowGap = 4;
constexpr int kPictureWidth = 48;
constexpr size_t kMaxSellEntries = 1000;

using Contents = decltype(world::ContainerObject::contents);

// Only an item that can contain others counts as a sale box. No vendor or no item at the layer
// gives null.
const world::ContainerObject* SaleContainer(const world::MobileObject* vendor, uint8_t layer) {
  if (!vendor) return nullptr;
  const world::ItemObject* item = vendor->layers[layer];
  return item && item->CanContain() ? static_cast<const world::ContainerObject*>(item) : nullptr;
}

std::string RowText(const ShopRow& row) {
  char price[24];
  // With name Bread and price 5, the row reads "Bread at 5gp".
  std::snprintf(price, sizeof price, " at %ugp", unsigned(row.price));
  return row.name + price;
}

}  // namespace

CShopGump::CShopGump(const GumpContext& context, ItemHands& hands, ShopRequests& requests,
                     world::MobileObject& vendor, int x0, int y0)
    : context_(context), hands_(hands), requests_(requests), vendor_(&vendor), sellMode_(false) {
  x = x0;
  y = y0;
  owner = vendor.serial;
  Build();
}

CShopGump::CShopGump(const GumpContext& context, ItemHands& hands, ShopRequests& requests,
                     uint32_t vendor, std::vector<world::SellEntry> entries, int x0, int y0)
    : context_(context),
      hands_(hands),
      requests_(requests),
      sellMode_(true),
      sellEntries_(std::move(entries)) {
  // Entries past the first 1000 are dropped and can never be listed.
  if (sellEntries_.size() > kMaxSellEntries) sellEntries_.resize(kMaxSellEntries);
  x = x0;
  y = y0;
  owner = vendor;
  Build();
}

CShopGump::~CShopGump() {
  // The bill is told the shop is gone before it is closed.
  context_.LeavePictures(frames);
  if (bill_) {
    bill_->ShopGone();
    bill_->Close();
  }
}

void CShopGump::Build() {
  pictureArtId = kArt;
  const Bitmap* picture = context_.Art(kArt);
  // Without the art, the size falls back to the list area plus a 30-pixel margin.
  width = picture ? picture->width : kListArea.right + 30;
  height = picture ? picture->height : kListArea.bottom + 30;
  frames.push_back(context_.NewPicture(width, height));
  thumb_ = Add(std::make_unique<CThumbGump>(context_, kThumbX, kThumbY, kThumbArt, kThumbEnd,
                                            /*vertical=*/true));
  // Layout fills boxes_, which Paint draws from, so it must come first.
  Layout();
  Paint();
}

void CShopGump::SetBill(CBillGump* bill) {
  bill_ = bill;
  FollowWithBill();
}

void CShopGump::AppendRows(std::vector<ShopRow>& rows, uint8_t layer) const {
  const world::ContainerObject* box = SaleContainer(vendor_, layer);
  if (!box) return;
  for (world::GameObject* o = box->contents.head(); o; o = Contents::Next(o)) {
    const auto& item = static_cast<const world::ItemObject&>(*o);
    // Price and name come from the requests by serial, not from the item.
    const world::ShopPrice price = requests_.PriceOf(item.serial);
    rows.push_back({layer, item.serial, 0, int(item.GetArtId()), item.hue, item.amount, price.price,
                    price.name});
  }
}

std::vector<ShopRow> CShopGump::Rows() const {
  std::vector<ShopRow> rows;
  if (sellMode_) {
    for (size_t i = 0; i < sellEntries_.size(); ++i) {
      const world::SellEntry& e = sellEntries_[i];
      // Sell rows carry their position as index, which AddToList uses to find the entry. Their
      // graphic is shifted into the static art range.
      rows.push_back(
          {0, e.serial, uint16_t(i), kStaticArtBase + e.graphic, e.hue, e.amount, e.price, e.name});
    }
    return rows;
  }
  AppendRows(rows, ShopList::kStockLayer);
  AppendRows(rows, ShopList::kUniqueLayer);
  return rows;
}

// The stock layer is searched first, then the unique layer. *layer is written only when the item
// is found.
const world::ItemObject* CShopGump::FindStock(uint32_t serial, uint8_t* layer) const {
  for (uint8_t l : {ShopList::kStockLayer, ShopList::kUniqueLayer}) {
    const world::ContainerObject* box = SaleContainer(vendor_, l);
    if (!box) continue;
    for (world::GameObject* o = box->contents.head(); o; o = Contents::Next(o)) {
      const auto& item = static_cast<const world::ItemObject&>(*o);
      if (item.serial != serial) continue;
      *layer = l;
      return &item;
    }
  }
  return nullptr;
}

void CShopGump::AddToList(uint8_t layer, uint32_t serial, int delta) {
  if (sellMode_) return;
  uint8_t found = 0;
  const world::ItemObject* item = FindStock(serial, &found);
  // The item must still be in the layer the caller named, or nothing changes. The cap comes from
  // ShopList::Limit given that layer and the item's amount.
  if (!item || found != layer) return;
  list_.Change({layer, serial, 0, 0}, delta, ShopList::Limit(layer, item->amount));
  Changed();
}

void CShopGump::AddToList(uint16_t index, int delta) {
  if (!sellMode_ || index >= sellEntries_.size()) return;
  const world::SellEntry& e = sellEntries_[index];
  list_.Change({0, e.serial, index, 0}, delta, ShopList::Limit(0, e.amount));
  Changed();
}

void CShopGump::ChangeRow(const ShopRow& row, int delta) {
  if (sellMode_) {
    AddToList(row.index, delta);
  } else {
    AddToList(row.layer, row.serial, delta);
  }
}

void CShopGump::CheckStock(uint32_t serial) {
  const ShopEntry* entry = list_.Find(serial);
  // Sell mode and serials not on the list need no check and cause no redraw.
  if (sellMode_ || !entry) return;
  uint8_t layer = 0;
  const world::ItemObject* item = FindStock(serial, &layer);
  // Stock gone from both boxes removes the entry. A stock-layer item still there caps the listed
  // amount at its stack, but at least 1, with a message only when LowerTo reports a change.
  // Unique-layer items keep their amount.
  if (!item) {
    list_.Remove(serial);
    if (context_.requests) context_.requests->SystemMessage("Item removed from shopping list.");
  } else if (layer == ShopList::kStockLayer &&
             list_.LowerTo(serial, std::max<int>(1, item->amount))) {
    char line[160];
    std::snprintf(line, sizeof line, "%s dropped to quantity (%d).",
                  requests_.PriceOf(serial).name.c_str(), int(list_.Find(serial)->amount));
    if (context_.requests) context_.requests->SystemMessage(line);
  }
  Changed();
}

void CShopGump::Update() {
  if (!stockDirty_) return;
  stockDirty_ = false;
  std::vector<uint32_t> serials;
  // Serials are copied first because CheckStock can remove entries from the list being walked.
  for (const ShopEntry& e : list_.entries()) serials.push_back(e.serial);
  for (uint32_t serial : serials) CheckStock(serial);
  Changed();
}

uint32_t CShopGump::PriceOf(const ShopEntry& entry) const {
  if (!sellMode_) return requests_.PriceOf(entry.serial).price;
  // A stale index gives price 0 rather than reading past the entries.
  return entry.index < sellEntries_.size() ? sellEntries_[entry.index].price : 0;
}

std::string CShopGump::NameOf(const ShopEntry& entry) const {
  if (!sellMode_) return requests_.PriceOf(entry.serial).name;
  return entry.index < sellEntries_.size() ? sellEntries_[entry.index].name : std::string();
}

void CShopGump::Sign() {
  if (bill_) bill_->StartSigning();
}

void CShopGump::SendList() {
  if (sellMode_) {
    requests_.SendSell(owner, list_.entries());
  } else {
    requests_.SendBuy(owner, list_.entries());
  }
}

void CShopGump::Reset() {
  list_.Clear();
  if (bill_) bill_->StopSigning();
  Changed();
}

void CShopGump::OnScroll(int position, int range) {
  const int count = int(Rows().size());
  if (count == 0 || range <= 0) {
    firstVisible_ = 0;
  } else {
    // Maps the thumb to a row: 10 rows, range 100 and position 55 give 550 / 100 = 5. Position 100
    // would give 10, clamped to 9.
    firstVisible_ = std::clamp(position * count / range, 0, count - 1);
  }
  Changed();
}

void CShopGump::ScrollBy(int rows) {
  const int count = int(Rows().size());
  firstVisible_ = std::clamp(firstVisible_ + rows, 0, std::max(0, count - 1));
  // Moves the thumb to match, the inverse of OnScroll. Row 3 of 10 with range 90 gives 30, and
  // OnScroll(30, 90) returns to row 3.
  if (thumb_ && count > 1) thumb_->SetPosition(firstVisible_ * thumb_->range() / (count - 1));
  Changed();
}

int CShopGump::RowAt(int px, int py) const {
  if (!kListArea.Contains(px, py)) return -1;
  for (const RowBox& box : boxes_) {
    // Box edges are relative to the list's top. The row returned indexes Rows(), not boxes_.
    if (py >= kListArea.top + box.top && py < kListArea.top + box.bottom) return box.row;
  }
  return -1;
}

void CShopGump::Changed() {
  // Painting waits for UpdatePicture; only the layout and the bill are brought up to date at once.
  Layout();
  pictureStale_ = true;
  Invalidate();
  if (bill_) bill_->Changed();
}

void CShopGump::UpdatePicture() {
  if (pictureStale_) Paint();
}

void CShopGump::Layout() {
  const std::vector<ShopRow> rows = Rows();
  // Keeps the first visible row valid after rows have disappeared.
  firstVisible_ = std::clamp(firstVisible_, 0, std::max(0, int(rows.size()) - 1));
  boxes_.clear();
  const int listWidth = kListArea.width();
  const int lineHeight = std::max(1, FontLineMetrics(context_, kTextFont).height);
  const int textLeft = kPictureWidth + kRowGap;
  int top = 0;
  // Rows are laid until the list's height is reached, so the last box may run past it; Paint clips
  // it.
  for (int i = firstVisible_; i < int(rows.size()) && top < kListArea.height(); ++i) {
    const ShopRow& row = rows[size_t(i)];
    const Bitmap* picture = context_.ItemPicture(row.artIndex);
    const int pictureHeight = picture ? picture->height : 0;
    const int textHeight = WrappedHeight(context_, listWidth - textLeft, kTextFont, RowText(row));
    // A row is as tall as the largest of its picture, its wrapped text and one line, plus the gap.
    const int rowHeight = std::max({pictureHeight, textHeight, lineHeight}) + kRowGap;
    boxes_.push_back({i, top, top + rowHeight, row});
    top += rowHeight;
  }
}

void CShopGump::Paint() {
  Bitmap& frame = frames[0];
  StartFromArt(frame, context_.Art(kArt));
  // The rows go straight onto the art, inside the list's area; a row's text is written
  // first (into a picture of its own, made only once some row has text) and laid over the
  // row last, within the row.
  const int textLeft = kPictureWidth + kRowGap;
  Bitmap text;
  for (const RowBox& box : boxes_) {
    const ShopRow& row = box.shown;
    const Rect band{kListArea.left, kListArea.top + box.top, kListArea.right,
                    kListArea.top + box.bottom};
    bool written = false;
    if (CanWriteText(context_)) {
      // The text picture is made once, at the list area's size, and cleared for each row.
      if (text.empty()) text = Bitmap(kListArea.width(), kListArea.height());
      text.Clear();
      written = DrawWrappedInto(context_, text,
                                {textLeft, box.top, kListArea.width(), kListArea.height()},
                                kTextFont, kTextHue, RowText(row)) > 0;
    }
    if (const Bitmap* picture = context_.ItemPicture(row.artIndex)) {
      BlitStyle style;
      style.hue = row.serial == selected_ ? kSelectedHue : row.hue;
      // The picture is centred in its 48-pixel column: a picture 30 wide gives left 9, and a wider
      // one starts at 0.
      const int left = std::max(0, (kPictureWidth - picture->width) / 2);
      const int rowHeight = box.bottom - box.top;
      BlitPicture(frame, *picture, kListArea.left + left,
                  band.top + (rowHeight - kRowGap - picture->height) / 2, kListArea, context_.hues,
                  style);
    }
    if (written) {
      // Text that wrapped below its row is cut at the row's band and kept right of the picture
      // column.
      BlitInto(
          frame, text, kListArea.left, kListArea.top,
          Rect{kListArea.left + textLeft, band.top, band.right, band.bottom}.Intersect(kListArea));
    }
  }
  pictureStale_ = false;
  PictureChanged();
}

void CShopGump::FollowWithBill() {
  if (bill_) bill_->MoveTo(x + kBillX, y + kBillY);
}

void CShopGump::OnLeftDown(int px, int py) {
  BringToFront(false);
  // The bill lies over the shop's corner: it stays on top.
  if (bill_) bill_->BringToFront(true);
  // The scroll arrows act before anything else and neither select a row nor start a drag.
  if (kScrollUpArea.Contains(px, py)) {
    ScrollBy(-1);
    return;
  }
  if (kScrollDownArea.Contains(px, py)) {
    ScrollBy(1);
    return;
  }
  buttonHeld_ = true;
  clicks_.Press(context_.clock ? context_.clock->TickCount() : 0);
  pressX_ = px;
  pressY_ = py;
  const int row = RowAt(px, py);
  // The rows drawn last may be more than there are now (stock is checked a tick late).
  const std::vector<ShopRow> rows = Rows();
  // Serial 0 stands for no row selected.
  const uint32_t pressed = row < 0 || size_t(row) >= rows.size() ? 0 : rows[size_t(row)].serial;
  if (pressed != selected_) {
    selected_ = pressed;
    Changed();
  }
  // A press on no row drags the gump itself.
  if (selected_ == 0) BeginDrag(px, py);
}

void CShopGump::OnCapturedMove(int px, int py) {
  if (dragging) {
    DragTo(px, py);
    // The bill is moved after each drag step so it stays over the shop's corner.
    FollowWithBill();
    return;
  }
  if (!buttonHeld_ || selected_ == 0 || itemDragging_) return;
  // A row lifts only once the cursor moves kLiftDistance along either axis. The click timing is
  // then reset so the release does not count as a click.
  if (std::abs(px - pressX_) < kLiftDistance && std::abs(py - pressY_) < kLiftDistance) return;
  itemDragging_ = true;
  clicks_.state = ClickTiming::kIdle;
}

void CShopGump::DropDraggedRow(int px, int py) {
  if (!manager() || !bill_) return;
  // The gump under the cursor, this one excluded, must be the bill; a drop anywhere else adds
  // nothing.
  const CGump* under = manager()->FindGumpAt(LocalToScreenX(px), LocalToScreenY(py), this, false);
  if (under != bill_) return;
  for (const ShopRow& row : Rows()) {
    if (row.serial == selected_) ChangeRow(row, 1);
  }
}

void CShopGump::OnLeftUp(int px, int py) {
  buttonHeld_ = false;
  if (dragging) EndDrag();
  if (itemDragging_) {
    itemDragging_ = false;
    DropDraggedRow(px, py);
  } else if (clicks_.TakeDouble() && !hands_.Targeting()) {
    // A double click adds one of the selected row, but not while the hands are targeting.
    for (const ShopRow& row : Rows()) {
      if (row.serial == selected_) ChangeRow(row, 1);
    }
  }
  ReleaseCapture();
}

void CShopGump::OnMouseIdle() {
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  // Acts only on a single click whose double-click time ran out, with the button up, the hands
  // targeting and the shop in buy mode. The selected stock item then becomes the target.
  if (!clicks_.TakeExpired(now) || buttonHeld_ || !hands_.Targeting() || sellMode_) return;
  uint8_t layer = 0;
  if (const world::ItemObject* item = FindStock(selected_, &layer)) hands_.Target(*item);
}

void CShopGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

}  // namespace kv::gumps
