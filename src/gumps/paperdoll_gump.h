#pragma once
// A mobile's paperdoll: the body and its equipment layer by layer, the name, and for
// the player the row of command buttons. A held wearable over it shows where it would
// go; let go there it is worn (or put into the container worn under the point). The
// player's own items are lifted from it as from a container; clicks look and use.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"

namespace kv::world {
class MobileObject;
class ItemObject;
}  // namespace kv::world

namespace kv::gumps {

// What the buttons ask for beyond the item hands.
class CGump;

class PaperdollCommands {
 public:
  virtual ~PaperdollCommands() = default;
  // The status button: the status window of the mobile and a status request (type 4).
  virtual void OpenStatus(uint32_t /*serial*/) {}
  virtual void RequestSkills() {}
  virtual void ToggleWarMode() {}
  virtual void OpenJournal() {}
  virtual void OpenOptions() {}
  virtual void RequestHelp() {}
  virtual void OpenChat() {}
  virtual void AskLogOut() {}
  // The profile picture: a double click asks for the mobile's profile, a single click
  // names the picture in a bark over the paperdoll.
  virtual void RequestProfile(uint32_t /*serial*/) {}
  // (x, y): the point of the paperdoll the bark stands over.
  virtual void ProfileBark(CGump& /*paperdoll*/, int /*x*/, int /*y*/) {}
  // A dead player double-clicked something worn.
  virtual void DeadCannot() {}
  virtual bool WarMode() const { return false; }
  virtual bool ChatAvailable() const { return false; }
};

class CPaperdollGump final : public CGump {
 public:
  static constexpr int kBackgroundArt = 2000;
  static constexpr int kDollX = 8;
  static constexpr int kDollY = 19;
  // The drawing order of the layers.
  static constexpr std::array<uint8_t, 25> kLayerOrder = {
      20, 5, 4, 3, 24, 13, 17, 8, 9, 14, 15, 19, 7, 23, 22, 12, 10, 11, 16, 18, 6, 1, 2, 21, 25};

  CPaperdollGump(const GumpContext& context, ItemHands& hands, PaperdollCommands& commands,
                 world::MobileObject& mobile, bool isPlayer, std::string name, int x, int y);

  std::string_view name() const override { return "paperdoll gump"; }
  std::string_view kind() const override { return "CPaperdollGump"; }
  std::string title() const override { return name_; }
  bool IsPaperdoll() const override { return true; }
  bool AcceptsDrop() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnMouseIdle() override;

  // The layer whose item is under a local point, or -1.
  int LayerAt(int x, int y, bool includeBackpack) const;
  // The highlighted layer (where a held item would go), or -1; redraws on a change.
  void SetHighlight(int layer);
  int highlight() const { return highlight_; }
  // A held item let go at a local point; false when refused.
  bool DropHere(int x, int y);
  // The layer a held item would go on here, or -1 (not wearable, or the layer is taken).
  int FreeLayerFor(const HeldItem& held) const;
  void SetName(std::string name);
  // The equipment changed.
  void Render();
  void ForgetMobile();
  world::MobileObject* mobile() const { return mobile_; }

 private:
  const Bitmap* LayerPicture(uint16_t graphic) const;
  world::ItemObject* ItemOn(int layer) const;
  void AddButtons();
  void Lift(int x, int y);
  bool OnProfilePicture(int x, int y) const;
  void DoubleClicked();

  GumpContext context_;
  ItemHands& hands_;
  PaperdollCommands& commands_;
  world::MobileObject* mobile_;
  bool isPlayer_;
  std::string name_;
  int highlight_ = -1;
  int pressedLayer_ = -1;
  bool pressedProfile_ = false;
  bool buttonHeld_ = false;
  ClickTiming clicks_;
  int pressX_ = 0, pressY_ = 0;
};

}  // namespace kv::gumps
