/*
 * Builds the radar from its art and keeps it current. Render copies the art, lays the darkened,
 * turned tiles around the viewer into its marker area as frame 0, and draws the blinking dot over
 * the result. Frame 1 is a plain plate shown while minimized. Update, called repeatedly,
 * re-renders once the clock passes the interval and flips the dot every few calls. The free
 * functions find the open radar or open a new one at the screen's top right.
 */
#include "gumps/radar_gump.h"

#include "gumps/gump_manager.h"
#include "render/light_pass.h"

namespace kv::gumps {

std::unique_ptr<CRadarGump> CRadarGump::Make(const GumpContext& context, int x, int y, int artId) {
  const Bitmap* art = context.Art(artId);
  if (!art || art->empty()) return nullptr;
  return std::make_unique<CRadarGump>(context, x, y, artId, *art);
}

// The window holds half as many tiles as the art has pixels each way. For art 100 wide and high
// the window is 50 x 50, and the dot, tile (25, 25), turns to pixel (62, 38).
CRadarGump::CRadarGump(const GumpContext& context, int x0, int y0, int artId, const Bitmap& art)
    : CGump(x0, y0, art.width, art.height, 2),
      context_(context),
      artId_(artId),
      art_(art),
      mapWidth_(art.width / 2),
      mapHeight_(art.height / 2) {
  pictureArtId = artId;
  minimizedWidth = kMinimizedWidth;
  minimizedHeight = kMinimizedHeight;
  frames[1] = Bitmap(kMinimizedWidth, kMinimizedHeight);
  std::fill(frames[1].pixels.begin(), frames[1].pixels.end(), kMinimizedColour);
  Render();
}

void CRadarGump::Render() {
  Bitmap picture = art_;
  // The manager's source, once attached: the application may take it away.
  const RadarSource* source = manager() ? manager()->context().radar : context_.radar;
  const std::optional<RadarViewer> viewer = source ? source->Viewer() : std::nullopt;
  if (viewer) {
    const int level =
        viewer->ghost ? 0 : render::ViewLightLevel(viewer->globalLight, viewer->personalLight);
    const RadarWindow window(viewer->x, viewer->y, mapWidth_, mapHeight_);
    const std::vector<uint16_t> tiles =
        RenderRadarTiles(*source, window, level, context_.hues, light_);
    TurnInto(picture, tiles, mapWidth_, mapHeight_);
  }
  frames[0] = std::move(picture);
  // The dot keeps its phase: a render in its shown half shows it at once again.
  const TurnedPoint p = dot();
  // The saved pixel is read after the tiles are laid in, so hiding the dot puts back the fresh map
  // pixel rather than the bare art.
  savedDot_ = frames[0].At(p.x, p.y);
  if (dotShown_) frames[0].Set(p.x, p.y, kRadarDotColour);
  lastRender_ = context_.clock ? context_.clock->TickCount() : 0;
  ++renderCount_;
  PictureChanged();
  Invalidate();
}

void CRadarGump::ShowDot(bool shown) {
  dotShown_ = shown;
  const TurnedPoint p = dot();
  frames[0].Set(p.x, p.y, shown ? kRadarDotColour : savedDot_);
  // No screen invalidation is needed while minimized or unattached, but the frame's pixel still
  // changes, so the phase survives a restore.
  if (minimized || !manager()) return;
  manager()->Invalidate(Rect{LocalToScreenX(p.x), LocalToScreenY(p.y), LocalToScreenX(p.x) + 1,
                             LocalToScreenY(p.y) + 1});
}

void CRadarGump::Update() {
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  // Unsigned subtraction keeps the test right when the tick count wraps. With no clock both times
  // stay 0, so the radar is rendered only at construction.
  if (now - lastRender_ > kRenderIntervalMs) Render();
  // The blink is counted in calls, not milliseconds: the dot switches on every fifth Update.
  if (++dotCounter_ >= kBlinkTicks) {
    dotCounter_ = 0;
    ShowDot(!dotShown_);
  }
}

void CRadarGump::OnMinimizedChanged() {
  currentFrame = minimized ? 1 : 0;
  PictureChanged();
}

void CRadarGump::OnLeftDown(int px, int py) {
  // The gump's own position is kept, not the cursor's, so OnLeftUp can tell a drag from a click.
  downX_ = x;
  downY_ = y;
  clicks_.Press(context_.clock ? context_.clock->TickCount() : 0);
  BeginDrag(px, py);
}

void CRadarGump::OnLeftUp(int, int) {
  EndDrag();
  // A press that moved the gump was a drag. The timing is cleared so it cannot pair with the next
  // click into a double click.
  if (x != downX_ || y != downY_) {
    clicks_ = {};
    return;
  }
  if (!clicks_.TakeDouble()) return;
  if (minimized) {
    Restore();
  } else {
    Minimize();
  }
}

void CRadarGump::OnRightUp(int, int) {
  ReleaseCapture();
  Close();
}

CRadarGump* FindRadarGump(const GumpManager& manager) {
  for (const auto& gump : manager.gumps()) {
    if (gump->IsRadar() && !gump->closing()) return static_cast<CRadarGump*>(gump.get());
  }
  return nullptr;
}

CRadarGump* OpenRadarGump(GumpManager& manager, int kind) {
  if (CRadarGump* open = FindRadarGump(manager)) {
    open->Close();
    // Opening while a radar is open always gives the large art, whatever kind was asked.
    kind = CRadarGump::kLargeArt;
  }
  const int width = manager.context().ArtWidth(kind);
  // The radar is placed flush with the screen's right edge at the top. Missing art gives null, and
  // nothing is added.
  std::unique_ptr<CRadarGump> radar =
      CRadarGump::Make(manager.context(), manager.screenWidth() - width, 0, kind);
  if (!radar) return nullptr;
  return manager.Add(std::move(radar));
}

}  // namespace kv::gumps
