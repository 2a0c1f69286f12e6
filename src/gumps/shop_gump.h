#pragma once
// A vendor's goods with their prices, in a scrolling list: in buy mode the items of the
// vendor's two sale containers (layers 26 and 27), in sell mode the server's sell list.
// A double click on a row (or dragging it onto the bill) puts one more on the bill, the
// shopping list shown beside it; the two windows close together.
#include <cstdint>
#include <string>
#include <vector>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"
#include "gumps/shop_list.h"
#include "gumps/shop_requests.h"
#include "world/events/event_records.h"

namespace kv::world {
class MobileObject;
class ItemObject;
}  // namespace kv::world

namespace kv::gumps {

class CBillGump;
class CThumbGump;

// One row of the shop: a vendor item (buying) or a sell-list entry (selling).
struct ShopRow {
  uint8_t layer = 0;
  uint32_t serial = 0;
  uint16_t index = 0;
  int artIndex = 0;
  uint16_t hue = 0;
  int stock = 0;
  uint32_t price = 0;
  std::string name;
};

class CShopGump final : public CGump {
 public:
  static constexpr int kArt = 0x870;
  static constexpr int kDefaultX = 150;
  static constexpr int kDefaultY = 5;
  // Where the bill sits, from the shop's corner.
  static constexpr int kBillX = 170;
  static constexpr int kBillY = 214;
  static constexpr Rect kListArea{30, 58, 228, 236};
  static constexpr Rect kScrollUpArea{232, 48, 251, 61};
  static constexpr Rect kScrollDownArea{234, 192, 252, 206};

  // Buying from the vendor's sale containers.
  CShopGump(const GumpContext& context, ItemHands& hands, ShopRequests& requests,
            world::MobileObject& vendor, int x = kDefaultX, int y = kDefaultY);
  // Selling the entries of the server's sell list.
  CShopGump(const GumpContext& context, ItemHands& hands, ShopRequests& requests, uint32_t vendor,
            std::vector<world::SellEntry> entries, int x = kDefaultX, int y = kDefaultY);
  ~CShopGump() override;

  std::string_view name() const override { return "shop gump"; }
  std::string_view kind() const override { return "CShopGump"; }
  std::string title() const override { return sellMode_ ? "sell" : "buy"; }
  bool IsShop() const override { return true; }
  bool AcceptsDrop() const override { return true; }
  bool IsTransparent() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnMouseIdle() override;
  void OnScroll(int position, int range) override;
  void OnScrollEnd(int position, int range, CGump&) override { OnScroll(position, range); }
  void Update() override;
  void UpdatePicture() override;

  // The bill shown beside the shop; each closes the other.
  void SetBill(CBillGump* bill);
  CBillGump* bill() const { return bill_; }
  void BillGone() { bill_ = nullptr; }

  // Changes the amount of a row on the shopping list: buying by the item, selling by
  // the sell-list entry.
  void AddToList(uint8_t layer, uint32_t serial, int delta);
  void AddToList(uint16_t index, int delta);
  // The entry of `serial` against the vendor's stock: gone from it, it leaves the list;
  // with less left than asked for, it is lowered. Each says so in the journal.
  void CheckStock(uint32_t serial);
  // The vendor's stock changed; checked on the next tick, after the message that
  // changed it has been handled whole.
  void StockChanged() { stockDirty_ = true; }
  // Starts the signature on the bill; once signed the list is sent.
  void Sign();
  // Sends the buy or sell request with the list.
  void SendList();
  // Empties the list and stops signing.
  void Reset();
  // The vendor is going away: the window no longer reads it.
  void ForgetVendor() { vendor_ = nullptr; }

  bool sellMode() const { return sellMode_; }
  uint32_t vendorSerial() const { return owner; }
  const ShopList& list() const { return list_; }
  // The rows the shop lists now, in order: layer 26's items, then layer 27's.
  std::vector<ShopRow> Rows() const;
  int firstVisible() const { return firstVisible_; }
  // The price of an entry of the list and the name it is shown with.
  uint32_t PriceOf(const ShopEntry& entry) const;
  std::string NameOf(const ShopEntry& entry) const;
  // The row whose picture or text lies under a local point; -1 when none.
  int RowAt(int x, int y) const;

 private:
  // A row as laid out in the list: its place in Rows() and its band, in list pixels.
  struct RowBox {
    int row;
    int top, bottom;
    ShopRow shown;
  };
  void Build();
  // The list (and the bill's) changed: the rows are laid out again at once, so presses
  // find them, and painted before the next draw (a burst of clicks paints once).
  void Changed();
  void Layout();
  void Paint();
  void AppendRows(std::vector<ShopRow>& rows, uint8_t layer) const;
  const world::ItemObject* FindStock(uint32_t serial, uint8_t* layer) const;
  void ChangeRow(const ShopRow& row, int delta);
  void ScrollBy(int rows);
  void FollowWithBill();
  void DropDraggedRow(int x, int y);

  GumpContext context_;
  ItemHands& hands_;
  ShopRequests& requests_;
  world::MobileObject* vendor_ = nullptr;
  bool sellMode_;
  std::vector<world::SellEntry> sellEntries_;
  ShopList list_;
  CBillGump* bill_ = nullptr;
  CThumbGump* thumb_ = nullptr;
  int firstVisible_ = 0;
  // The row under the last press (its serial); 0 when none.
  uint32_t selected_ = 0;
  std::vector<RowBox> boxes_;
  bool pictureStale_ = false;
  bool buttonHeld_ = false;
  bool itemDragging_ = false;
  bool stockDirty_ = false;
  ClickTiming clicks_;
  int pressX_ = 0, pressY_ = 0;
};

}  // namespace kv::gumps
