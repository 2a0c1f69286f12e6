#pragma once
// Everything the world message handlers work with: the world model, the game clock, the
// network state, the connection their replies go out on, the interfaces of the later
// subsystems, the journal and the settings they read. The application owns one and keeps it
// alive while the handlers are registered.
#include <functional>

#include "common/bytes.h"
#include "common/system_lines.h"
#include "net/net_state.h"
#include "world/handlers/handler_events.h"
#include "world/handlers/handler_state.h"
#include "world/handlers/recording_handler_events.h"
#include "world/game_clock.h"

namespace kv::net {
class Outbox;
}

namespace kv::world {
class WorldManager;
}

namespace kv::world::handlers {

struct HandlerSettings {
  bool obscenityFilter = true;  // `ObscenityFilter`
  bool showTips = true;         // `ShowTips`
  int lastTip = -1;             // `LastTip`
  bool placementPreview = true;
  bool helpTexts = true;
  // Writes `LastTip` back to the configuration; may be empty.
  std::function<void(int)> storeLastTip;
};

class WorldContext {
 public:
  // `gameClock` is the one the game tick advances.
  WorldContext(WorldManager& world, GameClock& gameClock, net::NetState& net,
               SystemLineSink& lines, HandlerEvents events = {}, HandlerSettings settings = {});
  WorldContext(const WorldContext&) = delete;
  WorldContext& operator=(const WorldContext&) = delete;

  // Queues a reply through the outbox; nothing without one.
  void Send(Bytes message) const;

  SessionEvents& session() const { return *events_.session; }
  GumpListEvents& gumpList() const { return *events_.gumpList; }
  ViewEvents& view() const { return *events_.view; }
  MovementEvents& movement() const { return *events_.movement; }
  StatusEvents& status() const { return *events_.status; }
  SpeechEvents& speech() const { return *events_.speech; }
  AnimationEvents& animation() const { return *events_.animation; }
  EnvironmentEvents& environment() const { return *events_.environment; }
  TargetEvents& targets() const { return *events_.targets; }
  ContainerGumpEvents& containers() const { return *events_.containers; }
  DialogEvents& dialogs() const { return *events_.dialogs; }
  BookMapEvents& booksAndMaps() const { return *events_.booksAndMaps; }
  TradeEvents& trade() const { return *events_.trade; }
  // Records every call that no real implementation took.
  RecordingHandlerEvents& recorder() { return fallback_; }

  WorldManager& world;
  GameClock& gameClock;
  net::NetState& net;
  SystemLineSink& lines;
  // Where replies go: the current connection's outbox; none in tests that send nothing.
  net::Outbox* outbox = nullptr;
  HandlerSettings settings;
  WorldHandlerState state;

 private:
  RecordingHandlerEvents fallback_;
  HandlerEvents events_;
};

}  // namespace kv::world::handlers
