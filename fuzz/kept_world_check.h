#pragma once
// Fuzzers that keep one world across runs check, in replay builds or with
// KV_FUZZ_CHECK_FRESH=1, that each run starts from what a new world shows.
#include <string>

#include "world/world_manager.h"

namespace kv::fuzz {

// What a run can see of the world: the summary, the view, the list sizes, and every
// object on the map in draw order with what it was built and placed with.
std::string WorldFingerprint(const world::WorldManager& model);

// KV_FUZZ_CHECK_FRESH=1 or 0 turns the check on or off; replay builds check by default.
bool CheckFreshWanted();

// Aborts, naming the fuzzer, when `kept` differs from `fresh`.
void RequireSameWorld(const world::WorldManager& kept, const world::WorldManager& fresh);

}  // namespace kv::fuzz
