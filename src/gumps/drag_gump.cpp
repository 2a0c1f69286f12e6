/*
 * Builds the picture of the held item and keeps it centred on the pointer while it holds the mouse
 * capture. Moves come through OnCapturedMove, which also refreshes every paperdoll's layer
 * highlight. The release goes to Drop, which hands the item to a paperdoll, a container within
 * reach, a spellbook or the world through ItemHands. Only a drop that succeeds clears the
 * highlights, releases the capture and closes the gump.
 */
#include "gumps/drag_gump.h"

#include "data/tile_flags.h"
#include "gumps/container_gump.h"
#include "gumps/gump_manager.h"
#include "gumps/item_blit.h"
#include "gumps/paperdoll_gump.h"
#include "gumps/spellbook_gump.h"
#include "world/item_objects.h"

namespace kv::gumps {
namespace {

constexpr uint16_t kGoldCoin = 0x0EED;
constexpr uint16_t kSilverCoin = 0x028E;
constexpr int kStaticArtBase = 0x4000;
constexpr int kDoubledOffset = 5;
// Board pieces are drawn from gump art: graphic g is gump g - kBoardPieceOffset.
constexpr uint16_t kBoardPieceFirst = 0x3584;
constexpr uint16_t kBoardPieceLast = 0x35A1;
constexpr int kBoardPieceOffset = 0x2C69;

bool BoardPiece(const HeldItem& held) {
  return held.graphic >= kBoardPieceFirst && held.graphic <= kBoardPieceLast;
}

// Stacks of more than one, other than the two coins, are drawn twice, the second copy
// kDoubledOffset pixels down and to the right.
bool Doubled(const HeldItem& held) {
  return held.amount > 1 && (held.tileFlags & data::tile_flags::kStackable) &&
         held.graphic != kGoldCoin && held.graphic != kSilverCoin;
}

// The window an item lands in: the container or paperdoll that holds the point.
CGump* DropWindow(CGump* found) {
  // Walks up from the hit window; if no ancestor takes drops, the hit window itself (or null) is
  // returned.
  for (CGump* g = found; g; g = g->parent()) {
    if (g->IsContainer() || g->IsPaperdoll() || g->IsSpellbook()) return g;
  }
  return found;
}

}  // namespace

int CDragGump::PictureArt(const HeldItem& held) {
  int graphic = held.graphic + held.increment;
  if (held.graphic == kGoldCoin || held.graphic == kSilverCoin) {
    // Coins pick their picture by amount: 1 gives graphic + 0, 2 to 5 gives + 1, 6 or more gives +
    // 2; increment is not used for them.
    graphic = held.graphic + (held.amount < 2 ? 0 : held.amount < 6 ? 1 : 2);
  }
  return kStaticArtBase + graphic;
}

CDragGump::CDragGump(const GumpContext& context, ItemHands& hands, const HeldItem& held, int px,
                     int py)
    : context_(context), hands_(hands), held_(held) {
  const Bitmap* picture = BoardPiece(held_) ? context_.Art(held_.graphic - kBoardPieceOffset)
                                            : context_.ItemPicture(PictureArt(held_));
  // With no picture for the item the base art index is tried; if that is missing too, the frame is
  // a blank 1 by 1.
  if (!picture) picture = context_.ItemPicture(kStaticArtBase);
  const int grow = Doubled(held_) ? kDoubledOffset : 0;
  // A doubled 20 by 30 picture makes a 25 by 35 frame.
  width = (picture ? picture->width : 1) + grow;
  height = (picture ? picture->height : 1) + grow;
  frames.emplace_back(width, height);
  if (picture) {
    BlitStyle style;
    style.hue = held_.hue;
    BlitPicture(frames[0], *picture, 0, 0, context_.hues, style);
    if (grow) BlitPicture(frames[0], *picture, grow, grow, context_.hues, style);
  }
  x = px - width / 2;
  y = py - height / 2;
  owner = held_.serial;
}

void CDragGump::OnAttached() {
  // Taking the capture makes pointer moves and the button release come here wherever the pointer
  // is.
  if (manager()) manager()->SetCapture(this);
}

void CDragGump::OnCapturedMove(int lx, int ly) {
  const int sx = LocalToScreenX(lx);
  const int sy = LocalToScreenY(ly);
  const int nx = sx - width / 2;
  const int ny = sy - height / 2;
  if (nx != x || ny != y) Move(nx - x, ny - y, true, nullptr, false);
  Highlight(sx, sy);
}

void CDragGump::Highlight(int sx, int sy) {
  if (!manager()) return;
  CGump* under = DropWindow(manager()->FindGumpAt(sx, sy, this, true));
  for (const auto& g : manager()->gumps()) {
    if (!g->IsPaperdoll() || g->closing()) continue;
    auto& doll = static_cast<CPaperdollGump&>(*g);
    doll.SetHighlight(g.get() == under ? doll.FreeLayerFor(held_) : -1);
  }
}

void CDragGump::OnLeftUp(int lx, int ly) {
  const int sx = LocalToScreenX(lx);
  const int sy = LocalToScreenY(ly);
  // A refused drop returns with the capture still held, so the item keeps following the pointer.
  if (!Drop(sx, sy)) {
    hands_.ErrorSound();
    return;
  }
  if (manager()) {
    for (const auto& g : manager()->gumps()) {
      if (g->IsPaperdoll()) static_cast<CPaperdollGump&>(*g).SetHighlight(-1);
    }
  }
  ReleaseCapture();
  Close();
}

bool CDragGump::Drop(int sx, int sy) {
  if (!manager() || !hands_.Held()) return false;
  CGump* target = DropWindow(manager()->FindGumpAt(sx, sy, this, true));
  if (!target) {
    // Outside every window the point must still be on the screen to land in the world.
    if (!manager()->screen().Contains(sx, sy)) return false;
    return hands_.DropOnWorld(sx, sy, width, height);
  }
  if (!target->AcceptsDrop()) return false;
  if (target->IsPaperdoll()) {
    auto& doll = static_cast<CPaperdollGump&>(*target);
    return doll.DropHere(ScreenToLocalX(doll, sx), ScreenToLocalY(doll, sy));
  }
  if (target->IsContainer()) {
    auto& box = static_cast<CContainerGump&>(*target);
    // A container window with no container behind it, or one out of reach, refuses.
    if (!box.container() || !hands_.InReach(*box.container())) return false;
    return box.DropHere(ScreenToLocalX(box, sx), ScreenToLocalY(box, sy), width, height);
  }
  if (target->IsSpellbook()) return static_cast<CSpellbookGump&>(*target).DropHere();
  return false;
}

}  // namespace kv::gumps
