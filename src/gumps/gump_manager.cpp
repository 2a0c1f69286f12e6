/*
 * Keeps the top-level gumps in gumps_, topmost at the front, and tracks focus, modal, capture and
 * hover as plain pointers into that tree. Deleting takes two steps. RequestDelete marks a gump
 * closing and runs OnClosing. While any CallScope is open the gump waits in pendingDeletes_ until
 * the outermost scope calls FlushDeletions. DeleteNow then unlinks and destroys it, and Forget
 * clears every pointer still held to it.
 */
#include "gumps/gump_manager.h"

#include <algorithm>

#include "gumps/text_gump.h"

namespace kv::gumps {
namespace {

// Walks up the parent chain from gump; true when ancestor is met, including gump itself, false for
// a null gump.
bool IsAncestorOrSelf(const CGump* ancestor, const CGump* gump) {
  for (; gump; gump = gump->parent()) {
    if (gump == ancestor) return true;
  }
  return false;
}

}  // namespace

GumpManager::GumpManager(GumpContext context, int screenWidth, int screenHeight)
    : context_(context), screenWidth_(screenWidth), screenHeight_(screenHeight) {
  slots_.SetScreenSize(screenWidth, screenHeight);
}

GumpManager::~GumpManager() {
  // The buffer and the observer may already be gone.
  observer_ = nullptr;
  buffer_ = nullptr;
  // With both pointers cleared, CloseAll below sends no Closed notifications and queues no dirty
  // rectangles.
  CloseAll();
}

void GumpManager::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
  slots_.SetScreenSize(width, height);
}

CGump* GumpManager::AddGump(std::unique_ptr<CGump> gump, CGump* parent) {
  if (!gump) return nullptr;
  if (parent) return parent->AddChild(std::move(gump));
  CGump* raw = gump.get();
  // Inserting at the front makes the newest gump topmost; a child goes to the parent's AddChild
  // above and gets no Opened call from here.
  gumps_.insert(gumps_.begin(), std::move(gump));
  raw->Attach(this, nullptr);
  raw->Invalidate();
  if (observer_) observer_->Opened(*raw);
  return raw;
}

CGump* GumpManager::OpenModal(std::unique_ptr<CGump> gump) {
  CGump* raw = AddGump(std::move(gump));
  modal_ = raw;
  return raw;
}

void GumpManager::BringToFront(CGump& gump, bool byProgram) {
  if (gump.IsCharCreation() || gump.IsCityChoice()) return;
  // A user raise takes focus from any gump outside the raised gump's subtree; a program raise
  // leaves focus alone.
  if (!byProgram && focus_ && focus_->parent() != &gump && !IsAncestorOrSelf(&gump, focus_)) {
    KillFocus();
  }
  std::vector<std::unique_ptr<CGump>>& list = gump.parent() ? gump.parent()->children_ : gumps_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& g) { return g.get() == &gump; });
  // Not found, or already first in its list: nothing changes.
  if (it == list.end() || it == list.begin()) return;
  // rotate moves the gump to the front and keeps the rest in order: raising C in [A, B, C] gives
  // [C, A, B].
  std::rotate(list.begin(), it, it + 1);
  Invalidate(gump.ScreenRect());
  if (gump.parent()) return;
  // Barks hanging on the gump come up with it.
  std::vector<CGump*> barks;
  // Barks are gathered first because each recursive BringToFront rotates gumps_ and would disturb
  // this loop.
  for (const auto& g : gumps_) {
    if (g->IsBark() && g->attachedTo == &gump) barks.push_back(g.get());
  }
  for (CGump* bark : barks) BringToFront(*bark, true);
}

CGump* GumpManager::FindGumpAt(int x, int y, const CGump* exclude, bool barksNeedMobile) const {
  // While a modal gump is up, no other gump can be hit, even at points outside it.
  if (modal_) {
    const int lx = ScreenToLocalX(*modal_, x);
    const int ly = ScreenToLocalY(*modal_, y);
    return modal_->HitTest(lx, ly) ? modal_->FindAt(lx, ly, exclude) : nullptr;
  }
  for (const auto& g : gumps_) {
    if (g.get() == exclude || !g->visible || g->closing()) continue;
    const int lx = x - g->x;
    const int ly = y - g->y;
    if (!g->HitTest(lx, ly)) continue;
    // Barks over things that are neither mobiles nor corpses let presses through.
    if (g->IsBark() && barksNeedMobile && !g->BarkOverMobile()) continue;
    return g->FindAt(lx, ly, exclude);
  }
  return nullptr;
}

void GumpManager::RequestDelete(CGump& gump) {
  // The flag turns a repeat request, including one coming back through OnClosing or a bark, into a
  // no-op.
  if (gump.closing_) return;
  gump.closing_ = true;
  {
    // What the gump closes on its way out goes once it has had its say; barks hanging
    // on it go with it.
    CallScope scope(*this);
    gump.OnClosing();
    // Inside the scope these bark requests only queue, so gumps_ is not changed under this loop.
    for (const auto& g : gumps_) {
      if (g->IsBark() && g->attachedTo == &gump) RequestDelete(*g);
    }
  }
  gump.Invalidate();
  // Inside an outer call the gump stays linked but closing, so hit tests and updates skip it until
  // the outermost scope flushes.
  if (depth_ > 0) {
    pendingDeletes_.push_back(&gump);
    return;
  }
  DeleteNow(gump);
}

void GumpManager::FlushDeletions() {
  // DeleteNow can remove other entries (descendants of the deleted gump), so emptiness is
  // rechecked each round instead of iterating.
  while (!pendingDeletes_.empty()) {
    CGump* gump = pendingDeletes_.back();
    pendingDeletes_.pop_back();
    DeleteNow(*gump);
  }
}

std::unique_ptr<CGump> GumpManager::Unlink(CGump& gump) {
  if (gump.parent()) return gump.parent()->Detach(&gump);
  auto it =
      std::find_if(gumps_.begin(), gumps_.end(), [&](const auto& g) { return g.get() == &gump; });
  if (it == gumps_.end()) return nullptr;
  std::unique_ptr<CGump> owned = std::move(*it);
  gumps_.erase(it);
  return owned;
}

void GumpManager::DeleteNow(CGump& gump) {
  // A gump already gone with its parent is no longer linked anywhere.
  std::erase_if(pendingDeletes_, [&](CGump* g) { return IsAncestorOrSelf(&gump, g); });
  Invalidate(gump.ScreenRect());
  const bool topLevel = gump.parent() == nullptr;
  std::unique_ptr<CGump> owned = Unlink(gump);
  // Found in neither its parent nor the top-level list: there is nothing to destroy.
  if (!owned) return;
  if (topLevel && observer_) observer_->Closed(*owned);
  // Kept set while the gump and its children are destroyed, so KillFocus reached from Forget skips
  // OnFocusLost; saved and restored for nested deletes.
  const bool wasDestroying = destroying_;
  destroying_ = true;
  owned.reset();
  destroying_ = wasDestroying;
}

void GumpManager::Forget(const CGump& gump) {
  if (capture_ == &gump) capture_ = nullptr;
  if (hover_ == &gump) hover_ = nullptr;
  if (modal_ == &gump) modal_ = nullptr;
  if (focus_ == &gump) KillFocus();
  toolTips_.Forget(gump);
  std::erase(pendingDeletes_, &gump);
  for (const auto& g : gumps_) {
    // Barks attached to the dying gump lose the link, so later raises and deletes no longer follow
    // it.
    if (g->attachedTo == &gump) g->attachedTo = nullptr;
  }
}

void GumpManager::CloseClosableGumps() {
  CloseEvery([](const CGump& g) { return g.ClosesWithAll(); });
}

void GumpManager::CloseWorldGumps() {
  CloseEvery([](const CGump& g) { return !g.IsMap() && !g.IsGameAreaEdge() && !g.IsInputGump(); });
  if (buffer_) buffer_->RequestFullRedraw();
}

void GumpManager::CloseAll() {
  // Queued deletions are dropped because every gump goes now; each DeleteNow removes the front
  // gump, so the loop ends.
  pendingDeletes_.clear();
  while (!gumps_.empty()) DeleteNow(*gumps_.front());
  focus_ = modal_ = capture_ = hover_ = nullptr;
}

void GumpManager::SetFocus(CGump* gump) {
  if (gump == focus_) return;
  KillFocus();
  focus_ = gump;
}

void GumpManager::KillFocus() {
  CGump* old = focus_;
  focus_ = nullptr;
  if (old && !destroying_) old->OnFocusLost();
}

void GumpManager::Invalidate(const Rect& rect) {
  // Clipped to the screen; with no buffer set, nothing is recorded.
  if (buffer_) buffer_->AddDirtyRect(rect.Intersect(screen()));
}

}  // namespace kv::gumps
