#pragma once
// The registry of the world around the player: every object the server announced, by
// serial, on the map and in containers, with the cell lists the view draws from and the
// flat lists. The loaded surroundings, the pending deaths, the kept overhead texts and
// the target warnings are classes of their own that the registry owns and hands out.
// One instance, owned by the application; time comes from the clock it is given.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "world/cell_grid.h"
#include "world/events/event_bindings.h"
#include "world/land_objects.h"
#include "world/object_painter.h"
#include "world/view_state.h"
#include "world/world_data.h"
#include "world/world_lists.h"

namespace kv::platform {
class Clock;
}

namespace kv::world {

class ObjectPools;
class WorldSurroundings;
class DeathRecords;
struct PendingDeath;
class KeptTexts;
class TargetWarnings;

// What messages 0x1A, 0x77 and 0x78 announce about an object.
struct ObjectUpdate {
  uint32_t serial = 0;
  uint16_t graphic = 0;  // 0x4000 and above: multi number + 0x4000
  int8_t increment = 0;
  uint16_t amount = 1;
  int x = 0;
  int y = 0;
  int z = 0;
  uint8_t direction = 0;  // bit 7: running
  uint16_t hue = 0;       // as sent; normalised here
  uint8_t flags = 0;
};

// An item announced inside a container (messages 0x25 and 0x3C).
struct ContainerItem {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  int8_t increment = 0;
  uint16_t amount = 1;
  int x = 0;
  int y = 0;
  uint32_t containerSerial = 0;
  uint16_t hue = 0;  // as sent; normalised here
};

inline constexpr std::string_view kCantFollowText = "Can't get there (follow)";
// The longest path the follower plans.
inline constexpr int kFollowPathNodes = 100;

class WorldManager {
 public:
  // `data`, `clock` and `events` must outlive the manager; the events are looked up at
  // each call, so they may be bound after the manager is built.
  WorldManager(WorldData& data, const platform::Clock& clock,
               const EventBindings& events = EventBindings::Nulls());
  ~WorldManager();
  WorldManager(const WorldManager&) = delete;
  WorldManager& operator=(const WorldManager&) = delete;

  // --- What the objects and the handlers reach through the world.
  WorldData& data() const { return data_; }
  const data::TileData& tiles() const { return data_.Tiles(); }
  const platform::Clock& clock() const { return clock_; }
  const EventBindings& events() const { return events_; }
  GumpEvents& gumps() const { return events_.gumps(); }
  SoundEvents& sounds() const { return events_.sounds(); }
  TextEvents& texts() const { return events_.texts(); }
  ObjectPainter& painter() const { return *painter_; }
  // The world view installs its painter; null goes back to the plain one.
  void SetPainter(ObjectPainter* painter);
  ViewState& view() { return view_; }
  const ViewState& view() const { return view_; }
  CellGrid& cells() { return cells_; }
  const CellGrid& cells() const { return cells_; }
  WorldLists& lists() { return lists_; }
  const WorldLists& lists() const { return lists_; }
  int mobileCount() const { return int(lists_.mobiles.size()); }

  // --- The parts of the world the registry owns.
  WorldSurroundings& surroundings() { return *surroundings_; }
  const WorldSurroundings& surroundings() const { return *surroundings_; }
  DeathRecords& deaths() { return *deaths_; }
  const DeathRecords& deaths() const { return *deaths_; }
  KeptTexts& keptTexts() { return *keptTexts_; }
  const KeptTexts& keptTexts() const { return *keptTexts_; }
  TargetWarnings& targetWarnings() { return *targetWarnings_; }

  // --- The player: one object for the whole session, in the all-objects list.
  PlayerObject& player() { return *player_; }
  const PlayerObject& player() const { return *player_; }
  uint32_t playerSerial() const { return playerSerial_; }
  void SetPlayerSerial(uint32_t serial);
  bool IsPlayerSerial(uint32_t serial) const { return serial == playerSerial_; }
  // Whether the player's own cell test (and hiding) may rely on the player's position.
  bool hasPlayer() const { return playerSerial_ != 0; }

  // --- Announced objects.
  // The first object of the all-objects list with that serial (the player included).
  ItemObject* FindObject(uint32_t serial) const;
  MobileObject* FindMobile(uint32_t serial) const;
  // Creates or updates an object on the map; null when it was dropped (out of range).
  ItemObject* UpdateObject(const ObjectUpdate& update);
  // (Re)creates an item inside a container; null when the container is unknown.
  ItemObject* AddToContainer(const ContainerItem& item);
  // An item with that serial: the existing one taken out of its place (with the new
  // graphic and increment), or a new container or plain item by the graphic's flags.
  // Used for worn items (messages 0x78 and 0x2E).
  ItemObject* TakeOrCreateItem(uint32_t serial, uint16_t graphic, int8_t increment);
  // Puts an item on a layer of a mobile or corpse.
  void Equip(ItemObject& item, ItemObject& owner, int layer);
  // Message 0x1D: never the player, not a mobile whose death is pending.
  void DeleteObject(uint32_t serial);
  // The object leaves the world: its overhead texts are kept a while, it is destroyed.
  void DestroyKeepingTexts(ItemObject& item);
  // Unlinks the object from everything, with its contents, and frees it.
  void DestroyObject(CellObject& object);
  void DestroyContents(ContainerObject& container);
  // Empties the container for a new listing of its contents: the items the listing names
  // again as the same object stay (with their own contents and windows) for the listing
  // to update; the rest are destroyed.
  void ReplaceContents(ContainerObject& container, std::span<const ContainerItem> listing);
  // The container's window closed: what it holds is forgotten until it is opened again;
  // a corpse keeps it, and the bank box (layer 29 of the player) goes itself.
  void ForgetShownContents(ContainerObject& container);
  // Puts an object on the map at (x, y, z) and into the flag lists.
  void SetPosition(GameObject& object, int x, int y, int z);
  // Within `range` tiles of the player (a multi's extent widens the range).
  bool InRange(const ItemObject& object, int range) const;
  void SetStatusFlags(ItemObject& object, uint8_t flags);
  // Message 0x4E: the object's own light.
  void SetLightContribution(ItemObject& object, int level);
  // A privileged user may lift anything.
  void SetMayMoveAnything(bool may) { mayMoveAnything_ = may; }
  bool mayMoveAnything() const { return mayMoveAnything_; }

  // --- Objects of the loaded surroundings, placed by their creator.
  LandTileObject* CreateLand(uint16_t landId);
  StretchedLandTileObject* CreateStretchedLand(uint16_t landId, std::array<int8_t, 4> cornerZ);
  GameObject* CreateStatic(uint16_t graphic);

  // --- Graphic effects and placement previews.
  MissileObject* CreateEffect(const EffectSpec& spec);
  PreviewObject* CreatePreview(uint16_t graphic, int x, int y, int z);
  void ClearPreviews();

  // The connection ended: every object but the player goes, with the statics, the
  // land and the pending records; the land is kept aside for entering the same spot again.
  void Clear();
  // For a harness that enters the same spot over and over: what the surroundings hold
  // now, to hand to ResetKeepingSurroundings after a run.
  struct SurroundingsMark {
    uint64_t changes = 0;
    size_t land = 0;
    size_t statics = 0;
    bool operator==(const SurroundingsMark&) const = default;
  };
  SurroundingsMark MarkSurroundings() const;
  // Land objects on the map (land kept aside is not).
  size_t PlacedLand() const;
  // Clear, except that the land and statics stay when the surroundings are still as
  // `mark` saw them and nothing else is left on the map; the player, the view and the
  // target warnings are then as a new manager has them. True when the surroundings
  // stayed; otherwise everything went as in Clear.
  bool ResetKeepingSurroundings(const SurroundingsMark& mark);

  // --- Used by the objects themselves.
  // Takes an item off the mobile, corpse or container that holds it.
  void Unparent(ItemObject& item);

 private:
  ItemObject* CreateAnnounced(uint32_t serial, uint16_t graphic, int8_t increment);
  void UpdateItem(ItemObject& item, const ObjectUpdate& update, int x, int y, int multiNumber);
  void UpdateMobile(MobileObject& mobile, const ObjectUpdate& update, int x, int y);
  void ReplanFollow(const MobileObject& mobile);
  void PlaceMulti(ItemObject& item, int x, int y, int z, int multiNumber);
  void BuildMultiParts(ItemObject& item, int multiNumber);
  void RemoveMultiParts(ItemObject& item);
  void InsertIntoContainer(ContainerObject& container, ItemObject& item);
  void PlaceContained(ContainerObject& container, ItemObject& item, const ContainerItem& added);
  bool IsSameContent(const ContainerObject& container, const ItemObject& item,
                     const ContainerItem& added) const;
  void DestroyContentsIf(ContainerObject& container,
                         const std::function<bool(const ItemObject&)>& goes);
  void ApplyLayerEffects(ItemObject& owner);
  void UnlinkItem(ItemObject& item);
  void ClearAnnounced();
  bool OnlySurroundingsLeft() const;
  void ResetPlayer();
  void HandOverDeath(const PendingDeath& death);
  void ResolveDeathOf(const ItemObject& corpse);

  WorldData& data_;
  const platform::Clock& clock_;
  const EventBindings& events_;
  ObjectPainter plainPainter_;
  ObjectPainter* painter_;
  ViewState view_;
  CellGrid cells_;
  WorldLists lists_;
  std::unique_ptr<ObjectPools> pools_;
  std::unique_ptr<PlayerObject> player_;
  uint32_t playerSerial_ = 0;
  std::unique_ptr<WorldSurroundings> surroundings_;
  std::unique_ptr<DeathRecords> deaths_;
  std::unique_ptr<KeptTexts> keptTexts_;
  std::unique_ptr<TargetWarnings> targetWarnings_;
  bool mayMoveAnything_ = false;
};

}  // namespace kv::world
