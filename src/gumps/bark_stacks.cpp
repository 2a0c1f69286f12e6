#include "gumps/bark_stacks.h"

#include <algorithm>
#include <map>

#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

CBarkGump* AsBark(CGump& gump) {
  return gump.IsBark() && !gump.closing() ? static_cast<CBarkGump*>(&gump) : nullptr;
}

bool Newer(const CBarkGump* a, const CBarkGump* b) { return a->sequence() > b->sequence(); }

void MoveTo(CGump& gump, int x, int y) {
  if (gump.x == x && gump.y == y) return;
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
  CBarkGump* bark = manager_.Add(std::move(made));
  Trim(spec.owner);
  LayOut(StackOf(spec.owner), spec.owner == kSystemBarkOwner ? SystemAnchor() : anchor);
  return bark;
}

std::vector<CBarkGump*> BarkStacks::StackOf(uint32_t owner) const {
  std::vector<CBarkGump*> stack;
  for (const auto& gump : manager_.gumps()) {
    CBarkGump* bark = AsBark(*gump);
    if (bark && bark->owner == owner) stack.push_back(bark);
  }
  std::sort(stack.begin(), stack.end(), Newer);
  return stack;
}

void BarkStacks::Trim(uint32_t owner) {
  const std::vector<CBarkGump*> stack = StackOf(owner);
  int total = 0;
  for (const CBarkGump* bark : stack) total += bark->height;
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
    bottom = y;
  }
}

BarkAnchor BarkStacks::SystemAnchor() const {
  return {0, manager_.screenHeight() - kSystemBarkRise};
}

void BarkStacks::Update(uint32_t now, const BarkAnchors& anchors) {
  // Outside the manager's calls a closed gump goes at once: the list is walked first,
  // and each owner's barks are gathered once, newest first.
  std::map<uint32_t, std::vector<CBarkGump*>> stacks;
  std::vector<CBarkGump*> expired;
  for (const auto& gump : manager_.gumps()) {
    CBarkGump* bark = AsBark(*gump);
    if (!bark) continue;
    if (bark->Expired(now)) {
      expired.push_back(bark);
    } else {
      stacks[bark->owner].push_back(bark);
    }
  }
  for (CBarkGump* bark : expired) bark->Close();
  for (auto& [owner, stack] : stacks) {
    std::sort(stack.begin(), stack.end(), Newer);
    if (owner == kSystemBarkOwner) {
      LayOut(stack, SystemAnchor());
    } else if (auto anchor = anchors.AnchorOf(owner)) {
      LayOut(stack, *anchor);
    } else {
      for (CBarkGump* bark : stack) bark->Close();
    }
  }
}

}  // namespace kv::gumps
