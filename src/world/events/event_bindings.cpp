/*
 * Fills every event slot with the shared null implementation and swaps in real receivers as they
 * are bound. OrNull makes this substitution both at construction and in each Bind call, so no slot
 * ever holds a null pointer.
 */
#include "world/events/event_bindings.h"

#include "world/events/null_events.h"

namespace kv::world {

namespace {

// Interface is deduced from the pointer type, so each Bind call selects the matching base of the
// NullEvents instance.
template <typename Interface>
Interface* OrNull(Interface* events) {
  return events ? events : static_cast<Interface*>(&NullEvents::Instance());
}

}  // namespace

EventBindings::EventBindings()
    : gumps_(OrNull<GumpEvents>(nullptr)),
      texts_(OrNull<TextEvents>(nullptr)),
      sounds_(OrNull<SoundEvents>(nullptr)),
      view_(OrNull<ViewEvents>(nullptr)),
      movement_(OrNull<MovementEvents>(nullptr)),
      environment_(OrNull<EnvironmentEvents>(nullptr)),
      trade_(OrNull<TradeEvents>(nullptr)),
      dialogs_(OrNull<DialogEvents>(nullptr)),
      session_(OrNull<SessionEvents>(nullptr)),
      chat_(OrNull<ChatEvents>(nullptr)) {}

const EventBindings& EventBindings::Nulls() {
  // Built on the first call and const, so its slots stay null.
  static const EventBindings nulls;
  return nulls;
}

void EventBindings::BindGumps(GumpEvents* events) { gumps_ = OrNull(events); }
void EventBindings::BindTexts(TextEvents* events) { texts_ = OrNull(events); }
void EventBindings::BindSounds(SoundEvents* events) { sounds_ = OrNull(events); }
void EventBindings::BindView(ViewEvents* events) { view_ = OrNull(events); }
void EventBindings::BindMovement(MovementEvents* events) { movement_ = OrNull(events); }
void EventBindings::BindEnvironment(EnvironmentEvents* events) { environment_ = OrNull(events); }
void EventBindings::BindTrade(TradeEvents* events) { trade_ = OrNull(events); }
void EventBindings::BindDialogs(DialogEvents* events) { dialogs_ = OrNull(events); }
void EventBindings::BindSession(SessionEvents* events) { session_ = OrNull(events); }
void EventBindings::BindChat(ChatEvents* events) { chat_ = OrNull(events); }

}  // namespace kv::world
