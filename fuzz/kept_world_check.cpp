/*
 * Reduces a world to a text fingerprint and aborts when a kept world's differs from a fresh one's.
 * The fingerprint is the world dump, then one line of view fields, list sizes and the may-move
 * flag, then a line per map object in the cell store's iteration order, with game objects adding
 * their graphic, hue, state and cache flags. Whether to compare is settled once per process.
 */
#include "kept_world_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/world_dump.h"

#ifndef KV_FUZZ_REPLAY
#define KV_FUZZ_REPLAY 0
#endif

namespace kv::fuzz {

std::string WorldFingerprint(const world::WorldManager& model) {
  std::string out = world::DumpWorld(model);
  const world::ViewState& view = model.view();
  const world::WorldLists& lists = model.lists();
  // One buffer is reused for every formatted line, and snprintf cuts a longer line to fit it.
  char line[256];
  std::snprintf(line, sizeof line, "view %d %d %d %d lists %zu %zu %zu %zu %zu %zu %zu %zu %d\n",
                view.columnOffset, view.groundCut, view.cutHeight, view.maxViewHeight,
                lists.all.size(), lists.mobiles.size(), lists.world.size(), lists.light.size(),
                lists.animated.size(), lists.foliage.size(), lists.kept.size(),
                lists.effects.size(), model.mayMoveAnything());
  out += line;
  model.cells().ForEach([&](const world::CellObject* o) {
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d %d %d %d %d", o->placedSlot(),
                  o->x, o->y, o->z, o->column, o->row, o->sortZ, o->bounds.left, o->bounds.top,
                  o->bounds.right, o->bounds.bottom, o->IsTerrain(), o->IsGameObject());
    out += line;
    if (o->IsGameObject()) {
      const auto* g = static_cast<const world::GameObject*>(o);
      std::snprintf(line, sizeof line, " g %d %d %d %d %d %d %d %d %d", g->graphic, g->increment,
                    g->amount, g->hue, g->direction, g->inLightList, g->removedFromWorld,
                    g->hiddenCache, g->state);
      out += line;
    }
    out += '\n';
  });
  return out;
}

bool CheckFreshWanted() {
  // Read once: any set value other than exactly "0" turns the check on (so "yes" does too), and
  // only an unset variable leaves the choice to the replay build setting.
  static const bool check = [] {
    const char* wanted = std::getenv("KV_FUZZ_CHECK_FRESH");
    return wanted ? std::string(wanted) != "0" : KV_FUZZ_REPLAY != 0;
  }();
  return check;
}

void RequireSameWorld(const world::WorldManager& kept, const world::WorldManager& fresh) {
  if (WorldFingerprint(kept) == WorldFingerprint(fresh)) return;
  std::fputs("kept world differs from a fresh one at the start of the run\n", stderr);
  std::abort();
}

}  // namespace kv::fuzz
