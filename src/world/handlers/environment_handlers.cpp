// Light, the time of day and the weather.
#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/world_manager.h"

namespace kv::world::handlers {

void OnGlobalLight(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t level = r->U8();
  // An unchanged level returns early, so a repeated message causes no gump refresh or repaint.
  if (!r->ok() || level == c.state.globalLight) return;
  // The stored level is updated first; the environment, the light gump and a full repaint follow
  // in that order.
  c.state.globalLight = level;
  c.environment().SetGlobalLight(level);
  c.gumps().RefreshLightGump();
  c.view().RequestFullRepaint();
}

void OnPersonalLight(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const int8_t level = r->I8();
  if (!r->ok()) return;
  // An unknown serial is ignored; the signed level is passed on unchanged.
  if (ItemObject* object = FindKnown(c, serial)) c.world.SetLightContribution(*object, level);
}

void OnTimeOfDay(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t hour = r->U8();
  const uint8_t minute = r->U8();
  const uint8_t second = r->U8();
  if (!r->ok()) return;
  // The clock and the environment get the same three values, with no range check.
  c.gameClock.Set(hour, minute, second);
  c.environment().SetTime(hour, minute, second);
}

void OnWeather(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t type = r->U8();
  const uint8_t count = r->U8();
  const int8_t temperature = r->I8();
  if (!r->ok()) return;
  // The weather values pass through without any checks.
  c.environment().SetWeather(type, count, temperature);
}

}  // namespace kv::world::handlers
