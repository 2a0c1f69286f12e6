/*
 * Serves the player's pointer on the world view: it finds objects under the pointer and carries
 * out the actions the click logic in WorldClicks asks for. Clicks go into WorldClicks, which calls
 * back through ObjectAt, Targeting and the action members. The actions send requests through the
 * world context, or pass to the movement system, the lifter or the question asker. Targeting state
 * lives in the world context, and AnswerTarget and CancelTarget each clear it before sending, so a
 * cursor is answered at most once.
 */
#include "app/world_pointer.h"

#include <array>
#include <vector>

#include "net/requests/item_requests.h"
#include "platform/events.h"
#include "world/item_objects.h"
#include "world/mobile_object.h"
#include "world/target_warnings.h"

namespace kv::app {

using input::ClickedObject;

namespace {

// Position is always filled. Terrain and non-game objects stop there, statics add their graphic
// only, and items and mobiles add serial and kind.
ClickedObject Describe(const world::CellObject& object) {
  ClickedObject clicked;
  clicked.x = object.x;
  clicked.y = object.y;
  clicked.z = object.z;
  if (object.IsTerrain() || !object.IsGameObject()) return clicked;
  const auto& game = static_cast<const world::GameObject&>(object);
  clicked.graphic = game.graphic;
  // Statics are game objects that cannot be contained; they have no serial.
  if (!object.CanBeContained()) return clicked;
  const auto& item = static_cast<const world::ItemObject&>(object);
  clicked.serial = item.serial;
  clicked.isMobile = object.IsMobile();
  // Multis count as neither item nor mobile.
  clicked.isItem = !clicked.isMobile && !item.IsMulti();
  return clicked;
}

}  // namespace

WorldPointerSession::WorldPointerSession(const platform::Clock& clock, WorldSession& world,
                                         ViewSession& view,
                                         world::movement::MovementSystem& movement,
                                         std::function<std::pair<int, int>()> viewOffset)
    : world_(world),
      view_(view),
      movement_(movement),
      viewOffset_(std::move(viewOffset)),
      clicks_(clock, *this) {}

std::optional<input::WorldPointer::Picked> WorldPointerSession::Pick(int viewX, int viewY) {
  // View coordinates are used as given, unlike ObjectAtScreen, which subtracts the view's offset
  // first.
  world::CellObject* object = view_.renderer().view().PickObject(viewX, viewY, false);
  if (!object) return std::nullopt;
  const world::WorldManager& world = world_.world();
  // The player is recognised by pointer identity with the world's player object.
  bool isPlayer = world.hasPlayer() && object == &world.player();
  return Picked{object->x, object->y, object->z, isPlayer};
}

void WorldPointerSession::LeftDown(int x, int y, int, uint16_t mods) {
  constexpr uint16_t kAltCtrl = platform::kModAlt | platform::kModCtrl;
  // The flag is true only for Alt without Ctrl: Alt+Ctrl gives false.
  clicks_.LeftDown(x, y, (mods & kAltCtrl) == platform::kModAlt);
}

world::CellObject* WorldPointerSession::ObjectAtScreen(int x, int y, bool skipLand) {
  const auto [dx, dy] = viewOffset_();
  return view_.renderer().view().PickObject(x - dx, y - dy, skipLand);
}

std::optional<ClickedObject> WorldPointerSession::ObjectAt(int x, int y) {
  world::CellObject* object = ObjectAtScreen(x, y, false);
  if (!object) return std::nullopt;
  return Describe(*object);
}

bool WorldPointerSession::Targeting() const { return world_.context().state.targeting.active; }

void WorldPointerSession::Use(const ClickedObject& object) {
  std::array<uint8_t, 8> message{};
  // The serial is recorded as the last used object before the request is sent.
  world_.context().state.lastUsedObject = object.serial;
  world_.context().Send(net::BuildUseRequest(message, object.serial));
}

void WorldPointerSession::Look(const ClickedObject& object) {
  std::array<uint8_t, 8> message{};
  world_.context().Send(net::BuildLookRequest(message, object.serial));
}

void WorldPointerSession::AnswerTarget(const ClickedObject& object) {
  auto& targeting = world_.context().state.targeting;
  if (!targeting.active) return;
  // Targeting ends before anything is sent, including when a question is asked.
  targeting.active = false;
  const net::TargetChoice choice{object.serial, uint16_t(object.x), uint16_t(object.y),
                                 int8_t(object.z), object.graphic};
  std::array<uint8_t, 24> buffer{};
  const Bytes answer =
      net::BuildTargetAnswer(buffer, targeting.type, targeting.cursorId, targeting.flag, choice);
  world::WorldManager& world = world_.world();
  // A zero serial (land, statics) skips the mobile lookup.
  world::MobileObject* mobile = object.serial ? world.FindMobile(object.serial) : nullptr;
  if (mobile && questions_) {
    if (auto question = world.targetWarnings().For(*mobile, targeting.flag)) {
      questions_->Ask(*question,
                      [this, kept = std::vector<uint8_t>(answer.begin(), answer.end())](bool yes) {
                        if (yes) world_.context().Send(kept);
                      });
      return;
    }
  }
  // Sent at once when there is no mobile, no question asker or no warning for this mobile and
  // flag.
  world_.context().Send(answer);
}

void WorldPointerSession::CancelTarget() {
  auto& targeting = world_.context().state.targeting;
  // Nothing is sent when no target cursor is active.
  if (!targeting.active) return;
  targeting.active = false;
  std::array<uint8_t, 24> message{};
  world_.context().Send(
      net::BuildTargetCancel(message, targeting.type, targeting.cursorId, targeting.flag));
}

void WorldPointerSession::Follow(const ClickedObject& object) {
  // A serial that is not a known mobile is ignored.
  if (world::MobileObject* mobile = world_.world().FindMobile(object.serial)) {
    movement_.FollowCommand(*mobile);
  }
}

void WorldPointerSession::Lift(const ClickedObject& object, int x, int y) {
  // Without a lifter, the lift does nothing.
  if (lifter_) lifter_->LiftFromWorld(object.serial, x, y);
}

}  // namespace kv::app
