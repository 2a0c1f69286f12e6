// Arbitrary server bytes through decompression, framing and dispatch into every world
// handler and the world model, around a player already in the world. Byte 0 picks
// compression and how the rest is cut into reads; the model then ages, culls and is
// cleared so that dangling objects show.
//
// Entering the world builds the land and statics around the player, which takes longer
// than most inputs, so one world serves the whole process: after each run everything
// the input made goes, the player and the view start anew, and the land and statics
// stay unless the run moved or reloaded them. Each run thus starts from the world a
// new client has on entering; replay builds, and KV_FUZZ_CHECK_FRESH=1, check that
// against a new world at the start of every run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "fuzz_client.h"
#include "world/kept_texts.h"
#include "world/world_dump.h"
#include "world/world_surroundings.h"

#ifndef KV_FUZZ_REPLAY
#define KV_FUZZ_REPLAY 0
#endif

namespace {

using kv::world::WorldManager;

// The login confirmation of player 1 at (1000, 1000, 0).
constexpr uint8_t kEnterWorld[37] = {0x1B, 0,    0,    0,    1, 0,    0,    0,    0,   0x01, 0x90,
                                     0x03, 0xE8, 0x03, 0xE8, 0, 0,    2,    0,    0,   0,    0,
                                     0,    0,    0,    0,    0, 0x18, 0x00, 0x10, 0x00};

struct KeptWorld {
  kv::fuzz::ForwardingClock clock;
  WorldManager world{kv::fuzz::FuzzWorldData::Shared(), clock};
};

void Enter(kv::fuzz::FuzzClient& client, uint8_t mode) {
  client.session.state().reconnectWanted = true;
  client.session.connection().ProcessReceived(kEnterWorld);
  if (mode & 1) client.session.connection().EnableCompression();
}

// What a run can see of the world: the summary, the view, the list sizes, and every
// object on the map in draw order with what it was built and placed with.
std::string Fingerprint(const WorldManager& world) {
  std::string out = kv::world::DumpWorld(world);
  const kv::world::ViewState& view = world.view();
  const kv::world::WorldLists& lists = world.lists();
  char line[256];
  std::snprintf(line, sizeof line, "view %d %d %d %d lists %zu %zu %zu %zu %zu %zu %zu %zu %d\n",
                view.columnOffset, view.groundCut, view.cutHeight, view.maxViewHeight,
                lists.all.size(), lists.mobiles.size(), lists.world.size(), lists.light.size(),
                lists.animated.size(), lists.foliage.size(), lists.kept.size(),
                lists.effects.size(), world.mayMoveAnything());
  out += line;
  world.cells().ForEach([&](const kv::world::CellObject* o) {
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d %d %d %d %d", o->placedSlot(),
                  o->x, o->y, o->z, o->column, o->row, o->sortZ, o->bounds.left, o->bounds.top,
                  o->bounds.right, o->bounds.bottom, o->IsTerrain(), o->IsGameObject());
    out += line;
    if (o->IsGameObject()) {
      const auto* g = static_cast<const kv::world::GameObject*>(o);
      std::snprintf(line, sizeof line, " g %d %d %d %d %d %d %d %d %d", g->graphic, g->increment,
                    g->amount, g->hue, g->direction, g->inLightList, g->removedFromWorld,
                    g->hiddenCache, g->state);
      out += line;
    }
    out += '\n';
  });
  return out;
}

// The kept world must look as a new one does once both have entered.
void CheckAgainstFreshWorld(const WorldManager& kept, uint8_t mode) {
  kv::fuzz::FuzzClient fresh(mode, /*withWorld=*/true);
  Enter(fresh, mode);
  if (Fingerprint(kept) == Fingerprint(fresh.world)) return;
  std::fputs("kept world differs from a fresh one at the start of the run\n", stderr);
  std::abort();
}

bool CheckFresh() {
  static const bool check = KV_FUZZ_REPLAY || std::getenv("KV_FUZZ_CHECK_FRESH") != nullptr;
  return check;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static KeptWorld kept;
  const uint8_t mode = data[0];
  kv::fuzz::FuzzClient client(mode, kept.world);
  kept.clock.target = &client.clock;
  Enter(client, mode);
  if (CheckFresh()) CheckAgainstFreshWorld(kept.world, mode);
  const WorldManager::SurroundingsMark entered = kept.world.MarkSurroundings();
  client.Receive(std::span(data + 1, size - 1), mode >> 1);
  for (int second = 0; second < 6; ++second) client.world.keptTexts().Age();
  client.world.surroundings().RangeCull();
  kept.world.ResetKeepingSurroundings(entered);
  kept.clock.target = &kept.clock.idle;
  return 0;
}
