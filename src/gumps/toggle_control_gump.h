#pragma once
// A check box with a label to its right. A click flips it (unless it is disabled) and
// tells the parent.
#include <cstdint>
#include <string>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

// The box's pictures by state; hover pictures are optional (0 for none).
struct ToggleArts {
  int unticked = 0;
  int ticked = 0;
  int disabledUnticked = 0;
  int disabledTicked = 0;
  int hoverUnticked = 0;
  int hoverTicked = 0;
};

struct ToggleLabel {
  std::string text;
  int font = 1;
  uint16_t hue = 0;
};

class CToggleControlGump : public CGump {
 public:
  // The label starts this far right of the box.
  static constexpr int kLabelGap = 4;

  // The box's size is that of the unticked art.
  CToggleControlGump(const GumpContext& context, int x, int y, const ToggleArts& arts,
                     ToggleLabel label, bool ticked = false);

  std::string_view name() const override { return "toggle control gump"; }
  std::string_view kind() const override { return "CToggleControlGump"; }
  std::string title() const override { return label_.text; }
  bool IsToggle() const override { return true; }

  bool HitTest(int x, int y) const override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnMouseOver(int x, int y) override;
  void OnMouseLeave() override;

  bool ticked() const { return ticked_; }
  // Sets the state without telling the parent.
  void SetTicked(bool ticked);
  bool disabled() const { return disabled_; }
  void SetDisabled(bool disabled);

  bool hovered = false;
  bool pressed = false;

 private:
  int BoxArt() const;
  bool HasHoverArts() const { return arts_.hoverUnticked > 0 || arts_.hoverTicked > 0; }
  // Clears the box area and draws the art for the current state.
  void RebuildBox();

  GumpContext context_;
  ToggleArts arts_;
  ToggleLabel label_;
  int boxWidth_ = 0;
  int boxHeight_ = 0;
  bool ticked_;
  bool disabled_ = false;
};

}  // namespace kv::gumps
