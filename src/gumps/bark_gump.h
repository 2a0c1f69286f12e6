#pragma once
// A bark: a short-lived picture of text over the object that spoke or was clicked, or a
// system line at the bottom of the game area. Barks of one object stack upward, newest
// lowest, follow their object and vanish after a time that grows with their height.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/gump.h"
#include "gumps/gump_canvas.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

// The owner of system barks.
inline constexpr uint32_t kSystemBarkOwner = 0xFFFFFFFF;
inline constexpr uint16_t kBarkHoverHue = 0x35;
// Two presses on a bark within this time are a double click.
inline constexpr uint32_t kBarkDoubleClickMs = 500;

// What a bark shows and whom it belongs to.
struct BarkSpec {
  uint32_t owner = kSystemBarkOwner;
  bool overMobile = false;  // a mobile or a corpse: hit by clicks, hover hue
  std::string text;         // Latin-1, as the ASCII fonts draw it
  uint16_t hue = 0;
  uint16_t font = 3;
  // A window the bark hangs on (an item in a container over the container's window):
  // it stands over (attachX, attachY) of that window, moving and closing with it.
  CGump* attachedTo = nullptr;
  int attachX = 0;
  int attachY = 0;
  // A look placed at the pointer: its stack stands this far from the point over the
  // object, and keeps that distance as the object moves.
  bool shifted = false;
  int shiftX = 0;
  int shiftY = 0;
};

// Milliseconds a bark of that height lives: with scaling max(1, height / 15) times the
// modifier times 40, else the modifier times 40; the modifier is at least 1.
uint32_t BarkLifetime(int textHeight, bool scaleBarkTimes, int barkTimeModifier);

class CBarkGump : public CGump {
 public:
  static constexpr int kSystemWidth = 320;
  static constexpr int kObjectWidth = 200;

  // Wraps the text at the width of its kind; `sequence` orders the barks of one owner.
  CBarkGump(const GumpContext& context, const BarkSpec& spec, uint32_t startTime,
            uint32_t sequence);

  std::string_view name() const override { return "bark gump"; }
  std::string_view kind() const override { return "CBarkGump"; }
  std::string title() const override { return spec_.text; }
  bool IsBark() const override { return true; }
  bool BarkOverMobile() const override { return spec_.overMobile; }
  bool IsInGameArea() const override { return attachedTo == nullptr; }
  bool ClosesWithAll() const override { return false; }

  void OnMouseOver(int x, int y) override;
  void OnMouseLeave() override;
  void OnRightUp(int x, int y) override;
  // A double click on a mobile's bark is a double click on the mobile.
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void SetOnDoubleClick(std::function<void(uint32_t owner)> action) {
    onDoubleClick_ = std::move(action);
  }
  // A single click (a press not followed by a second within the double-click time) on a
  // mobile's bark: a target cursor takes the mobile.
  void SetOnSingleClick(std::function<void(uint32_t owner)> action) {
    onSingleClick_ = std::move(action);
  }
  void OnMouseIdle() override;

  bool Expired(uint32_t now) const { return now - startTime_ >= lifetime_; }
  void SetLifetime(uint32_t lifetime) { lifetime_ = lifetime; }
  uint32_t lifetime() const { return lifetime_; }
  uint32_t sequence() const { return sequence_; }
  bool system() const { return owner == kSystemBarkOwner; }
  const BarkSpec& spec() const { return spec_; }
  // Redraws the text in a hue.
  void RenderText(uint16_t hue);
  // Only the text's own pixels are drawn: barks are mostly transparent.
  void Draw(GumpCanvas& canvas, const Rect& clip) override;

 private:
  const GumpContext& context_;
  BarkSpec spec_;
  uint32_t startTime_;
  uint32_t lifetime_ = 0;
  uint32_t sequence_;
  bool hovered_ = false;
  std::optional<uint32_t> firstPress_;
  bool doublePressed_ = false;
  std::function<void(uint32_t)> onDoubleClick_;
  std::function<void(uint32_t)> onSingleClick_;
  std::vector<GumpCanvas::InkSpan> ink_;
};

}  // namespace kv::gumps
