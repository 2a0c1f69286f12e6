#pragma once
// The one object through which the world model, the handlers and movement reach the
// subsystems above them. Every slot starts at the null implementation; the application
// binds the real ones once they are built, and callers look the slot up at call time,
// so binding after construction takes effect at once. Binding null restores the null.
#include "world/events/chat_events.h"
#include "world/events/dialog_events.h"
#include "world/events/environment_events.h"
#include "world/events/gump_events.h"
#include "world/events/movement_events.h"
#include "world/events/session_events.h"
#include "world/events/sound_events.h"
#include "world/events/text_events.h"
#include "world/events/trade_events.h"
#include "world/events/view_events.h"

namespace kv::world {

class EventBindings {
 public:
  EventBindings();
  EventBindings(const EventBindings&) = delete;
  EventBindings& operator=(const EventBindings&) = delete;

  // Bindings that never change: everything null.
  static const EventBindings& Nulls();

  void BindGumps(GumpEvents* events);
  void BindTexts(TextEvents* events);
  void BindSounds(SoundEvents* events);
  void BindView(ViewEvents* events);
  void BindMovement(MovementEvents* events);
  void BindEnvironment(EnvironmentEvents* events);
  void BindTrade(TradeEvents* events);
  void BindDialogs(DialogEvents* events);
  void BindSession(SessionEvents* events);
  void BindChat(ChatEvents* events);

  GumpEvents& gumps() const { return *gumps_; }
  TextEvents& texts() const { return *texts_; }
  SoundEvents& sounds() const { return *sounds_; }
  ViewEvents& view() const { return *view_; }
  MovementEvents& movement() const { return *movement_; }
  EnvironmentEvents& environment() const { return *environment_; }
  TradeEvents& trade() const { return *trade_; }
  DialogEvents& dialogs() const { return *dialogs_; }
  SessionEvents& session() const { return *session_; }
  ChatEvents& chat() const { return *chat_; }

 private:
  GumpEvents* gumps_;
  TextEvents* texts_;
  SoundEvents* sounds_;
  ViewEvents* view_;
  MovementEvents* movement_;
  EnvironmentEvents* environment_;
  TradeEvents* trade_;
  DialogEvents* dialogs_;
  SessionEvents* session_;
  ChatEvents* chat_;
};

}  // namespace kv::world
