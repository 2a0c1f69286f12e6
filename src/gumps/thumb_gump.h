#pragma once
// The thumb of a scroll bar: dragged along its track, it tells its parent the position
// (0 at the track's start) and the range (the track's length less its own) while it
// moves and when it is let go.
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CThumbGump : public CGump {
 public:
  // A thumb at (x, y), the size of its art, that travels along y (vertical) or x up to
  // `end`, where its far edge stops. A track no longer than the thumb leaves it still.
  CThumbGump(const GumpContext& context, int x, int y, int art, int end, bool vertical,
             int hoverArt = 0);

  std::string_view name() const override { return "thumb gump"; }
  std::string_view kind() const override { return "CThumbGump"; }
  bool IsThumb() const override { return true; }

  void Draw(GumpCanvas& canvas, const Rect& clip) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightDown(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnMouseOver(int x, int y) override;
  void OnMouseLeave() override;
  void OnCapturedMove(int x, int y) override;

  // Distance from the track's start, 0..range().
  int position() const;
  int range() const;
  // Places the thumb `position` along its track (limited to it), without telling anyone.
  void SetPosition(int position);

  bool vertical;
  bool hovered = false;
  int minX, maxX, minY, maxY;
  // Shown while the pointer is over the thumb; 0 for none.
  int hoverArt;
};

}  // namespace kv::gumps
