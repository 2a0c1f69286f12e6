/*
 * Handles the world's requests for signs, the death menu, popup help texts and the server's own
 * windows. Item, shop and trade events are forwarded to the ItemGumps, ShopGumps and TradeGumps
 * members. Replies and choices are built into local buffers and sent through the outbox.
 */
#include "gumps/world_gumps.h"

#include <array>

#include "gumps/bitmap_text.h"
#include "gumps/death_menu_gump.h"
#include "gumps/generic_gump.h"
#include "gumps/gump_opener.h"
#include "gumps/sign_gump.h"
#include "gumps/tooltip_gump.h"
#include "net/requests/gump_replies.h"
#include "net/requests/other_requests.h"
#include "world/mobile_object.h"

namespace kv::gumps {
namespace {}  // namespace

void WorldGumps::SendDeathChoice(int choice) {
  std::array<uint8_t, 8> message{};
  outbox_.Send(net::BuildDeathChoice(message, uint8_t(choice)));
}

void WorldGumps::OpenDeathMenu() {
  const config::Settings* settings = manager_.context().settings;
  // With play-as-ghost assumed, the ghost choice is sent straight away and no menu opens.
  if (settings && settings->assumePlayAsGhost) {
    SendDeathChoice(CDeathMenuGump::kChoiceGhost);
    return;
  }
  // Any earlier death menu is closed first, so at most one is open.
  CloseDeathGump();
  manager_.Add(std::make_unique<CDeathMenuGump>(manager_.context(),
                                                [this](int choice) { SendDeathChoice(choice); }));
}

void WorldGumps::CloseGumpsOf(const world::ItemObject& object) {
  // The shop and trade windows forget the object before its item windows are closed.
  shops_.ObjectGone(object);
  trades_.ObjectGone(object);
  items_.CloseGumpsOf(object);
}

void WorldGumps::RefreshGumpsOf(const world::ItemObject& object) {
  items_.RefreshGumpsOf(object);
  shops_.StockChanged(object);
}

void WorldGumps::ItemAdded(const world::ContainerObject& container, const world::ItemObject&) {
  items_.RefreshContainer(container);
  shops_.StockChanged(container);
}

void WorldGumps::CloseShopGumpsOf(const world::ItemObject& owner) {
  shops_.CloseShopsOf(owner.serial);
}

void WorldGumps::SetShopPrices(world::ContainerObject& container,
                               std::span<const world::ShopPrice> prices) {
  shops_.SetPrices(container, prices);
}

void WorldGumps::OpenContainer(world::ItemObject* object, uint16_t art, bool withObject) {
  // Any art other than the shop kind goes to the item windows.
  if (art != kKindShop) {
    items_.OpenContainer(object, art, withObject);
    return;
  }
  // The shop shows the vendor's sale containers; the opener's first call, without the
  // object, has nothing to show.
  if (withObject && object && object->IsMobile()) {
    // The mobile is the vendor whose sale containers make up the buy window.
    shops_.OpenBuy(static_cast<world::MobileObject&>(*object));
  }
}

void WorldGumps::CloseDragGump() { items_.CloseDragGump(); }

void WorldGumps::CloseDeathGump() {
  manager_.CloseEvery([](const CGump& g) { return g.IsDeathMenu(); });
}

void WorldGumps::OpenSign(const world::SignSpec& sign) {
  // One sign window per object: a new text replaces the old window.
  manager_.CloseEvery([&](const CGump& g) { return g.IsSign() && g.owner == sign.serial; });
  auto gump = std::make_unique<CSignGump>(manager_.context(), 0, 0, sign.art, sign.caption,
                                          sign.text, sign.serial);
  // Centred horizontally and a third of the way down, with both clamped to 0 on a small screen.
  gump->MoveTo(std::max(0, (manager_.screenWidth() - gump->width) / 2),
               std::max(0, (manager_.screenHeight() - gump->height) / 3));
  manager_.Add(std::move(gump));
}

void WorldGumps::OpenGenericGump(const world::GenericGumpSpec& spec) {
  auto gump = std::make_unique<GenericGump>(
      manager_.context(), spec.x, spec.y, spec.layout, spec.lines, spec.serial, spec.gumpId,
      [this](const GumpReply& reply) { SendGumpReply(reply); });
  CGump* added = manager_.Add(std::move(gump));
  // Kept on the screen as a dragged window is.
  added->Move(0, 0, true, nullptr, true);
}

void WorldGumps::SendGumpReply(const GumpReply& reply) {
  std::vector<net::GumpTextEntry> entries;
  // Buffer size: 32 bytes, plus 4 per switch, plus 4 and 2 per UTF-16 unit per text entry; two
  // switches and one entry "abc" give 32 + 8 + 4 + 6 = 50.
  size_t size = 32 + 4 * reply.content.switches.size();
  for (const GumpReplyEntry& entry : reply.content.entries) {
    entries.push_back({entry.id, entry.text});
    size += 4 + 2 * entry.text.size();
  }
  std::vector<uint8_t> message(size);
  outbox_.Send(net::BuildGumpReply(message, reply.serial, reply.gumpId, reply.buttonId,
                                   reply.content.switches, entries));
}

CGump* WorldGumps::popupTip() const {
  for (const auto& gump : manager_.gumps()) {
    // The first tooltip that is not already closing.
    if (gump->IsTooltip() && !gump->closing()) return gump.get();
  }
  return nullptr;
}

void WorldGumps::ShowHelpText(const world::ItemObject& /*object*/, std::u16string_view text) {
  // The old tip closes first, so only one popup tip is shown.
  if (CGump* old = popupTip()) old->Close();
  const config::Settings* settings = manager_.context().settings;
  // Without settings, font 1 and hue 0x3FF are used.
  const int font = settings ? settings->popupHelpTextFont : 1;
  const uint16_t hue = settings ? settings->popupHelpTextColor : 0x3FF;
  manager_.Add(std::make_unique<CTooltipGump>(manager_.context(), Latin1FromUtf16(text), font, hue,
                                              manager_.mouseX(), manager_.mouseY(),
                                              manager_.screenWidth(), manager_.screenHeight()));
}

void WorldGumps::DropPopupTipIfLeft(int mouseX, int mouseY, bool buttonHeld) {
  CGump* tip = popupTip();
  if (!tip) return;
  const CGump* capture = manager_.capture();
  // The capture counts as inside when its parent is the tip itself.
  const bool captureInside = capture && capture->parent() == tip;
  // The tip stays while the pointer is over it, a button is held, or one of its children has the
  // capture.
  if (!tip->ScreenRect().Contains(mouseX, mouseY) && !buttonHeld && !captureInside) tip->Close();
}

}  // namespace kv::gumps
