#pragma once
// What the world and movement ask of the world view: where it is centred, its mode,
// repaints, mobile animations, and where the cursor stands relative to it.
#include <optional>

#include "world/events/event_records.h"

namespace kv::world {

class MobileObject;

// The cursor's hot spot relative to the view's centre point (320, 240 shifted by the
// view's own offset), in screen pixels.
struct CursorOffset {
  int dx = 0;
  int dy = 0;
};

class ViewEvents {
 public:
  virtual ~ViewEvents() = default;
  virtual void CenterView(int x, int y, int z, int viewMode) = 0;
  // A new view mode without moving the view.
  virtual void SetViewMode(int viewMode) = 0;
  // The whole view must be drawn again (the light changed, the player jumped).
  virtual void RequestFullRepaint() = 0;
  virtual void StartAction(MobileObject& mobile, const ActionRequest& request) = 0;
  // Where the cursor is, for automatic running; nothing when it is unknown.
  virtual std::optional<CursorOffset> CursorFromViewCentre() const = 0;
};

}  // namespace kv::world
