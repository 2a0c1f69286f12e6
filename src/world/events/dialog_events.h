#pragma once
// Server-described windows: menus, generic gumps, text entry, the hue picker, signs,
// tips, help, profiles, regions, books and maps, and the target cursor.
#include <cstdint>
#include <span>
#include <string_view>

#include "world/events/event_records.h"

namespace kv::world {

class ItemObject;

class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  virtual void OpenMenu(const MenuSpec& menu) = 0;
  virtual void OpenGenericGump(const GenericGumpSpec& gump) = 0;
  virtual void OpenTextEntry(const TextEntrySpec& entry) = 0;
  virtual void OpenHuePicker(uint32_t serial, uint16_t value, uint16_t graphic) = 0;
  virtual void OpenSign(const SignSpec& sign) = 0;
  virtual void OpenTip(const TipSpec& tip) = 0;
  virtual void ShowHelpText(const ItemObject& object, std::u16string_view text) = 0;
  // Unless one is open for that serial.
  virtual void OpenProfile(const ProfileSpec& profile) = 0;
  virtual void ShowRegion(const RegionRecord& region) = 0;
  // The character-creation screen may go on with its pending step.
  virtual void NameReplyArrived() = 0;

  // --- Books and maps.
  virtual void OpenMap(ItemObject& map, const MapDetails& details) = 0;
  // The map commands, the edit-denied line among them, act only on an open map gump;
  // with no map gump (the null) they do nothing.
  virtual bool MapGumpOpen(const ItemObject& map) const = 0;
  // Only for a map item whose gump is open; commands 1..5 move the route pins.
  virtual void MapCommandArrived(ItemObject& map, const MapCommand& command) = 0;
  virtual void FillBookPages(uint32_t book, std::span<const BookPage> pages) = 0;
  virtual void ShowBookHeader(const BookHeader& header) = 0;

  // --- The target cursor.
  // Cancels any current targeting first.
  virtual void BeginTargeting(uint8_t type, uint32_t cursorId, uint8_t flag) = 0;
  virtual void ShowMultiPreview(uint16_t multi, int dx, int dy, int dz) = 0;
  virtual void ShowPartsPreview(int x, int y, int z, std::span<const PreviewPart> parts) = 0;
};

}  // namespace kv::world
