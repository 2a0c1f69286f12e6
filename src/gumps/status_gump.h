#pragma once
// A mobile's status: for the player the full sheet of numbers, whose minimized view is
// its bar; for other mobiles the bar with the name and hit points. Bars of other
// mobiles are kept to the eight newest.
#include <cstdint>
#include <optional>
#include <string>

#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "net/mobile_status.h"
#include "world/events/event_records.h"

namespace kv::gumps {

class GumpManager;

class CStatusGump : public CGump {
 public:
  static constexpr int kSheetArt = 0x802;
  static constexpr int kPlayerBarArt = 0x803;
  static constexpr int kOtherBarArt = 0x804;
  static constexpr int kHitBarEmptyArt = 0x805;
  static constexpr int kHitBarArt = 0x806;
  static constexpr int kFont = 1;
  static constexpr uint16_t kTextHue = 0x386;
  // The sheet's minimize knob.
  static constexpr Rect kMinimizeArea{240, 112, 264, 137};
  static constexpr int kMaxOtherBars = 8;

  // Centred on the pointer and kept inside the screen; `shortForm` starts it as a bar.
  CStatusGump(const GumpContext& context, uint32_t mobile, bool isPlayer, bool shortForm,
              int pointerX, int pointerY, int screenWidth, int screenHeight);

  std::string_view name() const override { return "status gump"; }
  std::string_view kind() const override { return "CStatusGump"; }
  std::string title() const override { return status_.name; }
  bool IsStatus() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnMinimizedChanged() override;
  std::optional<DesktopRecord> DesktopRecordFor(uint32_t playerSerial) const override;

  // The server's numbers; the pictures are drawn again.
  void Apply(const net::MobileStatus& status);
  void Apply(const world::MobileAttributes& attributes);

  bool isPlayer() const { return isPlayer_; }
  // Bars made later have larger numbers.
  uint64_t sequence() const { return sequence_; }
  const net::MobileStatus& status() const { return status_; }

 private:
  void Redraw();
  Bitmap Sheet() const;
  Bitmap Bar() const;

  GumpContext context_;
  bool isPlayer_;
  uint64_t sequence_;
  net::MobileStatus status_;
  int downX_ = 0, downY_ = 0;
};

// Opens the status gump of a mobile (a bar for any but the player); an open one is
// raised and restored instead. A ninth bar of other mobiles closes the oldest.
CStatusGump* OpenStatusGump(GumpManager& manager, uint32_t mobile, bool isPlayer, bool shortForm);

}  // namespace kv::gumps
