#pragma once
// The bill beside a shop window: the shopping list with each row's price, the total,
// and the line the player signs. A click on the line signs it (the player's name is
// written a little more each tick) and, once signed, the list goes to the vendor. A
// double click on a row (or dragging it onto the shop) takes one off.
#include <cstdint>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CShopGump;
struct ShopEntry;

class CBillGump final : public CGump {
 public:
  static constexpr int kArt = 0x871;
  static constexpr int kSignatureFont = 5;
  static constexpr uint16_t kSignatureHue = 0x386;
  static constexpr int kSignatureMaxWidth = 124;
  // Revealed each tick while signing.
  static constexpr int kSignStep = 6;
  static constexpr Rect kRowsArea{20, 38, 230, 164};
  static constexpr int kRowHeight = 18;
  static constexpr Rect kSignatureArea{20, 198, 160, 228};

  CBillGump(const GumpContext& context, CShopGump& shop, int x, int y);
  ~CBillGump() override;

  std::string_view name() const override { return "bill gump"; }
  std::string_view kind() const override { return "CBillGump"; }
  std::string title() const override;
  bool IsBill() const { return true; }
  bool AcceptsDrop() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void Update() override;
  void UpdatePicture() override;

  void ShopGone() { shop_ = nullptr; }
  void StartSigning();
  void StopSigning();
  bool signing() const { return signing_; }
  int revealed() const { return revealed_; }
  // The name signed with: the configured player name, "NoName" when empty.
  std::string Signature() const;
  int SignatureWidth() const;
  // The sum of amount times price over the list.
  uint64_t Total() const;
  // The list entry of the row under a local point; -1 when none.
  int EntryAt(int x, int y) const;
  // The list, the total or the signature changed: the rows shown are chosen at once, so
  // presses find them, and painted before the next draw.
  void Changed();

 private:
  void Layout();
  void Paint();
  void TakeOne(int entry);

  GumpContext context_;
  CShopGump* shop_;
  int firstVisible_ = 0;
  bool signing_ = false;
  int revealed_ = 0;
  bool pictureStale_ = false;
  bool buttonHeld_ = false;
  bool rowDragging_ = false;
  int pressedEntry_ = -1;
  ClickTiming clicks_;
  int pressX_ = 0, pressY_ = 0;
};

}  // namespace kv::gumps
