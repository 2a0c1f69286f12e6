#pragma once
// The player's clicks on the world view, joined to the world, the view and the wire:
// looks (0x09), uses (0x06), following, target answers (0x6C) and lifting items.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "app/input/input_seams.h"
#include "app/input/world_clicks.h"
#include "app/view_session.h"
#include "app/world_session.h"
#include "platform/clock.h"
#include "world/movement/movement_system.h"

namespace kv::app {

// Where a lifted item goes next (the windows' drag picture); null: nowhere yet.
class ItemLifter {
 public:
  virtual ~ItemLifter() = default;
  // The item leaves the world view under the pointer at (x, y), screen pixels.
  virtual void LiftFromWorld(uint32_t serial, int x, int y) = 0;
};

// Asks the player a yes/no question (a target that may flag the player criminal).
class TargetQuestions {
 public:
  virtual ~TargetQuestions() = default;
  virtual void Ask(std::string_view question, std::function<void(bool yes)> answer) = 0;
};

class WorldPointerSession final : public input::WorldPointer, private input::WorldClickActions {
 public:
  // `viewOffset` gives the world view's place in the window (screen pixels).
  WorldPointerSession(const platform::Clock& clock, WorldSession& world, ViewSession& view,
                      world::movement::MovementSystem& movement,
                      std::function<std::pair<int, int>()> viewOffset);

  void SetLifter(ItemLifter* lifter) { lifter_ = lifter; }
  void SetQuestions(TargetQuestions* questions) { questions_ = questions; }
  // Sends the target answer for the chosen object or place; a mobile the cursor's kind
  // (harmful or beneficial) should not be used on is asked about first: targeting ends,
  // and the answer is sent only on yes.
  void AnswerTarget(const input::ClickedObject& object);
  void CancelTarget();
  // The topmost object under a screen point, or null.
  world::CellObject* ObjectAtScreen(int x, int y, bool skipLand);

  // WorldPointer
  std::optional<Picked> Pick(int viewX, int viewY) override;
  void LeftDown(int x, int y, int clicks, uint16_t mods) override;
  void LeftUp(int, int) override { clicks_.LeftUp(); }
  void PointerMoved(int x, int y) override { clicks_.Moved(x, y); }
  void Idle() override { clicks_.Idle(); }

 private:
  // WorldClickActions
  std::optional<input::ClickedObject> ObjectAt(int x, int y) override;
  bool Targeting() const override;
  void Use(const input::ClickedObject& object) override;
  void Look(const input::ClickedObject& object) override;
  void Target(const input::ClickedObject& object) override { AnswerTarget(object); }
  void Follow(const input::ClickedObject& object) override;
  void Lift(const input::ClickedObject& object, int x, int y) override;

  WorldSession& world_;
  ViewSession& view_;
  world::movement::MovementSystem& movement_;
  std::function<std::pair<int, int>()> viewOffset_;
  ItemLifter* lifter_ = nullptr;
  TargetQuestions* questions_ = nullptr;
  input::WorldClicks clicks_;
};

}  // namespace kv::app
