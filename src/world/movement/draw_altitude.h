#pragma once
// The altitude a mobile is drawn at while it steps from one cell into the next: it
// follows stairs by their orientation, sloped land by its corners, and big drops by a
// fall that starts after two frames.
namespace kv::world {
class MobileObject;
class SessionEvents;
class WorldManager;
}  // namespace kv::world

namespace kv::world::movement {

// `frames` is the step's length and `framesLeft` what remains of it; the mobile's
// position is already the step's destination and its previous position where it came
// from. With no frames left the altitude is the one of the cell it stands in.
int StepDrawAltitude(const WorldManager& world, const MobileObject& mobile, int frames,
                     int framesLeft, SessionEvents* session);

// The altitude at `phase` (0 centre, 1 half way, 2 edge) towards `direction` on a stair
// of `height` whose base is `base`, rising towards the side its orientation bits give.
int StairAltitude(int base, int height, unsigned tileFlags, int direction, int phase);

}  // namespace kv::world::movement
