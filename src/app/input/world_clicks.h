#pragma once
// Clicks on the world view, timed as a player expects: a click is a look only once the
// double-click time has passed without a second press; a second press in that time is
// a use (or, with Alt alone, follows); pressing on an item and moving 5 pixels lifts it.
// While a target cursor is up, the single click answers it instead of looking.
#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace kv::app::input {

// What lies under a point of the world view.
struct ClickedObject {
  uint32_t serial = 0;   // 0: land or a static, which have none
  uint16_t graphic = 0;  // 0 for land
  int x = 0, y = 0, z = 0;
  bool isMobile = false;
  bool isItem = false;
};

// What the clicks do; the application answers with the world, the view and the wire.
class WorldClickActions {
 public:
  virtual ~WorldClickActions() = default;
  // Screen pixels.
  virtual std::optional<ClickedObject> ObjectAt(int x, int y) = 0;
  virtual bool Targeting() const = 0;
  virtual void Use(const ClickedObject& object) = 0;
  virtual void Look(const ClickedObject& object) = 0;
  virtual void Target(const ClickedObject& object) = 0;
  virtual void Follow(const ClickedObject& object) = 0;
  // The pointer is at (x, y) as the item leaves the world view.
  virtual void Lift(const ClickedObject& object, int x, int y) = 0;
};

class WorldClicks {
 public:
  static constexpr uint32_t kDoubleClickMs = 500;
  static constexpr int kLiftDistance = 5;

  WorldClicks(const platform::Clock& clock, WorldClickActions& actions,
              uint32_t doubleClickMs = kDoubleClickMs)
      : clock_(clock), actions_(actions), doubleClickMs_(doubleClickMs) {}

  // `altOnly`: Alt held without Ctrl.
  void LeftDown(int x, int y, bool altOnly);
  void LeftUp();
  // The pointer moved (screen pixels).
  void Moved(int x, int y);
  // Every tick: a single click is reported once the double-click time is over.
  void Idle();

 private:
  enum class State { Idle, OneClick, SecondClick };

  const platform::Clock& clock_;
  WorldClickActions& actions_;
  uint32_t doubleClickMs_;
  State state_ = State::Idle;
  uint32_t clickTime_ = 0;
  bool held_ = false;
  bool altOnly_ = false;
  int grabX_ = 0, grabY_ = 0;
  std::optional<ClickedObject> pressed_;
};

}  // namespace kv::app::input
