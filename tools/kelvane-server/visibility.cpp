// What each client is shown: objects come into its view within range of its
// character and are forgotten when they leave it, so the client never holds an object
// the server has lost track of.
#include <vector>

#include "server_core.h"
#include "wire_forms.h"
#include "world_replies.h"

namespace kv::server {

Session* ServerCore::PlayerSession(const Mobile& mobile) {
  return mobile.session ? SessionOf(mobile.session) : nullptr;
}

bool ServerCore::InView(const Session& s, uint32_t serial) const {
  const Mobile* me = world_.FindMobile(s.player);
  if (!me) return false;
  if (const Mobile* mobile = world_.FindMobile(serial)) {
    return WithinRange(mobile->position, me->position, kViewRange);
  }
  const Item* item = world_.FindItem(serial);
  if (!item || !item->OnGround()) return false;
  return WithinRange(item->position, me->position, kViewRange + world_.MultiExtent(*item));
}

void ServerCore::Introduce(Session& s, uint32_t serial) {
  if (const Mobile* mobile = world_.FindMobile(serial)) {
    std::vector<WornItem> worn;
    for (const Item* item : world_.WornBy(serial)) {
      if (item->layer == 0) continue;  // a trade container: shown only to the traders
      worn.push_back({item->serial, item->graphic, item->layer, item->hue});
    }
    Send(s, BuildMobileIncoming(StateOf(*mobile), worn));
  } else if (const Item* item = world_.FindItem(serial)) {
    Send(s, BuildWorldItem(WireForm(*item)));
  } else {
    return;
  }
  s.known.insert(serial);
}

void ServerCore::RefreshView(Session& s) {
  if (!world_.FindMobile(s.player)) return;
  std::vector<uint32_t> gone;
  for (uint32_t serial : s.known) {
    if (!InView(s, serial)) gone.push_back(serial);
  }
  for (uint32_t serial : gone) {
    s.known.erase(serial);
    Send(s, BuildDeleteObject(serial));
  }
  for (const Item& item : world_.items()) {
    const uint32_t serial = item.serial;
    if (item.OnGround() && !s.known.contains(serial) && InView(s, serial)) Introduce(s, serial);
  }
  for (const Mobile& mobile : world_.mobiles()) {
    const uint32_t serial = mobile.serial;
    if (serial != s.player && !s.known.contains(serial) && InView(s, serial)) Introduce(s, serial);
  }
}

void ServerCore::AnnounceMobile(const Mobile& mobile) {
  const Message moving = BuildMobileMoving(StateOf(mobile));
  for (auto& [id, s] : sessions_) {
    if (s->phase != Phase::InWorld || s->player == mobile.serial) continue;
    const bool known = s->known.contains(mobile.serial);
    const bool inView = InView(*s, mobile.serial);
    if (known && inView) {
      Send(*s, moving);
    } else if (inView) {
      Introduce(*s, mobile.serial);
    } else if (known) {
      s->known.erase(mobile.serial);
      Send(*s, BuildDeleteObject(mobile.serial));
    }
  }
}

void ServerCore::ForgetEverywhere(uint32_t serial) {
  for (auto& [id, s] : sessions_) {
    if (s->known.erase(serial)) Send(*s, BuildDeleteObject(serial));
  }
}

}  // namespace kv::server
