#include "gumps/bark_stacks.h"

#include <algorithm>
#include <set>

#include "gumps/gump_manager.h"

namespace kv::gumps {
namespace {

CBarkGump* AsBark(CGump& gump) {
  return gump.IsBark() && !gump.closing() ? static_cast<CBarkGump*>(&gump) : nullptr;
}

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
  LayOut(spec.owner, spec.owner == kSystemBarkOwner ? SystemAnchor() : anchor);
  return bark;
}

std::vector<CBarkGump*> BarkStacks::StackOf(uint32_t owner) const {
  std::vector<CBarkGump*> stack;
  for (const auto& gump : manager_.gumps()) {
    CBarkGump* bark = AsBark(*gump);
    if (bark && bark->owner == owner) stack.push_back(bark);
  }
  std::sort(stack.begin(), stack.end(),
            [](const CBarkGump* a, const CBarkGump* b) { return a->sequence() > b->sequence(); });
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

void BarkStacks::LayOut(uint32_t owner, const BarkAnchor& anchor) {
  const int areaWidth = manager_.screenWidth();
  const int areaHeight = manager_.screenHeight();
  int bottom = anchor.y;
  for (CBarkGump* bark : StackOf(owner)) {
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
  // Outside the manager's calls a closed gump goes at once: the list is walked first.
  std::vector<CBarkGump*> barks;
  for (const auto& gump : manager_.gumps()) {
    if (CBarkGump* bark = AsBark(*gump)) barks.push_back(bark);
  }
  std::set<uint32_t> owners;
  for (CBarkGump* bark : barks) {
    if (bark->Expired(now)) {
      bark->Close();
    } else {
      owners.insert(bark->owner);
    }
  }
  for (uint32_t owner : owners) {
    if (owner == kSystemBarkOwner) {
      LayOut(owner, SystemAnchor());
    } else if (auto anchor = anchors.AnchorOf(owner)) {
      LayOut(owner, *anchor);
    } else {
      for (CBarkGump* bark : StackOf(owner)) bark->Close();
    }
  }
}

}  // namespace kv::gumps
