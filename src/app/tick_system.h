#pragma once
// One subsystem the game tick updates. The application keeps them in one ordered list,
// so the order of a tick's updates is written down in one place.
#include <cstdint>
#include <memory>

namespace kv::app {

// What a tick's entries share. The game clock, the first entry, notes whether its
// second went by for the entries after it.
struct TickContext {
  uint32_t now = 0;           // the tick count, in ms
  uint32_t wallSecond = 0;    // the wall clock, in seconds
  bool skipDraw = false;      // this tick updates but does not draw
  bool secondPassed = false;  // the game clock's second went by
};

class TickSystem {
 public:
  virtual ~TickSystem() = default;
  virtual void Update(TickContext& tick) = 0;
};

// A tick entry that calls one member of an object that takes part in the tick more
// than once (the application's clock, spam meter, redraw and keep-alive; the play
// session's cursor, path walker and movement).
template <typename Owner, void (Owner::*Member)(TickContext&)>
class TickMember final : public TickSystem {
 public:
  explicit TickMember(Owner& owner) : owner_(owner) {}
  void Update(TickContext& tick) override { (owner_.*Member)(tick); }

 private:
  Owner& owner_;
};

template <auto Member, typename Owner>
std::unique_ptr<TickSystem> MakeTickMember(Owner& owner) {
  return std::make_unique<TickMember<Owner, Member>>(owner);
}

}  // namespace kv::app
