#pragma once
// The barks on screen, kept as gumps in the manager's list and grouped by owner: each
// owner's barks stack upward from the point above it, newest lowest, inside the game
// area; a stack taller than the game area loses its oldest barks (never the newest).
// Every tick expired barks go, barks whose object went go with it, and the stacks follow
// their objects.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "gumps/bark_gump.h"

namespace kv::gumps {

class GumpManager;

// The screen point a stack of barks stands on: its centre x and its bottom y.
struct BarkAnchor {
  int x = 0;
  int y = 0;
};

class BarkAnchors {
 public:
  virtual ~BarkAnchors() = default;
  // Null when the object is no longer in the world.
  virtual std::optional<BarkAnchor> AnchorOf(uint32_t owner) const = 0;
};

// System barks stand this far above the bottom of the game area.
inline constexpr int kSystemBarkRise = 20;

struct BarkTiming {
  bool scaleBarkTimes = true;
  int barkTimeModifier = 100;
};

class BarkStacks {
 public:
  explicit BarkStacks(GumpManager& manager) : manager_(manager) {}

  // A new bark at the bottom of its owner's stack; `anchor` is ignored for system barks.
  CBarkGump* Add(const BarkSpec& spec, uint32_t now, const BarkTiming& timing,
                 const BarkAnchor& anchor);
  void Update(uint32_t now, const BarkAnchors& anchors);
  // What a double click on a mobile's bark does to the mobile.
  void SetOnDoubleClick(std::function<void(uint32_t owner)> action) {
    onDoubleClick_ = std::move(action);
  }
  void SetOnSingleClick(std::function<void(uint32_t owner)> action) {
    onSingleClick_ = std::move(action);
  }

  // The owner's live barks, newest first: those over the object in the world, or those
  // hanging on a window.
  std::vector<CBarkGump*> StackOf(uint32_t owner, const CGump* attachedTo = nullptr) const;

 private:
  std::vector<CBarkGump*> StackLike(const BarkSpec& spec) const;
  void Trim(const std::vector<CBarkGump*>& stack);
  // Where a stack hanging on a window stands.
  static BarkAnchor AttachedAnchor(const CBarkGump& bark);
  // `stack` newest first.
  void LayOut(const std::vector<CBarkGump*>& stack, const BarkAnchor& anchor);
  BarkAnchor SystemAnchor() const;

  GumpManager& manager_;
  uint32_t nextSequence_ = 0;
  std::function<void(uint32_t)> onDoubleClick_;
  std::function<void(uint32_t)> onSingleClick_;
};

}  // namespace kv::gumps
