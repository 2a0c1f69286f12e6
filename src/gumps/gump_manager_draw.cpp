// The gump layer is drawn over each frame's copy on the screen, so the back buffer
// holds only the world (which scrolls in place) and nothing has to be taken out of it
// again. The gumps are drawn bottom to top with the tooltip last.
#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

// Child windows too (the offers inside a trade): each paints once for the frame.
void UpdatePictures(CGump& gump) {
  gump.UpdatePicture();
  for (const auto& child : gump.children()) UpdatePictures(*child);
}

}  // namespace

void GumpManager::DrawPass(GumpCanvas& canvas, const Rect& clip) {
  for (const auto& gump : gumps_) {
    if (!gump->closing()) UpdatePictures(*gump);
  }
  // Each window leaves out what the opaque windows above it hide. The bottom window hides
  // nothing, so its picture is not scanned for a band.
  occluders_.clear();
  for (size_t i = 0; i + 1 < gumps_.size(); ++i) {
    occluders_.push_back(gumps_[i]->OpaqueScreenRect());
  }
  drawnAreas_.clear();
  const auto noteDrawn = [&] {
    const Rect drawn = canvas.TakeDrawnBounds();
    if (!drawn.empty()) drawnAreas_.push_back(drawn);
  };
  for (size_t i = gumps_.size(); i-- > 0;) {
    if (gumps_[i]->closing()) continue;
    canvas.SetOccluders(std::span<const Rect>(occluders_.data(), i));
    gumps_[i]->Draw(canvas, clip);
    noteDrawn();
  }
  canvas.SetOccluders({});
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  const CGump* under = FindGumpAt(mouseX_, mouseY_, nullptr, false);
  // Shown for this pass only; the next pass draws it again while it stays.
  if (auto tip = toolTips_.Choose(context_, under, mouseX_, mouseY_, screen(), now)) {
    canvas.DrawBitmap(*tip->picture, tip->x, tip->y, clip, false);
    noteDrawn();
  }
}

void GumpManager::DrawOver(platform::Surface16& screen, const Rect& gameArea) {
  GumpCanvas canvas(screen, gameArea, context_.hues);
  DrawPass(canvas, canvas.area());
}

void GumpManager::DrawGumps(render::BackBuffer& buffer, const Rect& clip) {
  GumpCanvas canvas(buffer, context_.hues);
  DrawPass(canvas, clip);
}

}  // namespace kv::gumps
