#pragma once
// What the world asks of the gump manager: the gumps that show an object, container,
// spellbook and shop gumps, the status and skill gumps, and the gumps the world closes.
#include <cstdint>

#include "world/events/event_records.h"

namespace kv::world {

class ItemObject;
class ContainerObject;

class GumpEvents {
 public:
  virtual ~GumpEvents() = default;

  // --- Gumps that show an object.
  // Closes every open gump that shows the object (it died, hid or left).
  virtual void CloseGumpsOf(const ItemObject& object) = 0;
  // Redraws every open gump that shows the object (paperdoll, status, container).
  virtual void RefreshGumpsOf(const ItemObject& object) = 0;
  // An item entered a container whose gump is open.
  virtual void ItemAdded(const ContainerObject& container, const ItemObject& item) = 0;
  // Opens the gump of gump art `art` for the object (null: a gump without one);
  // `withObject` tells the opener that the gump shows the object's contents.
  virtual void OpenContainer(ItemObject* object, uint16_t art, bool withObject) = 0;
  virtual void OpenSpellbook(ContainerObject& book) = 0;
  // Redraws the container's gump over its whole area.
  virtual void RefreshContainerGump(const ContainerObject& container) = 0;
  // Closes the open gump of that art (the kinds opened without an object).
  virtual void CloseGumpOfArt(uint16_t art) = 0;
  virtual void CloseShopGumpsOf(const ItemObject& owner) = 0;

  // --- Gumps the world closes or refreshes.
  virtual void CloseTransientGump() = 0;
  virtual void CloseDragGump() = 0;
  virtual void CloseDeathGump() = 0;
  // The player died: the choice between playing as a ghost and resurrecting.
  virtual void OpenDeathMenu() = 0;
  virtual void CloseSecondaryGumps() = 0;
  // The gump registered for light changes.
  virtual void RefreshLightGump() = 0;
  // A step was asked for: the transient gump closes, and so does every container gump
  // whose object is no longer within reach and sight.
  virtual void CloseGumpsAfterStep() = 0;

  // --- Status and skills.
  // Copied into every status gump of the mobile, which is redrawn.
  virtual void ShowStatus(const MobileStatus& status) = 0;
  // The player's gold for the open gumps of the second kind.
  virtual void ShowPlayerGold(uint32_t gold) = 0;
  virtual void ShowAttributes(const MobileAttributes& attributes) = 0;
  // The mobile's status flags changed.
  virtual void RedrawStatus(uint32_t serial) = 0;
  // A full skill list arrived: opens the skills gump if it was asked for, else refreshes.
  virtual void SkillListArrived() = 0;
  virtual void OpenSkills(int x, int y) = 0;
  virtual void RefreshSkills() = 0;
};

}  // namespace kv::world
