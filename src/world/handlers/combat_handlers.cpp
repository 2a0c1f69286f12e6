// Combat: swings, the opponent, the attack target and the death screen.
#include <array>

#include "net/requests/other_requests.h"
#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/kept_texts.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

constexpr uint8_t kResurrected = 1;
constexpr uint16_t kDeathMusic = 42;

// The target's highlight changed: its screen area is drawn again.
void RedrawObject(WorldContext& c, uint32_t serial) {
  // Zero is skipped without a lookup, so a target set from or to zero marks only one area.
  if (serial == 0) return;
  ItemObject* object = FindKnown(c, serial);
  // Only an object placed on the map has bounds to mark; unknown or unplaced objects are skipped.
  if (object && object->placed) c.world.painter().MarkDirty(object->bounds);
}

void LeaveWarMode(WorldContext& c) {
  PlayerObject& player = c.world.player();
  // Nothing is sent unless war mode was on, so the server hears only of a real change.
  if (!player.warMode) return;
  player.warMode = 0;
  std::array<uint8_t, 8> buffer{};
  c.Send(net::BuildWarMode(buffer, 0));
}

}  // namespace

void OnSwing(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  // The leading byte and the attacker are read past; only the defender is kept.
  r->Skip(1);
  r->Skip(4);  // the attacker
  const uint32_t defender = r->U32();
  if (!r->ok()) return;
  c.state.lastSwingTarget = defender;
}

void OnAttackerSet(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  if (!r->ok()) return;
  c.world.player().opponent = FindKnown(c, serial);
}

void OnAttackerCleared(WorldContext& c, Bytes m) {
  if (!OpenFields(m)) return;
  c.world.player().opponent = nullptr;
}

void OnAttackTarget(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  if (!r->ok()) return;
  // The target changes before both areas are marked, old then new, so the highlight leaves one
  // object and lands on the other.
  const uint32_t old = c.state.attackTarget;
  c.state.attackTarget = serial;
  RedrawObject(c, old);
  RedrawObject(c, serial);
}

void OnDeathScreen(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t action = r->U8();
  if (!r->ok()) return;
  // Only action 1 counts as resurrection; any other value runs the death sequence below.
  if (action == kResurrected) {
    c.gumps().CloseDeathGump();
    // Alive again: the server's speech is shown once more.
    c.state.dead = false;
    return;
  }
  c.gumps().CloseDragGump();
  c.gumps().CloseDeathGump();
  c.state.dead = true;
  ClearOverheadTexts(c.world.lists().world);
  c.gumps().CloseSecondaryGumps();
  // The tune is forced, so the guard time of the last tune does not hold back the death tune.
  c.sounds().PlayMusic(kDeathMusic, true);
  LeaveWarMode(c);
  c.gumps().OpenDeathMenu();
}

}  // namespace kv::world::handlers
