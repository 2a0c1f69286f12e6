#pragma once
// The item under the cursor after a lift: its picture follows the pointer, shows the
// paperdoll layer it would go on, and decides where it lands when the button is let go
// (a container window, a paperdoll, or the world view). A refused drop keeps it held.
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"

namespace kv::gumps {

class CDragGump final : public CGump {
 public:
  // Centred on the pointer at (x, y), screen pixels.
  CDragGump(const GumpContext& context, ItemHands& hands, const HeldItem& held, int x, int y);

  std::string_view name() const override { return "drag gump"; }
  std::string_view kind() const override { return "CDragGump"; }
  bool IsDrag() const override { return true; }
  bool ClosesWithAll() const override { return false; }
  void OnAttached() override;
  void OnLeftUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;

  // The art index of the held item's picture.
  static int PictureArt(const HeldItem& held);

 private:
  bool Drop(int screenX, int screenY);
  void Highlight(int screenX, int screenY);

  GumpContext context_;
  ItemHands& hands_;
  HeldItem held_;
};

}  // namespace kv::gumps
