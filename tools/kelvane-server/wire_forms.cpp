/*
 * Turns world objects into the plain structs the reply builders write. Positions narrow to a
 * 16-bit x and y and an 8-bit z. For a ground item, each optional field is filled when its
 * wireFields bit asks for it or when its value differs from the default.
 */
#include "wire_forms.h"

namespace kv::server {

MobileState StateOf(const Mobile& m) {
  MobileState state;
  state.serial = m.serial;
  state.body = m.body;
  state.x = uint16_t(m.position.x);
  state.y = uint16_t(m.position.y);
  state.z = int8_t(m.position.z);
  state.direction = m.direction;
  state.hue = m.hue;
  state.flags = m.flags;
  state.notoriety = m.notoriety;
  return state;
}

WorldItem WireForm(const Item& item) {
  WorldItem w;
  w.serial = item.serial;
  w.graphic = item.graphic;
  w.x = uint16_t(item.position.x);
  w.y = uint16_t(item.position.y);
  w.z = int8_t(item.position.z);
  if ((item.wireFields & kWireIncrement) || item.increment) w.increment = item.increment;
  // Amount defaults to 1, so an item of amount 1 without kWireAmount leaves the field empty and
  // the message omits it.
  if ((item.wireFields & kWireAmount) || item.amount != 1) w.amount = item.amount;
  if ((item.wireFields & kWireDirection) || item.direction) w.direction = item.direction;
  if ((item.wireFields & kWireHue) || item.hue) w.hue = item.hue;
  if ((item.wireFields & kWireFlags) || item.flags) w.flags = item.flags;
  return w;
}

}  // namespace kv::server
