#pragma once
// Mobile animations ("anim.idx"/"anim.mul"): an entry holds a 256-colour palette and
// its frames; a frame is a list of runs of palette indices placed around an anchor.
#include <array>
#include <cstdint>
#include <optional>

#include "common/bytes.h"
#include "common/rect.h"

namespace kv::data {

constexpr int kStoredDirections = 5;
constexpr uint32_t kFrameEndMarker = 0x7FFF7FFF;

struct AnimEntryRef {
  uint32_t entry = 0;
  bool mirrored = false;  // directions 0, 1 and 2 are drawn from flipped slots
  bool operator==(const AnimEntryRef&) const = default;
};

// Bodies 0x192 and 0x193 are drawn with the animations of 400 and 401.
int AnimationBody(int body);
// The entry of (body, action, direction); empty for bodies of 1000 and above and for
// actions a body's group does not store (they would read the next body's entries).
std::optional<AnimEntryRef> AnimEntryFor(int body, int action, int direction);
// How many actions the group of a body stores (22, 13 or 35).
int ActionsPerBody(int body);

struct Point {
  int x = 0;
  int y = 0;
};

struct AnimRun {
  int dx = 0;
  int dy = 0;
  int count = 0;
  const uint8_t* pixels = nullptr;  // `count` palette indices
};

// A frame whose runs were all checked to lie inside its record and to reach the
// end marker, so walking them needs no further checks.
class AnimFrame {
 public:
  int centreX = 0, centreY = 0, width = 0, height = 0;

  class RunIterator {
   public:
    explicit RunIterator(const uint8_t* p) : p_(p) {}
    // False at the end marker.
    bool Next(AnimRun& run);

   private:
    const uint8_t* p_;
  };
  RunIterator Runs() const { return RunIterator(runs_); }

 private:
  friend class AnimEntry;
  const uint8_t* runs_ = nullptr;
};

class AnimEntry {
 public:
  // Empty when the record cannot hold its palette and frame table.
  static std::optional<AnimEntry> Parse(Bytes entry);

  uint32_t frameCount() const { return frameCount_; }
  const std::array<uint16_t, 256>& palette() const { return palette_; }
  // Empty for a frame beyond the count, a missing (offset 0) frame, or one whose
  // runs leave the record or lack the end marker.
  std::optional<AnimFrame> Frame(uint32_t f) const;

 private:
  Bytes bytes_;
  std::array<uint16_t, 256> palette_{};
  uint32_t frameCount_ = 0;
};

// The screen rectangle of a frame around its anchor; empty at the anchor without one.
Rect FrameRect(const AnimFrame* frame, Point anchor, bool mirrored);
// True when a run of the frame covers the point.
bool FrameHit(const AnimFrame& frame, Point anchor, bool mirrored, int x, int y);

// The leftmost screen column a run covers; mirrored runs are drawn right to left.
inline int RunLeft(const AnimRun& run, Point anchor, bool mirrored) {
  return mirrored ? anchor.x - run.dx - run.count : anchor.x + run.dx;
}

}  // namespace kv::data
