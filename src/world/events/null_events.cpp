/*
 * Hands out the one NullEvents instance, built on first use.
 */
#include "world/events/null_events.h"

namespace kv::world {

NullEvents& NullEvents::Instance() {
  static NullEvents instance;
  return instance;
}

}  // namespace kv::world
