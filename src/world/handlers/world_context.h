#pragma once
// Everything the world message handlers work with: the world model, the game clock, the
// network state, the connection their replies go out on, the interfaces of the later
// subsystems, the journal and the settings they read. The application owns one and keeps it
// alive while the handlers are registered.
#include "common/bytes.h"
#include "common/system_lines.h"
#include "net/net_state.h"
#include "world/events/event_bindings.h"
#include "world/game_clock.h"
#include "world/handlers/handler_state.h"

namespace kv::net {
class Outbox;
}

namespace kv::world {
class WorldManager;
}

namespace kv::world::handlers {

// What the handlers store back into the configuration.
class SettingsWriter {
 public:
  virtual ~SettingsWriter() = default;
  // `LastTip`: the number of the last tip shown.
  virtual void StoreLastTip(int tip) = 0;
};

// The options of the configuration the handlers read.
struct HandlerSettings {
  bool obscenityFilter = true;  // `ObscenityFilter`
  bool showTips = true;         // `ShowTips`
  int lastTip = -1;             // `LastTip`
  bool placementPreview = true;
  bool helpTexts = true;  // `PopupHelpEnabled`
  // Where `lastTip` is written back; may be null.
  SettingsWriter* writer = nullptr;
};

class WorldContext {
 public:
  // `gameClock` is the one the game tick advances; the events are the world's own bindings.
  WorldContext(WorldManager& world, GameClock& gameClock, net::NetState& net, SystemLineSink& lines,
               HandlerSettings settings = {});
  WorldContext(const WorldContext&) = delete;
  WorldContext& operator=(const WorldContext&) = delete;

  // Queues a reply through the outbox; nothing without one.
  void Send(Bytes message) const;

  const EventBindings& events() const { return events_; }
  SessionEvents& session() const { return events_.session(); }
  GumpEvents& gumps() const { return events_.gumps(); }
  TextEvents& texts() const { return events_.texts(); }
  SoundEvents& sounds() const { return events_.sounds(); }
  ViewEvents& view() const { return events_.view(); }
  MovementEvents& movement() const { return events_.movement(); }
  EnvironmentEvents& environment() const { return events_.environment(); }
  DialogEvents& dialogs() const { return events_.dialogs(); }
  TradeEvents& trade() const { return events_.trade(); }
  ChatEvents& chat() const { return events_.chat(); }

  WorldManager& world;
  GameClock& gameClock;
  net::NetState& net;
  SystemLineSink& lines;
  // Where replies go: the current connection's outbox; none in tests that send nothing.
  net::Outbox* outbox = nullptr;
  HandlerSettings settings;
  WorldHandlerState state;

 private:
  const EventBindings& events_;
};

}  // namespace kv::world::handlers
