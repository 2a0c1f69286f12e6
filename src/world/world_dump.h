#pragma once
// A plain-text summary of the model for debugging and end-to-end checks: the player,
// counts of land, statics, items and mobiles, then one line per announced object.
#include <string>

namespace kv::world {

class WorldManager;

std::string DumpWorld(const WorldManager& world);

}  // namespace kv::world
