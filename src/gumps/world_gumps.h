#pragma once
// The windows the world asks for: signs, the death menu and its choice, the server's
// help texts for objects, the server's own windows, status and skills. The rest of the
// world's gump requests (containers, menus, books ...) keep the null behaviour until
// those windows exist. It also sends the windows' requests.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/system_lines.h"
#include "gumps/gump_manager.h"
#include "gumps/item_gumps.h"
#include "gumps/shop_gumps.h"
#include "gumps/skill_groups.h"
#include "gumps/skill_gump.h"
#include "gumps/trade_gumps.h"
#include "net/outbox.h"
#include "world/events/null_events.h"
#include "world/handlers/handler_state.h"

namespace kv::gumps {

struct GumpReply;

class WorldGumps final : public world::NullEvents, public GumpRequests {
 public:
  WorldGumps(GumpManager& manager, const net::Outbox& outbox)
      : manager_(manager), outbox_(outbox) {}

  // GumpEvents: the item windows.
  void CloseGumpsOf(const world::ItemObject& object) override;
  void RefreshGumpsOf(const world::ItemObject& object) override;
  void ItemAdded(const world::ContainerObject& container, const world::ItemObject&) override;
  void OpenContainer(world::ItemObject* object, uint16_t art, bool withObject) override;
  void CloseShopGumpsOf(const world::ItemObject& owner) override;
  void OpenSpellbook(world::ContainerObject& book) override { items_.OpenSpellbook(book); }
  void RefreshContainerGump(const world::ContainerObject& container) override {
    items_.RefreshContainer(container);
  }
  void CloseDragGump() override;
  void CloseGumpsAfterStep() override { items_.CloseOutOfReach(); }
  void ShowStatus(const world::MobileStatus& status) override;
  // GumpEvents
  void OpenDeathMenu() override;
  void CloseDeathGump() override;
  // TradeEvents: the shop windows.
  void SetShopPrices(world::ContainerObject& container,
                     std::span<const world::ShopPrice> prices) override;
  void OpenSellList(uint32_t vendor, std::span<const world::SellEntry> entries) override {
    shops_.OpenSell(vendor, entries);
  }
  void ShopClosed(uint32_t vendor, bool reset) override { shops_.Closed(vendor, reset); }
  void TradeChanged(const world::TradeAction& action) override { trades_.Changed(action); }
  // DialogEvents
  void OpenSign(const world::SignSpec& sign) override;
  void ShowHelpText(const world::ItemObject& object, std::u16string_view text) override;
  void OpenGenericGump(const world::GenericGumpSpec& gump) override;
  // Status and skills
  void ShowAttributes(const world::MobileAttributes& attributes) override;
  void SkillListArrived() override;
  void OpenSkills(int x, int y) override;
  void RefreshSkills() override;

  // GumpRequests
  uint32_t PlayerSerial() const override { return playerSerial_; }
  void RequestStatus(uint32_t serial) override;
  void RequestSkills() override;
  void UseSkill(int skill) override;
  void CastSpell(int spell) override;
  int LastSpell() const override { return lastSpell_; }
  // A spell cast another way (a macro) becomes the last spell cast too.
  void NoteSpellCast(int spell) { lastSpell_ = spell; }
  void SystemMessage(std::string_view text) override;

  void SetPlayerSerial(uint32_t serial) { playerSerial_ = serial; }
  void SetSystemLines(SystemLineSink* lines) { lines_ = lines; }
  // The skill groups of `dir` ("skillgrp.mul", saved there on every change) and the
  // skills list of the install: a use flag and a NUL-ended name per record.
  void LoadSkillData(const std::string& dir, const std::vector<std::vector<uint8_t>>& records);
  // The server's skill values and names; null: none.
  void SetSkillState(const world::handlers::WorldHandlerState* state) { skillState_ = state; }
  // Every skill: the server's names, else the install's, else the nine built in.
  std::vector<SkillInfo> Skills() const;
  SkillGroups& skillGroups() { return skillGroups_; }

  ItemGumps& items() { return items_; }
  ShopGumps& shops() { return shops_; }
  TradeGumps& trades() { return trades_; }
  // The popup tooltip on screen, or null.
  CGump* popupTip() const;
  // The popup tooltip goes once the pointer has left it, with no button held and the
  // capture not inside it.
  void DropPopupTipIfLeft(int mouseX, int mouseY, bool buttonHeld);

 private:
  void SendDeathChoice(int choice);
  void SendGumpReply(const GumpReply& reply);

  GumpManager& manager_;
  const net::Outbox& outbox_;
  uint32_t playerSerial_ = 0;
  SystemLineSink* lines_ = nullptr;
  const world::handlers::WorldHandlerState* skillState_ = nullptr;
  bool skillsRequested_ = false;
  // Shared by every spellbook and the macros.
  int lastSpell_ = -1;
  SkillGroups skillGroups_;
  std::string skillDir_;
  std::vector<SkillInfo> installSkills_;
  ItemGumps items_{manager_};
  ShopGumps shops_{manager_, outbox_};
  TradeGumps trades_{manager_, shops_};
};

}  // namespace kv::gumps
