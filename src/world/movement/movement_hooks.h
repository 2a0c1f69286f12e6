#pragma once
// What the movement code asks of the rest of the client: the state of the session, the
// cursor, the gumps, the view, message boxes, the walk messages and chance. Each is a
// small interface so that tests can fake it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv::world::movement {

// The cursor's hot spot relative to the view's centre point (320, 240 shifted by the
// view's own offset), in screen pixels.
struct CursorOffset {
  int dx = 0;
  int dy = 0;
};

class MovementHooks {
 public:
  virtual ~MovementHooks() = default;
  // Walk requests are refused until the client is in the world.
  virtual bool inWorld() const = 0;
  // The player's own walk stops while dead.
  virtual bool playerDead() const = 0;
  // The privileged-user test: longer searches, and body 0x3DB walks like anyone else.
  virtual bool privileged() const = 0;
  // Where the cursor is, for automatic running; nothing when it is unknown.
  virtual std::optional<CursorOffset> cursorFromViewCentre() const = 0;
  // A step was asked for: the transient gump closes, and so does every container gump
  // whose object is no longer within reach and sight.
  virtual void CloseGumpsAfterStep() = 0;
  // The player jumped: the whole view must be drawn again.
  virtual void RequestFullRepaint() = 0;
  virtual void ShowMessageBox(std::string_view text, std::string_view title) = 0;
};

// Hooks for a client without window or gumps: in the world, never dead nor privileged,
// no cursor, and nothing to close or repaint.
class QuietMovementHooks : public MovementHooks {
 public:
  bool inWorld() const override { return true; }
  bool playerDead() const override { return false; }
  bool privileged() const override { return false; }
  std::optional<CursorOffset> cursorFromViewCentre() const override { return std::nullopt; }
  void CloseGumpsAfterStep() override {}
  void RequestFullRepaint() override {}
  void ShowMessageBox(std::string_view, std::string_view) override {}
};

// The two walk messages: 0x02 (direction with bit 7 for running, sequence) and 0x22.
class StepSender {
 public:
  virtual ~StepSender() = default;
  virtual void SendWalkRequest(uint8_t direction, uint8_t sequence) = 0;
  virtual void SendWalkResync() = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // 0 .. bound - 1; 0 when bound is 0.
  virtual uint32_t Below(uint32_t bound) = 0;
};

// A small deterministic generator (splitmix64) for the fall sounds.
class SplitMixRandom final : public RandomSource {
 public:
  explicit SplitMixRandom(uint64_t seed = 0x4B56) : state_(seed) {}
  uint32_t Below(uint32_t bound) override {
    if (bound == 0) return 0;
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) % bound);
  }

 private:
  uint64_t state_;
};

}  // namespace kv::world::movement
