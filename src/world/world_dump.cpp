/*
 * Builds a plain-text dump of the world. It starts with a header line that counts the land and
 * static objects in the cell lists, the announced objects and the mobiles. Then it writes one line
 * per announced object, with its kind, serial, graphic, hue, amount and position, plus its holder
 * and layer when the object is held.
 */
#include "world/world_dump.h"

#include <cstdio>

#include "world/world_manager.h"

namespace kv::world {

namespace {

void AppendObject(std::string& out, const ItemObject& item) {
  char line[160];
  // The first test that matches sets the kind, so the player is reported as "player" and not
  // "mobile", and a corpse as "corpse" and not "container".
  const char* kind = item.IsPlayer()     ? "player"
                     : item.IsMobile()   ? "mobile"
                     : item.IsCorpse()   ? "corpse"
                     : item.IsMulti()    ? "multi"
                     : item.CanContain() ? "container"
                                         : "item";
  // snprintf cuts the line at 159 characters; serials print as eight hex digits, e.g. 0x40001234
  // as "40001234".
  std::snprintf(line, sizeof line, "%s %08X graphic %04X hue %04X amount %u at %d,%d,%d", kind,
                unsigned(item.serial), unsigned(item.graphic), unsigned(item.hue),
                unsigned(item.amount), item.x, item.y, item.z);
  out += line;
  if (item.parent) {
    std::snprintf(line, sizeof line, " in %08X layer %u", unsigned(item.parent->serial),
                  unsigned(item.layer));
    out += line;
  }
  out += '\n';
}

}  // namespace

std::string DumpWorld(const WorldManager& world) {
  int land = 0;
  int statics = 0;
  world.cells().ForEach([&](CellObject* object) {
    if (object->IsTerrain())
      ++land;
    else if (object->IsGameObject() && !object->CanBeContained())
      ++statics;
  });
  char header[160];
  std::snprintf(header, sizeof header, "land %d statics %d objects %zu mobiles %d\n", land, statics,
                world.lists().all.size(), world.mobileCount());
  std::string out = header;
  // Objects appear in all-objects list order, which puts later creations first because creation
  // pushes to the front.
  world.lists().all.ForEach([&](ItemObject* item) { AppendObject(out, *item); });
  return out;
}

}  // namespace kv::world
