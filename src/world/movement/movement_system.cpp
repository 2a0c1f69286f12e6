/*
 * Ties the player's walk, the other mobiles' stepping and the path walker to one world; the
 * player's queue is ticked before the other mobiles.
 */
#include "world/movement/movement_system.h"

#include "world/mobile_object.h"
#include "world/movement/movement_texts.h"
#include "world/world_manager.h"

namespace kv::world::movement {

// Members are built in declaration order, so walk_ exists before pathWalker_ takes a reference to
// it.
MovementSystem::MovementSystem(const WalkContext& context)
    : world_(context.world),
      walk_(context),
      stepper_(context.world, context.timing),
      pathWalker_(context.world, walk_) {}

void MovementSystem::UpdateMovement(uint32_t now) {
  walk_.WalkTick();
  stepper_.UpdateMovement(now);
}

void MovementSystem::SayOverPlayer(std::string_view text) {
  world_.texts().ShowOverhead(world_.player(), text, texts::kClientTextHue, texts::kClientTextFont);
}

void MovementSystem::FollowCommand(MobileObject& target) {
  if (!world_.hasPlayer()) return;
  PlayerObject& player = world_.player();
  // Choosing the player itself stops following and the path walk.
  if (target.IsPlayer()) {
    SayOverPlayer(player.following ? texts::kStoppedFollowing : texts::kNotFollowing);
    player.following = 0;
    pathWalker_.Stop();
    return;
  }
  SayOverPlayer(texts::kNowFollowing);
  player.following = 1;
  player.followSerial = target.serial;
  player.followDx = target.x - player.x;
  player.followDy = target.y - player.y;
}

}  // namespace kv::world::movement
