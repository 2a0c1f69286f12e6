/*
 * Groups barks in the gump manager's list into stacks and places each stack above its anchor. A
 * stack is keyed by owner, attached window and the shifted flag. Add gives a bark the next
 * sequence number and its lifetime, hands it to the manager, then trims and lays out its stack.
 * Update runs each tick: it closes expired barks, restacks the rest, and closes any stack whose
 * object has no anchor. Newest first means highest sequence first throughout.
 */
#include "gumps/bark_stacks.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

CBarkGump* AsBark(CGump& gump) {
  // Closing barks are left out, so they neither count toward a stack's height nor get moved.
  return gump.IsBark() && !gump.closing() ? static_cast<CBarkGump*>(&gump) : nullptr;
}

bool Newer(const CBarkGump* a, const CBarkGump* b) { return a->sequence() > b->sequence(); }

// Barks stack with those of the same owner, window and placement.
using StackKey = std::tuple<uint32_t, const CGump*, bool>;
StackKey KeyOf(const BarkSpec& spec) { return {spec.owner, spec.attachedTo, spec.shifted}; }
// The window a bark hangs on is the gump's own link: the manager clears it as the window
// goes.
StackKey KeyOf(const CBarkGump& bark) { return {bark.owner, bark.attachedTo, bark.spec().shifted}; }

BarkAnchor Shifted(BarkAnchor anchor, const BarkSpec& spec) {
  return {anchor.x + spec.shiftX, anchor.y + spec.shiftY};
}

void MoveTo(CGump& gump, int x, int y) {
  if (gump.x == x && gump.y == y) return;
  // Invalidating before and after the move repaints both the old place and the new one.
  gump.Invalidate();
  gump.x = x;
  gump.y = y;
  gump.Invalidate();
}

}  // namespace

CBarkGump* BarkStacks::Add(const BarkSpec& spec, uint32_t now, const BarkTiming& timing,
                           const BarkAnchor& anchor) {
  auto made = std::make_unique<CBarkGump>(manager_.context(), spec, now, nextSequence_++);
  made->SetLifetime(BarkLifetime(made->height, timing.scaleBarkTimes, timing.barkTimeModifier));
  made->SetOnDoubleClick(onDoubleClick_);
  made->SetOnSingleClick(onSingleClick_);
  CBarkGump* bark = manager_.Add(std::move(made));
  // The new bark is already in the manager's list, so it is counted here. As the newest, it is the
  // one Trim never closes.
  Trim(StackLike(spec));
  BarkAnchor at = Shifted(anchor, spec);
  if (spec.owner == kSystemBarkOwner) at = SystemAnchor();
  // An attached window takes precedence over the system anchor, which takes precedence over the
  // shifted point.
  if (spec.attachedTo) at = AttachedAnchor(*bark);
  LayOut(StackLike(spec), at);
  return bark;
}

std::vector<CBarkGump*> BarkStacks::StackOf(uint32_t owner, const CGump* attachedTo) const {
  BarkSpec spec;
  spec.owner = owner;
  // With `shifted` left false, barks placed at the pointer fall in other stacks and are not
  // returned.
  spec.attachedTo = const_cast<CGump*>(attachedTo);
  return StackLike(spec);
}

std::vector<CBarkGump*> BarkStacks::StackLike(const BarkSpec& spec) const {
  std::vector<CBarkGump*> stack;
  for (const auto& gump : manager_.gumps()) {
    CBarkGump* bark = AsBark(*gump);
    if (bark && KeyOf(*bark) == KeyOf(spec)) stack.push_back(bark);
  }
  std::sort(stack.begin(), stack.end(), Newer);
  return stack;
}

BarkAnchor BarkStacks::AttachedAnchor(const CBarkGump& bark) {
  const CGump& window = *bark.attachedTo;
  return {window.x + bark.spec().attachX, window.y + bark.spec().attachY};
}

void BarkStacks::Trim(const std::vector<CBarkGump*>& stack) {
  int total = 0;
  for (const CBarkGump* bark : stack) total += bark->height;
  // Closes barks from the oldest down to index 1 while the total exceeds the screen height. For
  // example, heights 200, 300 and 250 in a 480-pixel area drop 250, then 300, keeping 200.
  for (size_t oldest = stack.size(); oldest-- > 1 && total > manager_.screenHeight();) {
    total -= stack[oldest]->height;
    stack[oldest]->Close();
  }
}

void BarkStacks::LayOut(const std::vector<CBarkGump*>& stack, const BarkAnchor& anchor) {
  const int areaWidth = manager_.screenWidth();
  const int areaHeight = manager_.screenHeight();
  int bottom = anchor.y;
  for (CBarkGump* bark : stack) {
    const int x = std::clamp(anchor.x - bark->width / 2, 0, std::max(0, areaWidth - bark->width));
    const int y = std::clamp(bottom - bark->height, 0, std::max(0, areaHeight - bark->height));
    MoveTo(*bark, x, y);
    // Each next, older bark stands on top of the one just placed. System barks are anchored at x
    // 0, so they clamp to the left edge.
    bottom = y;
  }
}

BarkAnchor BarkStacks::SystemAnchor() const {
  return {0, manager_.screenHeight() - kSystemBarkRise};
}

void BarkStacks::Update(uint32_t now, const BarkAnchors& anchors) {
  // Outside the manager's calls a closed gump goes at once: the list is walked first,
  // and each stack's barks are gathered once, newest first.
  std::map<StackKey, std::vector<CBarkGump*>> stacks;
  std::vector<CBarkGump*> expired;
  for (const auto& gump : manager_.gumps()) {
    CBarkGump* bark = AsBark(*gump);
    if (!bark) continue;
    if (bark->Expired(now)) {
      expired.push_back(bark);
    } else {
      stacks[KeyOf(*bark)].push_back(bark);
    }
  }
  for (CBarkGump* bark : expired) bark->Close();
  for (auto& [key, stack] : stacks) {
    std::sort(stack.begin(), stack.end(), Newer);
    const BarkSpec& newest = stack.front()->spec();
    if (stack.front()->attachedTo) {
      LayOut(stack, AttachedAnchor(*stack.front()));
    } else if (newest.owner == kSystemBarkOwner) {
      LayOut(stack, SystemAnchor());
    } else if (auto anchor = anchors.AnchorOf(newest.owner)) {
      LayOut(stack, Shifted(*anchor, newest));
    } else {
      for (CBarkGump* bark : stack) bark->Close();
    }
  }
}

}  // namespace kv::gumps
