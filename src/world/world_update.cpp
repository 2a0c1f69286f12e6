// Objects announced on the map (messages 0x1A, 0x77, 0x78): creation, update in place,
// multis, the step queue of mobiles and following.
#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "world/hue.h"
#include "world/kept_texts.h"
#include "world/object_pools.h"
#include "world/serial.h"
#include "world/world_manager.h"

namespace kv::world {

namespace {

// Distance in tiles, per axis, within which the player following a mobile plans no new path.
inline constexpr int kFollowDistance = 3;

// Steps are the same only if every field matches, so a change of graphic, direction or flags alone
// is still queued.
bool SameStep(const MobileStep& a, const MobileStep& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.graphic == b.graphic &&
         a.direction == b.direction && a.flags == b.flags;
}

}  // namespace

// Returns the object, or null when it ends up out of range and not kept; it has then already been
// destroyed, with its texts kept.
ItemObject* WorldManager::UpdateObject(const ObjectUpdate& update) {
  int x = update.x;
  int y = update.y;
  // In the surface region each announced coordinate is adjusted against the player's by
  // WrapTowardPlayer before any use, including the range test at the end.
  if (InSurfaceRegion(player_->x)) {
    x = WrapTowardPlayer(x, player_->x, kSurfaceWidth);
    y = WrapTowardPlayer(y, player_->y, kSurfaceHeight);
  }
  int multiNumber = -1;
  uint16_t graphic = update.graphic;
  // Graphics from kMultiGraphicBase up name a multi: kMultiGraphicBase + 5 is multi 5. It keeps
  // graphic 1 until BuildMultiParts sets the real one.
  if (graphic >= kMultiGraphicBase) {
    multiNumber = graphic - kMultiGraphicBase;
    graphic = 1;
  }

  ItemObject* object = FindObject(update.serial);
  bool isNew = object == nullptr;
  if (isNew) {
    object = CreateAnnounced(update.serial, graphic, update.increment);
    // A new mobile takes its running flag from kRunningBit and its direction from the low seven
    // bits, and is positioned here; a new item gets its position in UpdateItem.
    if (object->IsMobile()) {
      auto& mobile = static_cast<MobileObject&>(*object);
      mobile.running = (update.direction & kRunningBit) ? 1 : 0;
      mobile.direction = update.direction & 0x7F;
      mobile.hue = NormaliseHue(update.hue);
      SetPosition(mobile, x, y, update.z);
      SetStatusFlags(mobile, update.flags);
      mobile.idle = 0;
    } else {
      object->direction = update.direction;
      object->amount = update.amount;
      object->hue = NormaliseHue(update.hue);
      SetStatusFlags(*object, update.flags);
    }
  } else if (!object->IsMobile() && !object->IsMulti()) {
    object->RemoveFromWorld();  // it may be leaving a container
  }

  if (object->IsMobile()) {
    UpdateMobile(static_cast<MobileObject&>(*object), update, x, y);
  } else {
    UpdateItem(*object, update, x, y, multiNumber);
    // Only a corpse announced now resolves a death; updates to a known corpse do not.
    if (isNew && object->IsCorpse()) ResolveDeathOf(*object);
  }
  if (isNew) keptTexts_->Restore(*object, object->serial);
  // Kept objects survive being out of range here; RangeCull takes them out and back.
  if (!InRange(*object, kUpdateRange) && !object->IsKept()) {
    DestroyKeepingTexts(*object);
    return nullptr;
  }
  return object;
}

void WorldManager::UpdateItem(ItemObject& item, const ObjectUpdate& update, int x, int y,
                              int multiNumber) {
  item.direction = update.direction;
  item.increment = update.increment;
  item.amount = update.amount;
  SetStatusFlags(item, update.flags);
  item.hue = NormaliseHue(update.hue);
  // A negative number means a plain item: any multi parts it had are destroyed before it takes the
  // plain graphic.
  if (multiNumber < 0) {
    if (item.multi) {
      RemoveMultiParts(item);
      item.multi.reset();
    }
    item.graphic = update.graphic & kGraphicMask;
    SetPosition(item, x, y, update.z);
  } else {
    PlaceMulti(item, x, y, update.z, multiNumber);
  }
}

void WorldManager::UpdateMobile(MobileObject& mobile, const ObjectUpdate& update, int x, int y) {
  mobile.lastUpdate = clock_.TickCount();
  MobileStep next{int16_t(x),        int16_t(y),
                  int16_t(update.z), uint16_t(update.graphic & kGraphicMask),
                  update.direction,  update.flags};
  // A full queue means the mobile is too far behind. The queue is cleared and the mobile moved
  // directly, and it goes into a cell only while it is still in the world.
  if (mobile.stepCount >= kStepQueueSize) {
    // Too far behind to walk: jump to the announced place.
    mobile.RemoveFromCell();
    mobile.z = next.z;
    mobile.graphic = next.graphic;
    mobile.x = next.x;
    mobile.y = next.y;
    mobile.direction = update.direction & 0x7F;
    mobile.framesLeft = 1;
    mobile.hue = NormaliseHue(update.hue);
    mobile.stepCount = 0;
    mobile.idle = 0;
    if (!mobile.removedFromWorld) mobile.PlaceInCell();
  } else if (!SameStep(next, mobile.LastQueuedPosition())) {
    mobile.steps[mobile.stepCount++] = next;
  }
  ReplanFollow(mobile);
}

void WorldManager::ReplanFollow(const MobileObject& mobile) {
  const PlayerObject& player = *player_;
  // Applies only while the player follows this very mobile, and never to the player itself.
  if (!player.following || player.followSerial != mobile.serial || mobile.IsPlayer()) return;
  MobileStep target = mobile.LastQueuedPosition();
  // Measured to the last queued step, where the mobile is heading: target (10, 10) against the
  // player at (14, 12) is 4, beyond kFollowDistance, so a path is planned.
  int distance = std::max(std::abs(target.x - player.x), std::abs(target.y - player.y));
  if (distance <= kFollowDistance) return;
  // When the path walk cannot be started, following stops with a system line.
  if (!events_.movement().WalkPathTo(target.x, target.y, target.z, kFollowPathNodes)) {
    texts().SystemLine(kCantFollowText);
    events_.movement().StopPathWalk();
  }
}

void WorldManager::PlaceMulti(ItemObject& item, int x, int y, int z, int multiNumber) {
  if (!item.multi) item.multi = std::make_unique<MultiInstance>();
  MultiInstance& multi = *item.multi;
  // A new multi number rebuilds the parts, and a rebuild always repositions them.
  bool rebuilt = multi.number != multiNumber;
  if (rebuilt) BuildMultiParts(item, multiNumber);
  // Same number, same spot and still in the world: nothing to do.
  if (!rebuilt && multi.placed && !item.removedFromWorld && multi.placedX == x &&
      multi.placedY == y && multi.placedZ == z) {
    return;
  }
  // The item and all parts leave the world before being set again at the new origin, each part at
  // its own offset.
  item.RemoveFromWorld();
  for (MultiPart& part : multi.parts) part.object->RemoveFromWorld();
  SetPosition(item, x, y, z);
  for (MultiPart& part : multi.parts) {
    SetPosition(*part.object, x + part.dx, y + part.dy, z + part.dz);
  }
  multi.placedX = int16_t(x);
  multi.placedY = int16_t(y);
  multi.placedZ = int16_t(z);
  multi.placed = true;
}

void WorldManager::BuildMultiParts(ItemObject& item, int multiNumber) {
  RemoveMultiParts(item);
  MultiInstance& multi = *item.multi;
  multi.number = multiNumber;
  std::optional<data::MultiDescription> description = data_.Multi(uint32_t(multiNumber));
  // Without a description the item gets graphic 1 and no parts.
  item.graphic = description ? (description->graphic & kGraphicMask) : 1;
  if (!description) return;
  for (const data::MultiComponent& component : description->components) {
    GameObject* part = pools_->statics.Create(*this, component.graphic);
    // Parts are kept objects on the kept list, so DestroyOutsideWindow skips them and RangeCull
    // takes them out and back with the range.
    part->SetKept();
    lists_.kept.PushBack(part);
    multi.parts.push_back({part, component.x, component.y, component.z});
    // extent is the largest absolute x or y offset: parts at (-3, 2) and (4, -1) give 4.
    multi.extent = std::max({multi.extent, std::abs(int(component.x)), std::abs(int(component.y))});
  }
}

void WorldManager::RemoveMultiParts(ItemObject& item) {
  if (!item.multi) return;
  MultiInstance& multi = *item.multi;
  for (MultiPart& part : multi.parts) DestroyObject(*part.object);
  multi.parts.clear();
  multi.extent = 0;
  multi.placed = false;
  // Number -1 matches no multi number, so the next PlaceMulti rebuilds the parts.
  multi.number = -1;
}

}  // namespace kv::world
