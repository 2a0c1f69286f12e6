#pragma once
// The radar: a small map of the land and statics around the player, drawn inside its
// art (kind 5010 small, 5011 large), turned to lie as the world view does, darkened by
// the light, with the player's own pixel blinking. Drawn afresh at most every half
// second; a double click minimizes it to a small plate and brings it back.
#include <cstdint>
#include <optional>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/radar_map.h"
#include "render/light_pass.h"

namespace kv::gumps {

class GumpManager;

class CRadarGump : public CGump {
 public:
  static constexpr int kSmallArt = 5010;
  static constexpr int kLargeArt = 5011;
  static constexpr int kMinimizedWidth = 40;
  static constexpr int kMinimizedHeight = 20;
  static constexpr uint16_t kMinimizedColour = 0x1414;
  // Renders further apart than this many milliseconds.
  static constexpr uint32_t kRenderIntervalMs = 499;
  // The dot switches every this many ticks.
  static constexpr int kBlinkTicks = 5;

  // Null when the art is missing.
  static std::unique_ptr<CRadarGump> Make(const GumpContext& context, int x, int y, int artId);
  CRadarGump(const GumpContext& context, int x, int y, int artId, const Bitmap& art);

  std::string_view name() const override { return "radar gump"; }
  std::string_view kind() const override { return "CRadarGump"; }
  bool IsRadar() const override { return true; }

  void Update() override;
  void OnMinimizedChanged() override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;

  int artId() const { return artId_; }
  int mapWidth() const { return mapWidth_; }
  int mapHeight() const { return mapHeight_; }
  // The player's pixel in the turned picture.
  TurnedPoint dot() const { return TurnedPixel(width, mapWidth_ / 2, mapHeight_ / 2); }
  bool dotShown() const { return dotShown_; }
  uint32_t renderCount() const { return renderCount_; }

 private:
  void Render();
  void ShowDot(bool shown);

  GumpContext context_;
  int artId_;
  Bitmap art_;
  int mapWidth_;
  int mapHeight_;
  render::LightPass light_;
  uint32_t lastRender_ = 0;
  uint32_t renderCount_ = 0;
  int dotCounter_ = 0;
  bool dotShown_ = true;
  uint16_t savedDot_ = 0;
  ClickTiming clicks_;
  int downX_ = 0, downY_ = 0;
};

// The open radar, or null.
CRadarGump* FindRadarGump(const GumpManager& manager);
// Opens the radar of that kind; an open one closes and the large one opens instead.
CRadarGump* OpenRadarGump(GumpManager& manager, int kind);

}  // namespace kv::gumps
