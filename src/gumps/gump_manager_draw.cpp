// The gump layer over the world: the area under every gump is saved, the gumps are
// drawn bottom to top with the tooltip last, and once the frame has been shown the
// saved areas go back so the buffer again holds only the world.
#include "gumps/gump_manager.h"

namespace kv::gumps {

void GumpManager::DrawPass(render::BackBuffer& buffer, const Rect& clip, bool save) {
  GumpCanvas canvas(buffer, context_.hues);
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  const CGump* under = FindGumpAt(mouseX_, mouseY_, nullptr, false);
  const std::optional<PlacedPicture> tip =
      toolTips_.Choose(context_, under, mouseX_, mouseY_, screen(), now);
  // Everything is saved before anything is drawn: the save areas share one buffer.
  if (save) {
    for (auto it = gumps_.rbegin(); it != gumps_.rend(); ++it) {
      if ((*it)->visible && !(*it)->closing()) saveUnder_.Save(buffer, (*it)->ScreenRect());
    }
    if (tip) {
      saveUnder_.Save(
          buffer, {tip->x, tip->y, tip->x + tip->picture->width, tip->y + tip->picture->height});
    }
  }
  for (auto it = gumps_.rbegin(); it != gumps_.rend(); ++it) {
    if (!(*it)->closing()) (*it)->Draw(canvas, clip);
  }
  // Shown for this pass only; the next pass draws it again while it stays.
  if (tip) canvas.DrawBitmap(*tip->picture, tip->x, tip->y, clip, false);
}

void GumpManager::DrawOver(render::BackBuffer& buffer, const std::vector<Rect>& /*pieces*/) {
  // The whole frame is shown, so every gump is drawn whole, not only inside the pieces
  // just redrawn.
  DrawPass(buffer, buffer.area(), true);
}

void GumpManager::AfterPresent(render::BackBuffer& buffer) { saveUnder_.Restore(buffer); }

void GumpManager::DrawGumps(render::BackBuffer& buffer, const Rect& clip) {
  DrawPass(buffer, clip, false);
}

}  // namespace kv::gumps
