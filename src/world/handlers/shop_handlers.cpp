// Vendors, secure trade and bulletin boards.
#include <array>
#include <string>
#include <vector>

#include "net/requests/trade_requests.h"
#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

// Flag values of the shop-closed message; OnShopClosed drops any other value and sends no event.
constexpr uint8_t kShopReset = 1;
constexpr uint8_t kShopClose = 0;
// Action codes of the secure-trade message; only kTradeOpen is checked on arrival, and
// kTradeCancel is only ever sent back.
constexpr uint8_t kTradeOpen = 0;
constexpr uint8_t kTradeCancel = 1;
// Kinds of the bulletin-board message, chosen by its first byte in OnBulletinBoard; any other kind
// is ignored.
constexpr uint8_t kBoardOpen = 0;
constexpr uint8_t kBoardSummary = 1;
constexpr uint8_t kBoardMessage = 2;
// Lines past this many are still read, so the reader stays in step and ok() covers the whole
// message, but they are then dropped.
constexpr size_t kMaxBoardLines = 80;

ShopPrice ReadShopPrice(Reader& r) {
  ShopPrice price;
  price.price = r.U32();
  price.name = ReadShortText(r);
  return price;
}

SellEntry ReadSellEntry(Reader& r) {
  SellEntry entry;
  entry.serial = r.U32();
  entry.graphic = r.U16();
  entry.hue = r.U16();
  entry.amount = r.U16();
  entry.price = r.U16();
  entry.name = ReadLongText(r);
  return entry;
}

// Refuses an offered trade by sending a cancel action that names the trade's first container, with
// both trailing fields zero, built in a 32-byte stack buffer.
void AnswerTradeWithCancel(WorldContext& c, const TradeAction& trade) {
  std::array<uint8_t, 32> buffer{};
  c.Send(net::BuildTradeAction(buffer, kTradeCancel, trade.firstContainer, 0, 0));
}

void OpenBoard(WorldContext& c, Reader& r) {
  const uint32_t serial = r.U32();
  const std::string name = ReadRestText(r);
  if (!r.ok()) return;
  if (ItemObject* board = FindKnown(c, serial)) c.trade().OpenBoard(*board, name);
}

void AddBoardSummary(WorldContext& c, Reader& r) {
  BoardSummary s;
  s.board = r.U32();
  s.message = r.U32();
  s.parent = r.U32();
  s.poster = ReadShortText(r);
  s.subject = ReadShortText(r);
  s.time = ReadShortText(r);
  if (!r.ok()) return;
  ItemObject* board = FindKnown(c, s.board);
  ItemObject* message = FindKnown(c, s.message);
  // The board is cast to ContainerObject, so it must report CanContain; the message only has to be
  // a known item.
  if (!board || !board->CanContain() || !message) return;
  c.trade().AddBoardSummary(*static_cast<ContainerObject*>(board), *message, s);
}

void OpenBoardMessage(WorldContext& c, Reader& r) {
  BoardMessage body;
  r.Skip(4);  // the board
  body.message = r.U32();
  body.poster = ReadShortText(r);
  body.subject = ReadShortText(r);
  body.time = ReadShortText(r);
  r.Skip(4);
  const uint8_t pairCount = r.U8();
  // Skips pairCount four-byte records whose content is not used, at most 255 × 4 = 1020 bytes.
  r.Skip(size_t(pairCount) * 4);
  const uint8_t lineCount = r.U8();
  // Stops at the first failed read; the check after the loop then drops the whole message instead
  // of showing part of the body.
  for (int i = 0; i < lineCount && r.ok(); ++i) {
    std::string line = ReadShortText(r);
    if (body.lines.size() < kMaxBoardLines) body.lines.push_back(std::move(line));
  }
  if (!r.ok()) return;
  if (ItemObject* message = FindKnown(c, body.message)) c.trade().OpenBoardMessage(*message, body);
}

}  // namespace

void OnShopPrices(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const uint8_t count = r->U8();
  std::vector<ShopPrice> prices;
  // count is one byte, so there are at most 255 prices, and all of them are parsed before the
  // container is looked up.
  for (int i = 0; i < count && r->ok(); ++i) prices.push_back(ReadShopPrice(*r));
  if (!r->ok()) return;
  ItemObject* container = FindKnown(c, serial);
  if (!container || !container->CanContain()) return;
  c.trade().SetShopPrices(*static_cast<ContainerObject*>(container), prices);
}

// The vendor serial is passed on without a FindKnown lookup, unlike the shop prices, and count can
// reach 65535.
void OnSellList(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t vendor = r->U32();
  const uint16_t count = r->U16();
  std::vector<SellEntry> entries;
  for (int i = 0; i < count && r->ok(); ++i) entries.push_back(ReadSellEntry(*r));
  if (!r->ok()) return;
  c.trade().OpenSellList(vendor, entries);
}

void OnShopClosed(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t vendor = r->U32();
  const uint8_t flag = r->U8();
  // Example: flag 1 becomes ShopClosed(vendor, true), flag 0 becomes ShopClosed(vendor, false),
  // and flag 2 is dropped with no event.
  if (!r->ok() || (flag != kShopReset && flag != kShopClose)) return;
  c.trade().ShopClosed(vendor, flag == kShopReset);
}

void OnSecureTrade(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  TradeAction trade;
  trade.action = r->U8();
  trade.serial = r->U32();
  trade.firstContainer = r->U32();
  trade.secondContainer = r->U32();
  const bool hasName = r->U8() != 0;
  // The name runs to the end of the message and is read only when the byte before it is nonzero.
  if (hasName) trade.name = ReadRestText(*r);
  if (!r->ok()) return;
  // An open request from an ignored name is cancelled at once and never reaches trade(); every
  // other action, including an open without a name, is passed on.
  if (trade.action == kTradeOpen && hasName && c.texts().IsIgnored(trade.name)) {
    AnswerTradeWithCancel(c, trade);
    return;
  }
  c.trade().TradeChanged(trade);
}

void OnBulletinBoard(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t kind = r->U8();
  if (!r->ok()) return;
  switch (kind) {
    case kBoardOpen:
      OpenBoard(c, *r);
      break;
    case kBoardSummary:
      AddBoardSummary(c, *r);
      break;
    case kBoardMessage:
      OpenBoardMessage(c, *r);
      break;
    default:
      break;
  }
}

}  // namespace kv::world::handlers
