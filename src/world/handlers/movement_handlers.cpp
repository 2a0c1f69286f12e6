// The player's walk: rejections, acknowledgements, forced steps, path requests and
// following.
#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/handlers/world_texts.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {
constexpr uint8_t kLastDirection = 7;
}  // namespace

void OnWalkRejected(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(1);  // the sequence: every queued step is dropped anyway
  const uint16_t x = r->U16();
  const uint16_t y = r->U16();
  const uint8_t direction = r->U8();
  const int8_t z = r->I8();
  // All fields are read before one check, so a short read or a missing player leaves the walk
  // untouched.
  if (!r->ok() || !c.world.hasPlayer()) return;
  c.movement().ResetWalk(x, y, z);
  // Only the low three bits are kept, so a byte of 0x83 gives direction 3.
  c.world.player().direction = direction & kDirectionMask;
}

void OnWalkAcknowledged(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t sequence = r->U8();
  const uint8_t notoriety = r->U8();
  if (!r->ok()) return;
  // Notoriety needs a player, but the step is acknowledged either way.
  if (c.world.hasPlayer()) c.world.player().SetNotoriety(notoriety);
  c.movement().AcknowledgeStep(sequence);
}

void OnPlayerStep(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t direction = r->U8();
  // A byte above 7 drops the step rather than being masked, unlike the direction in a walk
  // rejection.
  if (!r->ok() || direction > kLastDirection) return;
  c.movement().ForcedStep(direction);
}

void OnPathRequest(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint16_t x = r->U16();
  const uint16_t y = r->U16();
  const int16_t z = r->I16();
  if (!r->ok()) return;
  c.movement().RequestPath(x, y, z);
}

void OnFollow(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t follower = r->U32();
  const uint32_t target = r->U32();
  if (!r->ok()) return;
  // Either serial being 0 stops following; a nonzero pair whose target is unknown changes nothing,
  // so an earlier follow stays in effect. The state flag and the movement's follow setting are
  // always changed together.
  if (follower == 0 || target == 0) {
    SayOverPlayer(c, texts::kNoLongerFollowing);
    c.state.serverFollow = false;
    c.movement().SetServerFollow(false);
  } else if (FindKnown(c, target)) {
    SayOverPlayer(c, texts::kNowFollowing);
    c.state.serverFollow = true;
    c.movement().SetServerFollow(true);
  }
}

}  // namespace kv::world::handlers
