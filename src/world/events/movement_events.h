#pragma once
// What the world messages and the world model ask of movement: the player's walk queue,
// the server's follow and path requests, and re-planning a follow.
#include <cstdint>

namespace kv::world {

class MovementEvents {
 public:
  virtual ~MovementEvents() = default;
  virtual void ResetWalk(int x, int y, int z) = 0;
  virtual void AcknowledgeStep(uint8_t sequence) = 0;
  // A step the server already accepted (direction 0..7).
  virtual void ForcedStep(uint8_t direction) = 0;
  // While set, a step is animated only once acknowledged.
  virtual void SetServerFollow(bool following) = 0;
  // The server asks the player to walk to (x, y, z).
  virtual void RequestPath(int x, int y, int z) = 0;
  // Plans a path of at most `maxNodes` nodes to (x, y, z) and starts walking it;
  // false when there is none.
  virtual bool WalkPathTo(int x, int y, int z, int maxNodes) = 0;
  virtual void StopPathWalk() = 0;
};

}  // namespace kv::world
