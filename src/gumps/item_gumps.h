#pragma once
// The item windows the world asks for: container windows (cascaded; the backpack at the
// right), paperdolls (the server opens them as gump 10 on a mobile), the drag picture,
// and their refreshes and closes as objects change or go.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "gumps/container_gump.h"
#include "gumps/drag_gump.h"
#include "gumps/gump_manager.h"
#include "gumps/item_hands.h"
#include "gumps/paperdoll_gump.h"
#include "gumps/spellbook_gump.h"

namespace kv::world {
class ContainerObject;
class ItemObject;
class MobileObject;
}  // namespace kv::world

namespace kv::gumps {

class ItemGumps {
 public:
  static constexpr uint16_t kPaperdollArt = 10;

  explicit ItemGumps(GumpManager& manager) : manager_(manager) {}

  // Without hands no item window opens.
  void SetHands(ItemHands* hands, PaperdollCommands* commands) {
    hands_ = hands;
    commands_ = commands;
  }

  void OpenContainer(world::ItemObject* object, uint16_t art, bool withObject);
  // The book's window, centred; an open one comes to the front and shows the contents.
  CSpellbookGump* OpenSpellbook(world::ContainerObject& book);
  CPaperdollGump* OpenPaperdoll(world::MobileObject& mobile, bool isPlayer);
  void OpenDrag(const HeldItem& held, int x, int y);
  void CloseDragGump();
  // The object goes away: its windows stop reading it and close.
  void CloseGumpsOf(const world::ItemObject& object);
  void RefreshGumpsOf(const world::ItemObject& object);
  void RefreshContainer(const world::ContainerObject& container);
  // After a step: container windows whose container is out of the player's reach close.
  void CloseOutOfReach();
  // The name a mobile's paperdoll shows (its last status).
  void NameArrived(uint32_t serial, const std::string& name);

 private:
  template <class Fn>
  void ForEachShowing(uint32_t serial, Fn fn);

  GumpManager& manager_;
  ItemHands* hands_ = nullptr;
  PaperdollCommands* commands_ = nullptr;
  std::unordered_map<uint32_t, std::string> names_;
  int cascade_ = 0;
};

}  // namespace kv::gumps
