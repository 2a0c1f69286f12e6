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
  return me && InViewOf(*me, serial);
}

bool ServerCore::InViewOf(const Mobile& me, uint32_t serial) const {
  if (const Mobile* mobile = world_.FindMobile(serial)) {
    return WithinRange(mobile->position, me.position, kViewRange);
  }
  const Item* item = world_.FindItem(serial);
  return item && ItemInViewOf(me, *item);
}

bool ServerCore::ItemInViewOf(const Mobile& me, const Item& item) const {
  return item.OnGround() &&
         WithinRange(item.position, me.position, kViewRange + world_.MultiExtent(item));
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

// Called on every step: the world is walked once, each object tested where it lies
// (item and mobile serials come from ranges of their own, so an item is never taken
// for a mobile).
void ServerCore::RefreshView(Session& s) {
  const Mobile* me = world_.FindMobile(s.player);
  if (!me) return;
  std::vector<uint32_t> gone;
  for (uint32_t serial : s.known) {
    if (!InViewOf(*me, serial)) gone.push_back(serial);
  }
  for (uint32_t serial : gone) {
    s.known.erase(serial);
    Send(s, BuildDeleteObject(serial));
  }
  for (const Item& item : world_.items()) {
    if (ItemInViewOf(*me, item) && !s.known.contains(item.serial)) Introduce(s, item.serial);
  }
  for (const Mobile& mobile : world_.mobiles()) {
    const uint32_t serial = mobile.serial;
    if (serial != s.player && !s.known.contains(serial) &&
        WithinRange(mobile.position, me->position, kViewRange)) {
      Introduce(s, serial);
    }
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
