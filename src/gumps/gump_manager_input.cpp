// The mouse and keyboard calls of the window input, in screen pixels.
#include <algorithm>

#include "gumps/gump_manager.h"

namespace kv::gumps {

bool GumpManager::LeftDown(int x, int y) {
  CallScope scope(*this);
  if (!capture_) capture_ = FindGumpAt(x, y, nullptr, true);
  if (!capture_) return modal_ != nullptr;
  capture_->OnLeftDown(ScreenToLocalX(*capture_, x), ScreenToLocalY(*capture_, y));
  return true;
}

void GumpManager::LeftUp(int x, int y) {
  CallScope scope(*this);
  if (!capture_) return;
  CGump* holder = capture_;
  // The release point is the last move: a drag ends where the button went up even when
  // no tick saw the pointer get there (a busy loop, or input arriving in one batch).
  holder->OnCapturedMove(ScreenToLocalX(*holder, x), ScreenToLocalY(*holder, y));
  holder->OnLeftUp(ScreenToLocalX(*holder, x), ScreenToLocalY(*holder, y));
}

CGump* GumpManager::RightTarget(int x, int y) const {
  if (modal_) {
    const int lx = ScreenToLocalX(*modal_, x);
    const int ly = ScreenToLocalY(*modal_, y);
    return modal_->HitTest(lx, ly) ? modal_->FindAt(lx, ly, nullptr) : nullptr;
  }
  for (const auto& g : gumps_) {
    if (!g->visible || g->closing() || g->IsBark()) continue;
    if (g->HitTest(x - g->x, y - g->y)) return g->FindAt(x - g->x, y - g->y, nullptr);
  }
  return nullptr;
}

bool GumpManager::RightDown(int x, int y) {
  CallScope scope(*this);
  if (!capture_) capture_ = RightTarget(x, y);
  if (!capture_) return modal_ != nullptr;
  capture_->OnRightDown(ScreenToLocalX(*capture_, x), ScreenToLocalY(*capture_, y));
  return true;
}

void GumpManager::RightUp(int x, int y) {
  CallScope scope(*this);
  CGump* holder = capture_;
  capture_ = nullptr;
  if (holder) holder->OnRightUp(ScreenToLocalX(*holder, x), ScreenToLocalY(*holder, y));
}

void GumpManager::MouseTick(int x, int y) {
  CallScope scope(*this);
  mouseX_ = x;
  mouseY_ = y;
  if (capture_) {
    capture_->OnCapturedMove(ScreenToLocalX(*capture_, x), ScreenToLocalY(*capture_, y));
  }
  CGump* under = FindGumpAt(x, y, nullptr, false);
  if (hover_ && hover_ != under) hover_->OnMouseLeave();
  hover_ = under;
  if (under) {
    under->OnMouseOver(ScreenToLocalX(*under, x), ScreenToLocalY(*under, y));
    if (hover_ == under) under->OnMouseIdle();
  }
  const uint32_t now = context_.clock ? context_.clock->TickCount() : 0;
  if (toolTips_.NeedsPass(context_, hover_, now)) Invalidate({x, y, x + 1, y + 1});
  // Once a tick per gump: the capture holder idles here unless it already did above.
  if (capture_ && capture_ != under) capture_->OnMouseIdle();
}

bool GumpManager::KeyDown(uint32_t virtualKey) {
  CallScope scope(*this);
  if (!focus_) return false;
  const bool navigation = (virtualKey >= 0x21 && virtualKey <= 0x28) || virtualKey == 0x2E;
  if (!navigation) return false;
  focus_->OnKey(kKeyBase + virtualKey);
  return true;
}

bool GumpManager::Char(uint32_t character) {
  CallScope scope(*this);
  if (!focus_) return false;
  focus_->OnKey(character);
  return true;
}

void GumpManager::UpdateGumps() {
  CallScope scope(*this);
  std::vector<CGump*> list;
  list.reserve(gumps_.size());
  for (const auto& g : gumps_) list.push_back(g.get());
  for (CGump* g : list) {
    if (!g->closing()) g->Update();
  }
}

}  // namespace kv::gumps
