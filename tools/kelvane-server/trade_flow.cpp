// Trading between two players: an item dropped onto another player (within reach)
// opens a trade. Each side gets a trade container, shown to both clients inside its
// owner, and the trade window (0x6F, action 0). Items dropped into one's own container
// or lifted out of it are shown to the other side, and either change clears both
// acceptances. When both have accepted (0x6F, action 2) the contents change hands into
// the backpacks; a cancel (action 1), or either player leaving, gives them back. Either
// way both windows are closed (action 1) and the containers deleted.
#include <algorithm>

#include "common/log.h"
#include "demo_ids.h"
#include "demo_town.h"
#include "server_core.h"
#include "shop_replies.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// Any container graphic will do: the client shows each offer on its own slip (gump 0x52).
constexpr uint16_t kTradeContainer = demo::kItemPouch;
// Both trade boxes carry this gump.
constexpr uint16_t kTradeGump = 0x52;
// Places inside a trade box are clamped to 0..kTradeAreaRight and 0..kTradeAreaBottom; the
// automatic placement in DropIntoTrade uses each of these less 20 as its modulus.
constexpr int kTradeAreaRight = 110;
constexpr int kTradeAreaBottom = 62;
constexpr uint8_t kTradeOpen = 0;
constexpr uint8_t kTradeClose = 1;
constexpr uint8_t kTradeAcceptance = 2;
// Passed as x or y to DropIntoTrade to have it choose the place itself.
constexpr uint16_t kAnyPlace = 0xFFFF;

}  // namespace

// Finds the trade either of whose boxes is `box`; nullptr when the serial is no trade box, and
// callers then ignore the request.
ServerCore::Trade* ServerCore::TradeOfBox(uint32_t box) {
  for (Trade& t : trades_) {
    if (t.sides[0].box == box || t.sides[1].box == box) return &t;
  }
  return nullptr;
}

// Does nothing when the serial names no mobile or the mobile has no session, so messages to a
// trader who has left are dropped quietly.
void ServerCore::SendToPlayer(uint32_t player, const Message& message) {
  const Mobile* mobile = world_.FindMobile(player);
  if (Session* s = mobile ? PlayerSession(*mobile) : nullptr) Send(*s, message);
}

// Both traders see the item in the box it now lies in (item.container), whichever side that box
// belongs to.
void ServerCore::ShowTradeItem(const Trade& t, const Item& item) {
  const Message added = BuildAddToContainer({item.serial, item.graphic, item.increment, item.amount,
                                             uint16_t(item.position.x), uint16_t(item.position.y),
                                             item.container, item.hue});
  for (const TradeSide& side : t.sides) SendToPlayer(side.player, added);
}

// Each client gets the flags in its own order: its own box and its own acceptance first, then the
// partner's.
void ServerCore::SendAcceptance(Trade& t) {
  for (int i = 0; i < 2; ++i) {
    const TradeSide& own = t.sides[i];
    const TradeSide& other = t.sides[1 - i];
    SendToPlayer(own.player, BuildSecureTrade(kTradeAcceptance, own.box, own.accepted ? 1 : 0,
                                              other.accepted ? 1 : 0));
  }
}

// Reuses a running trade between these two, matched in either seat order; only when there is none
// are two boxes made, one worn by each trader, and the trade announced to both before the item is
// placed.
void ServerCore::OfferTrade(Session& s, Item& item, const Mobile& partner) {
  const Mobile* me = world_.FindMobile(s.player);
  if (!me) return;
  Trade* trade = nullptr;
  for (Trade& t : trades_) {
    const bool ours = (t.sides[0].player == me->serial && t.sides[1].player == partner.serial) ||
                      (t.sides[1].player == me->serial && t.sides[0].player == partner.serial);
    // There is no break, so when several trades match, the last one is used.
    if (ours) trade = &t;
  }
  if (!trade) {
    Trade t;
    for (int i = 0; i < 2; ++i) {
      Item box;
      box.serial = world_.NewItemSerial();
      box.graphic = kTradeContainer;
      box.gump = kTradeGump;
      box.wearer = i == 0 ? me->serial : partner.serial;
      // A side holds the trader's serial, its box's serial and its acceptance, which starts false.
      t.sides[i] = {box.wearer, world_.AddItem(box).serial, false};
    }
    trades_.push_back(t);
    trade = &trades_.back();
    log::Write(log::Category::Net, "session %u: %s offers %s a trade", s.id, me->name.c_str(),
               partner.name.c_str());
    for (int i = 0; i < 2; ++i) {
      const TradeSide& own = trade->sides[i];
      const TradeSide& other = trade->sides[1 - i];
      const Mobile* otherMobile = world_.FindMobile(other.player);
      // Both boxes are sent before the window, each contained in its owner, because the window
      // refers to them by serial.
      for (const TradeSide& side : trade->sides) {
        SendToPlayer(own.player,
                     BuildAddToContainer({side.box, kTradeContainer, 0, 1, 0, 0, side.player, 0}));
      }
      // The window gives the partner's serial, own box, partner's box and partner's name; the name
      // is empty when the partner's mobile is gone.
      SendToPlayer(own.player, BuildSecureTrade(kTradeOpen, other.player, own.box, other.box,
                                                otherMobile ? otherMobile->name : ""));
    }
  }
  DropIntoTrade(s, item, *trade, kAnyPlace, kAnyPlace);
}

// Precondition: the session's player is one of the two traders; any other player is treated as
// side 1.
void ServerCore::DropIntoTrade(Session& s, Item& item, Trade& t, uint16_t x, uint16_t y) {
  const TradeSide& own = t.sides[0].player == s.player ? t.sides[0] : t.sides[1];
  // Automatic places step with the number of items already offered: count 0 gives (0, 0), count 3
  // gives (69, 39), and count 4 wraps to (2, 10).
  if (x == kAnyPlace || y == kAnyPlace) {
    const int count = int(world_.ContentsOf(own.box).size());
    x = uint16_t((count * 23) % (kTradeAreaRight - 20));
    y = uint16_t((count * 13) % (kTradeAreaBottom - 20));
  }
  item.heldBy = 0;
  item.container = own.box;
  // Places chosen by the client are clamped into the slip area, so a drop at (200, 5) lies at
  // (110, 5).
  item.position =
      Position{std::clamp(int(x), 0, kTradeAreaRight), std::clamp(int(y), 0, kTradeAreaBottom), 0};
  s.held.reset();
  log::Write(log::Category::Net, "session %u: offers 0x%08X in trade 0x%08X", s.id, item.serial,
             own.box);
  Send(s, BuildDropAccepted());
  ShowTradeItem(t, item);
  // Any change to an offer withdraws both acceptances, so an acceptance given before the change
  // never completes the trade.
  TradeChanged(t);
}

void ServerCore::TradeChanged(Trade& t) {
  t.sides[0].accepted = t.sides[1].accepted = false;
  SendAcceptance(t);
}

// Called when an item is lifted out of a trade box. Only the partner is sent the delete, not the
// lifter. A box that belongs to no trade is ignored.
void ServerCore::LeftTradeBox(Session& s, uint32_t box, uint32_t item) {
  Trade* t = TradeOfBox(box);
  if (!t) return;
  for (const TradeSide& side : t->sides) {
    if (side.player != s.player) SendToPlayer(side.player, BuildDeleteObject(item));
  }
  TradeChanged(*t);
}

void ServerCore::EndTrade(Trade& t, bool exchange) {
  // Copied first: t refers into trades_, and the erase below removes that entry, so everything
  // after it reads the copy.
  const Trade ended = t;
  // A trade is matched by its first side's box serial.
  std::erase_if(trades_, [&](const Trade& x) { return x.sides[0].box == ended.sides[0].box; });
  for (int i = 0; i < 2; ++i) {
    const TradeSide& own = ended.sides[i];
    // Each client has its window closed with its own box and both boxes deleted before any item is
    // moved.
    SendToPlayer(own.player, BuildSecureTrade(kTradeClose, own.box, 0, 0));
    for (const TradeSide& side : ended.sides) SendToPlayer(own.player, BuildDeleteObject(side.box));
  }
  for (int i = 0; i < 2; ++i) {
    // On exchange, side i's offer goes to the other trader; on cancel, it goes back to its owner.
    const uint32_t receiver = ended.sides[exchange ? 1 - i : i].player;
    const Mobile* mobile = world_.FindMobile(receiver);
    const Item* pack = mobile ? BackpackOf(*mobile) : nullptr;
    for (const Item* held : world_.ContentsOf(ended.sides[i].box)) {
      Item* item = world_.FindItem(held->serial);
      if (!pack) continue;  // the receiver has left: the item goes with the container
      item->container = pack->serial;
      // Places in the backpack follow the item serial: serial 1000 lands at (70, 120).
      item->position = Position{60 + int(item->serial % 90), 80 + int(item->serial % 60), 0};
      SendToPlayer(receiver,
                   BuildAddToContainer({item->serial, item->graphic, item->increment, item->amount,
                                        uint16_t(item->position.x), uint16_t(item->position.y),
                                        item->container, item->hue}));
    }
  }
  // The boxes are removed only after their contents have been moved out.
  for (const TradeSide& side : ended.sides) world_.RemoveItem(side.box);
  const char* line = exchange ? "The trade is done." : "The trade was cancelled.";
  for (const TradeSide& side : ended.sides) {
    const Mobile* mobile = world_.FindMobile(side.player);
    if (Session* s = mobile ? PlayerSession(*mobile) : nullptr) SystemLine(*s, line);
  }
  log::Write(log::Category::Net, "trade 0x%08X %s", ended.sides[0].box,
             exchange ? "completed" : "cancelled");
}

// Reads an action byte, a box serial and a value after the first three bytes; a message too short
// for them drops the session.
void ServerCore::OnTrade(Session& s, Bytes m) {
  Reader r(m, Endian::Big);
  r.Seek(3);
  const uint8_t action = r.U8();
  const uint32_t box = r.U32();
  const uint32_t value = r.U32();
  if (!r.ok()) return Drop(s, "bad trade request");
  Trade* t = TradeOfBox(box);
  if (!t) return;
  TradeSide* own = nullptr;
  // The box must be the sender's own, so a trader cannot accept or cancel through the partner's
  // box, and a stranger's request changes nothing.
  for (TradeSide& side : t->sides) {
    if (side.player == s.player && side.box == box) own = &side;
  }
  if (!own) return;
  // A close from either side cancels, and each offer goes back to its owner.
  if (action == kTradeClose) return EndTrade(*t, false);
  // Any other action, including open, is ignored.
  if (action != kTradeAcceptance) return;
  own->accepted = value != 0;
  log::Write(log::Category::Net, "session %u: trade 0x%08X %s", s.id, box,
             own->accepted ? "accepted" : "no longer accepted");
  // When both have accepted, the trade ends at once and no acceptance is sent, because EndTrade
  // closes both windows.
  if (t->sides[0].accepted && t->sides[1].accepted) return EndTrade(*t, true);
  SendAcceptance(*t);
}

// The search starts over after each EndTrade, because ending a trade erases it from trades_ and
// would invalidate an iterator. Each pass removes the trade it found, so the loop stops once the
// player is in none.
void ServerCore::CancelTradesOf(uint32_t player) {
  for (;;) {
    auto it = std::find_if(trades_.begin(), trades_.end(), [&](const Trade& t) {
      return t.sides[0].player == player || t.sides[1].player == player;
    });
    if (it == trades_.end()) return;
    EndTrade(*it, false);
  }
}

}  // namespace kv::server
