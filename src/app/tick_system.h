#pragma once
// One subsystem the game tick updates. The application keeps them in one ordered list,
// so the order of a tick's updates is written down in one place.
#include <cstdint>
#include <memory>

namespace kv::app {

struct TickContext {
  uint32_t now = 0;           // the tick count, in ms
  bool secondPassed = false;  // the game clock's second went by
  bool skipDraw = false;      // this tick updates but does not draw
};

class TickSystem {
 public:
  virtual ~TickSystem() = default;
  virtual void Update(const TickContext& tick) = 0;
};

// A tick entry that calls one member of an object that takes part in the tick more
// than once (the play session's cursor, path walker and movement).
template <typename Owner, void (Owner::*Member)(const TickContext&)>
class TickMember final : public TickSystem {
 public:
  explicit TickMember(Owner& owner) : owner_(owner) {}
  void Update(const TickContext& tick) override { (owner_.*Member)(tick); }

 private:
  Owner& owner_;
};

template <auto Member, typename Owner>
std::unique_ptr<TickSystem> MakeTickMember(Owner& owner) {
  return std::make_unique<TickMember<Owner, Member>>(owner);
}

}  // namespace kv::app
