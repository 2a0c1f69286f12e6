/*
 * Builds and sends the war-mode request, taking the new state from the argument or flipping the
 * session's current one.
 */
#include <array>

#include "app/input/seam_set.h"
#include "net/requests/other_requests.h"

namespace kv::app::input {

void ToggleWarMode(SessionControl& session, int mode) {
  bool war = mode < 0 ? !session.WarMode() : mode != 0;
  std::array<uint8_t, 8> buffer{};
  Bytes message = net::BuildWarMode(buffer, war ? 1 : 0, session.CombatSettings());
  if (!message.empty()) session.Send(message);
}

}  // namespace kv::app::input
