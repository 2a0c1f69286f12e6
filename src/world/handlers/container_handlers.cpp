// Containers, equipment and dragging.
#include <string>
#include <vector>

#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/handlers/world_texts.h"
#include "world/serial.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

constexpr uint16_t kRefreshOrSpellbookArt = 0xFFFF;
constexpr uint16_t kObjectlessArtA = 500;
constexpr uint16_t kObjectlessArtB = 501;
constexpr uint16_t kToggledArtA = 0x1392;
constexpr uint16_t kToggledArtB = 0x1393;
constexpr uint16_t kTwiceOpenedArtA = 10;
constexpr uint16_t kTwiceOpenedArtB = 0x30;
constexpr uint32_t kToggleOpen = 1;
constexpr uint32_t kToggleClose = 0;
// Size of one record as ReadContainerItem reads it: 4 + 2 + 1 + 2 + 2 + 2 + 4 + 2 = 19 bytes, used
// to bound a contents count before any record is read.
constexpr size_t kContentRecordBytes = 19;

// Reads the fields in wire order; a short message leaves the reader failed, and every caller
// checks that before using the item.
ContainerItem ReadContainerItem(Reader& r) {
  ContainerItem item;
  item.serial = r.U32();
  item.graphic = r.U16();
  item.increment = r.I8();
  item.amount = r.U16();
  item.x = r.U16();
  item.y = r.U16();
  item.containerSerial = r.U32();
  item.hue = r.U16();
  return item;
}

ContainerObject* FindContainer(const WorldContext& c, uint32_t serial) {
  ItemObject* object = FindKnown(c, serial);
  // The cast happens only after CanContain succeeds; a known object that cannot contain yields
  // null, just like an unknown serial.
  return object && object->CanContain() ? static_cast<ContainerObject*>(object) : nullptr;
}

// Adds the item unless that would put a holder inside what it holds.
void AddItem(WorldContext& c, const ContainerItem& item) {
  const ContainerObject* container = FindContainer(c, item.containerSerial);
  // An unknown container or a refused move drops the item without any message.
  if (!container || !MayMoveInto(c, item.serial, *container)) return;
  c.world.AddToContainer(item);
}

void OpenArtWithObject(WorldContext& c, ItemObject* object, uint16_t art) {
  if (!object || !object->CanContain()) return;
  // For these two arts OpenContainer is called twice, first with false and then with true; every
  // other art gets only the second call.
  if (art == kTwiceOpenedArtA || art == kTwiceOpenedArtB) {
    c.gumps().OpenContainer(object, art, false);
  }
  c.gumps().OpenContainer(object, art, true);
}

// Puts a rejected item back where it was lifted from.
void RestoreDragged(WorldContext& c, const DragRecord& d) {
  // Priority order: a recorded container takes the item back, else a recorded owner re-equips it,
  // else it returns to the world.
  if (d.containerSerial != 0) {
    AddItem(c, {d.serial, d.graphic, d.increment, d.amount, d.x, d.y, d.containerSerial, d.hue});
  } else if (d.ownerSerial != 0) {
    if (ItemObject* owner = FindKnown(c, d.ownerSerial)) {
      EquipOn(c, *owner, d.serial, d.graphic, d.increment, d.hue, d.layer);
    }
  } else if (!c.world.hasPlayer() || !c.world.IsPlayerSerial(d.serial)) {
    ObjectUpdate u;
    u.serial = d.serial;
    u.graphic = d.graphic;
    u.increment = d.increment;
    u.amount = d.amount;
    u.x = d.x;
    u.y = d.y;
    u.z = d.z;
    u.hue = d.hue;
    u.flags = d.flags;
    c.world.UpdateObject(u);
  }
}

}  // namespace

void OnOpenContainer(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const uint16_t art = r->U16();
  if (!r->ok()) return;
  ItemObject* object = FindKnown(c, serial);
  switch (art) {
    // This art redraws a container that already has a gump, or opens it as a spellbook when it has
    // none; an unknown or non-container serial does nothing.
    case kRefreshOrSpellbookArt:
      if (ContainerObject* container = FindContainer(c, serial)) {
        if (container->gump) {
          c.gumps().RefreshContainerGump(*container);
        } else {
          c.gumps().OpenSpellbook(*container);
        }
      }
      break;
    case kObjectlessArtA:
    case kObjectlessArtB:
      c.gumps().OpenContainer(object, art, false);
      break;
    case kToggledArtA:
    case kToggledArtB:
      // The serial field acts as a switch here: 1 opens the art's gump with no object, 0 closes
      // it, and any other value does nothing.
      if (serial == kToggleOpen) c.gumps().OpenContainer(nullptr, art, false);
      if (serial == kToggleClose) c.gumps().CloseGumpOfArt(art);
      break;
    default:
      // Any other art opens only for a known object that can contain.
      OpenArtWithObject(c, object, art);
      break;
  }
}

void OnAddToContainer(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const ContainerItem item = ReadContainerItem(*r);
  if (!r->ok()) return;
  // A single add clears the bulk-load flag before the item is placed.
  c.state.loadingContents = false;
  AddItem(c, item);
}

void OnContainerContents(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint16_t count = r->U16();
  // Checks that the whole payload fits before reserving: 3 records need 57 bytes, so a count of 3
  // with 50 bytes left is dropped.
  if (!r->ok() || size_t(count) * kContentRecordBytes > r->remaining()) return;
  std::vector<ContainerItem> items;
  items.reserve(count);
  for (int i = 0; i < count; ++i) items.push_back(ReadContainerItem(*r));
  // A count of 0 ends here without touching any container.
  if (items.empty()) return;

  // The first record's container serial stands for the whole batch when closing shop gumps,
  // replacing contents and refreshing.
  const uint32_t containerSerial = items.front().containerSerial;
  if (ContainerObject* container = FindContainer(c, containerSerial)) {
    if (container->parent) c.gumps().CloseShopGumpsOf(*container->parent);
    c.world.ReplaceContents(*container, items);
  }
  // loadingContents is true only while the batch is added, and it is cleared before the refresh.
  c.state.loadingContents = true;
  // This pass runs even when the lookup above failed; each item resolves its own container inside
  // AddItem.
  for (const ContainerItem& item : items) AddItem(c, item);
  c.state.loadingContents = false;
  if (ContainerObject* container = FindContainer(c, containerSerial)) {
    c.gumps().RefreshContainerGump(*container);
  }
}

void OnEquipItem(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const uint16_t graphic = r->U16();
  const int8_t increment = r->I8();
  const uint8_t layer = r->U8();
  const uint32_t ownerSerial = r->U32();
  const uint16_t hue = r->U16();
  if (!r->ok()) return;
  ItemObject* owner = FindKnown(c, ownerSerial);
  if (!owner) return;
  // The owner leaves its cell while it is equipped and is put back only if it was placed before,
  // so an unplaced owner stays out.
  const bool wasPlaced = owner->placed != 0;
  if (wasPlaced) owner->RemoveFromCell();
  EquipOn(c, *owner, serial, graphic, increment, hue, layer);
  if (wasPlaced) owner->PlaceInCell();
}

void OnLiftRejected(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t reason = r->U8();
  if (!r->ok()) return;
  if (c.state.drag) {
    // The record is copied and the drag cleared before restoring, so nothing in RestoreDragged
    // sees a drag in progress.
    const DragRecord record = *c.state.drag;
    c.state.drag.reset();
    RestoreDragged(c, record);
  }
  c.gumps().CloseDragGump();
  // The reason indexes the rejection texts; a value past the table prints nothing, while the drag
  // gump still closes.
  if (reason < texts::kLiftRejected.size()) {
    c.lines.PrintSystemMessage(texts::kLiftRejected[reason]);
  }
}

void OnDropCleared(WorldContext& c, Bytes m) {
  if (!OpenFields(m)) return;
  // Clears the drag only when the message fields open; the payload itself is never read.
  c.state.drag.reset();
}

void OnDropAccepted(WorldContext& c, Bytes m) {
  if (!OpenFields(m)) return;
  // Handled exactly like OnDropCleared: the drag record is dropped and nothing is restored.
  c.state.drag.reset();
}

}  // namespace kv::world::handlers
