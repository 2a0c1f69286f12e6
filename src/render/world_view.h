#pragma once
// The world view: projects the objects of the cell lists into world pixels, draws the
// cells of the draw list back to front inside a dirty piece of the back buffer, hides
// what the player should not see (roofs above, ground above a cave, foliage in front)
// and finds the object under a screen point. It is the world's painter while it lives.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/rect.h"
#include "data/color.h"
#include "data/hues.h"
#include "data/light_shapes.h"
#include "render/art_cache.h"
#include "render/back_buffer.h"
#include "render/light_pass.h"
#include "render/span.h"
#include "render/span_target.h"
#include "world/object_painter.h"

namespace kv::world {
class WorldManager;
class GameObject;
class ItemObject;
}  // namespace kv::world

namespace kv::render {

struct ViewOptions {
  // Draw the marker graphics (1, 0x2198..0x21A2) and land 2 that are normally invisible.
  bool noDrawGraphics = false;
  // Mobiles under the mouse show their notoriety colour (also while in war mode).
  bool highlightMode = false;
  uint32_t mouseOverSerial = 0;
  uint32_t lastTargetSerial = 0;
  // The item the view highlights (drawn in hue 53).
  uint32_t highlightedSerial = 0;
  bool censorBlood = false;
  uint16_t censorColour = 0x03E0;
  // Statics above the player fade out toward the circle's centre.
  bool useCircleTrans = false;
  int circleRadius = 64;
  // The centre's offset from the middle of the game area.
  int circleOffsetX = 0;
  int circleOffsetY = 0;
};

// The circle of transparency in screen pixels.
struct TransparencyCircle {
  int centreX = 0;
  int centreY = 0;
  int radius = 0;
  int radiusSquared = 0;
  Rect bounds;
};
TransparencyCircle MakeCircle(const ViewOptions& options, int areaWidth, int areaHeight);

// Where one dirty piece is drawn: world pixel (originX, originY) is the target's (0, 0).
struct ViewCanvas {
  SpanTarget target;
  int originX = 0;
  int originY = 0;
  // The screen position of the target's (0, 0).
  int screenX = 0;
  int screenY = 0;
  Rect clip;  // in target coordinates
};

// What a mobile shows this frame.
struct MobilePose {
  data::Point anchor;
  int direction = 0;
  int action = 0;
  int frame = 0;
  std::optional<data::AnimEntryRef> body;
  std::optional<data::AnimEntryRef> mount;
  int mountFrame = 0;
};

class WorldView final : public world::ObjectPainter {
 public:
  // The light level (0 full light .. 31 dark) at the four corners of a sloped tile,
  // in corner order; full light everywhere until one is set.
  using CornerLight = std::function<std::array<int, 4>(const world::StretchedLandTileObject&)>;

  // The view becomes the world's painter and asks for a full redraw.
  WorldView(world::WorldManager& world, ArtCache& art, const data::HueTable& hues,
            BackBuffer& buffer);
  ~WorldView() override;
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  void SetOptions(const ViewOptions& options);
  void SetCornerLight(CornerLight light);
  const ViewOptions& options() const { return options_; }

  // --- Scroll: the world pixel at the game area's top-left.
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  // Moves the view by a scroll of the back buffer when the move is small, else
  // redraws everything.
  void ScrollTo(int worldX, int worldY);
  // The scroll that puts the player's anchor at the middle of the game area.
  std::pair<int, int> PlayerScroll() const;
  void RequestFullRepaint() { buffer_.RequestFullRedraw(); }

  // --- Light: the server's global level less the player's own light darkens the whole
  // view; light sources lift it inside their shapes. A new level repaints everything.
  void SetLight(int globalLevel, int personalLevel);
  int lightLevel() const { return lightLevel_; }
  void SetLightShapes(data::LightShapes shapes);
  // Where the light sources on the map shine now.
  const std::vector<LitSpot>& litSpots() const { return spots_; }

  // --- The painter's side: rectangles, drawing and dirty areas.
  Rect Bounds(const world::LandTileObject& object) override;
  Rect Bounds(const world::StretchedLandTileObject& object) override;
  Rect Bounds(const world::MissileObject& object) override;
  Rect Bounds(const world::GameObject& object) override;
  Rect Bounds(const world::MobileObject& object) override;
  void Draw(const world::LandTileObject& object) override;
  void Draw(const world::StretchedLandTileObject& object) override;
  void Draw(const world::MissileObject& object) override;
  void Draw(const world::GameObject& object) override;
  void Draw(const world::MobileObject& object) override;
  void MarkDirty(const Rect& worldRect) override;

  // --- Drawing.
  // Redraws the world inside one screen rectangle that is unbroken in the ring.
  void DrawWorld(const Rect& screenRect);
  // Redraws every dirty piece; returns the pieces drawn.
  std::vector<Rect> DrawDirty();
  // Counts the redraws that drew anything: while it stays, so does what a point shows.
  uint64_t drawCount() const { return drawCount_; }
  // Mobiles whose picture changed without being placed again are marked for redraw.
  void RefreshMobiles();

  // --- Hiding: the ground cut, the maximum view height and the foliage states.
  void UpdateViewLimits();

  // --- Picking: the topmost object under a screen point, or null.
  world::CellObject* PickObject(int screenX, int screenY, bool skipLand);

  MobilePose PoseOf(const world::MobileObject& mobile);
  const TransparencyCircle& circle() const { return circle_; }
  // The cell of the window's first draw-list entry: the player's cell less 32.
  std::pair<int, int> WindowOrigin() const;

 private:
  // The rows of a tall mobile that reach into a cell in front of its own.
  struct Band {
    int slot;
    int key;
    const world::MobileObject* mobile;
    int top;  // world rows [top, top + 44)
  };

  // Items and statics.
  bool PlayerIsGhost() const;
  bool InsideCircle(const world::GameObject& object, const Rect& bounds) const;
  void DrawItemArt(const world::GameObject& object, const data::StaticArt& art, const Span& span,
                   bool circle, bool doubled);
  void DrawArtAt(const data::StaticArt& art, const Span& span, int worldX, int worldY, bool circle);
  std::optional<uint16_t> ItemHue(const world::GameObject& object, bool* forced) const;
  // Land.
  void DrawFlatLand(const LandImage& image, int worldLeft, int worldTop);
  void DrawTexturedTriangles(const world::StretchedLandTileObject& object,
                             const TextureImage& texture);
  // Mobiles.
  std::optional<uint16_t> MobileHue(const world::MobileObject& mobile) const;
  void DrawMobileFrames(const world::MobileObject& mobile, const MobilePose& pose, uint16_t hue,
                        const Rect& clip);
  uint64_t LookOf(const world::MobileObject& mobile);
  Rect FramesRect(const world::MobileObject& mobile, const MobilePose& pose);
  bool MobileHit(const world::MobileObject& mobile, int worldX, int worldY);
  void CollectBands();
  void DrawBands(int slot, int beforeKey, size_t* next);
  // Effects.
  void DrawTurned(const data::StaticArt& art, const Rect& worldRect, uint8_t angle,
                  const Span& span);
  // Picking.
  bool IsPickCandidate(const world::CellObject& object, bool skipLand);
  bool Hits(const world::CellObject& object, int worldX, int worldY);
  // View limits.
  void UpdateGroundCut();
  int ComputeMaxViewHeight();
  int RoofAreaHeight(int x, int y, int z, int floor);
  void UpdateFoliage();
  bool FoliageHides(const world::GameObject& object, const Rect& playerRect) const;
  // Light.
  std::vector<LitSpot> CollectLitSpots() const;
  std::optional<LitSpot> SpotOf(const world::GameObject& source) const;
  void MarkChangedSpots();
  void LightPieces();
  // Canvas.
  struct PieceCanvas {
    ViewCanvas canvas;
    Rect world;
  };
  bool PrepareCanvases(const std::vector<Rect>& screenRects);
  void DrawPieces(const std::vector<Rect>& screenRects);
  Rect ToCanvas(const Rect& worldRect) const {
    return worldRect.Offset(-canvas_.originX, -canvas_.originY);
  }
  Span SpanOf(SpanKind kind, const uint16_t* ramp = nullptr) const;

  world::WorldManager& world_;
  ArtCache& art_;
  const data::HueTable& hues_;
  BackBuffer& buffer_;
  ViewOptions options_;
  TransparencyCircle circle_;
  CensorTable censor_;
  std::optional<data::GreyTable> grey_;
  platform::PixelFormat greyFormat_ = platform::PixelFormat::RGB555;
  std::vector<uint16_t> drawList_;
  // Darkening by light level: row k scales a 5-bit channel by (32 - k) / 32.
  std::array<std::array<uint8_t, 32>, 32> darken_{};
  std::array<int32_t, 256> cosTable_{};
  std::array<int32_t, 256> sinTable_{};
  int scrollX_ = 0;
  uint64_t drawCount_ = 0;
  int scrollY_ = 0;
  ViewCanvas canvas_;
  std::vector<PieceCanvas> canvases_;
  bool forceTranslucent_ = false;
  CornerLight cornerLight_;
  std::vector<Band> bands_;
  std::vector<int16_t> bandStart_;  // first band of each slot, -1 for none
  std::unordered_map<const world::MobileObject*, uint64_t> mobileLooks_;
  LightPass lightPass_;
  data::LightShapes lightShapes_;
  int lightLevel_ = 0;
  std::vector<LitSpot> spots_;
};

}  // namespace kv::render
