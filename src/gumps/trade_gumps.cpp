/*
 * Routes the server's trade actions to trade windows. An open action builds a new window, first
 * closing any trade window with the same party. Close and acceptance actions find their window
 * through a container serial. Windows are found by scanning the manager's gumps for the kind
 * "CTradeGump". ObjectGone tells every trade window, closing ones included, that a container has
 * left.
 */
#include "gumps/trade_gumps.h"

#include <algorithm>

#include "gumps/trade_gump.h"
#include "world/item_objects.h"

namespace kv::gumps {
namespace {

constexpr int kTop = 60;

// Closing windows are skipped, so one on its way out is neither found again nor counted as a
// duplicate.
bool IsTradeGump(const CGump& g) { return g.kind() == "CTradeGump" && !g.closing(); }

}  // namespace

CTradeGump* TradeGumps::FindByContainer(uint32_t serial) const {
  // Two passes: every window's player container is tried before any partner container, so the
  // player's side wins when a serial appears on both.
  for (bool players : {true, false}) {
    for (const auto& g : manager_.gumps()) {
      if (!IsTradeGump(*g)) continue;
      auto& trade = static_cast<CTradeGump&>(*g);
      if ((players ? trade.playersContainer() : trade.partnersContainer()) == serial) return &trade;
    }
  }
  return nullptr;
}

void TradeGumps::Open(const world::TradeAction& action) {
  // Without hands the action is dropped and no window appears.
  if (!hands_) return;
  // A second trade with the same party replaces the first window.
  manager_.CloseEvery([&](const CGump& g) { return IsTradeGump(g) && g.owner == action.serial; });
  auto gump = std::make_unique<CTradeGump>(manager_.context(), *hands_, requests_, action.serial,
                                           action.firstContainer, action.secondContainer,
                                           action.name, 0, kTop);
  // Centred horizontally and clamped to 0 when the window is wider than the screen; the top stays
  // at kTop.
  gump->MoveTo(std::max(0, (manager_.screenWidth() - gump->width) / 2), kTop);
  manager_.Add(std::move(gump));
}

void TradeGumps::Changed(const world::TradeAction& action) {
  if (action.action == kOpen) return Open(action);
  // Here action.serial is read as a container serial, whereas Open reads it as the partner.
  CTradeGump* trade = FindByContainer(action.serial);
  if (!trade) return;
  if (action.action == kClose) {
    trade->Close();
  } else if (action.action == kAcceptance) {
    // Nonzero container fields are read as the player's and the partner's acceptance flags, in
    // that order.
    trade->SetAccepted(action.firstContainer != 0, action.secondContainer != 0);
  }
}

void TradeGumps::ObjectGone(const world::ItemObject& object) {
  // Only an object that can contain things can be a trade offer.
  if (!object.CanContain()) return;
  for (const auto& g : manager_.gumps()) {
    if (g->kind() == "CTradeGump") static_cast<CTradeGump&>(*g).ForgetContainer(object.serial);
  }
}

}  // namespace kv::gumps
