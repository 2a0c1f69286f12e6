// The world reaches what is above it through one binding object: every slot starts at
// the null, a binding made after the world was built takes effect at once, and binding
// null puts the null back.
#include <gtest/gtest.h>

#include "world/events/event_bindings.h"
#include "world/world_fixture.h"

namespace kv::world::testing {
namespace {

TEST(EventBindings, EverySlotStartsAtTheNullThatAnswersAsAClientWithoutIt) {
  EventBindings bindings;
  EXPECT_FALSE(bindings.session().InWorld());
  EXPECT_FALSE(bindings.session().LoginGumpOpen());
  EXPECT_TRUE(bindings.session().CharacterName().empty());
  EXPECT_FALSE(bindings.movement().WalkPathTo(1, 2, 3, 100));
  EXPECT_FALSE(bindings.view().CursorFromViewCentre().has_value());
  EXPECT_FALSE(bindings.texts().IsIgnored("anyone"));
  EXPECT_TRUE(bindings.texts().ObscenityWords().empty());
}

TEST(EventBindings, BindingAfterTheWorldIsBuiltAndUnbindingTakeEffectAtOnce) {
  FakeWorldData data;
  platform::ManualClock clock{1000};
  EventBindings bindings;
  WorldManager world(data, clock, bindings);
  world.SetPlayerSerial(1);
  world.SetPosition(world.player(), 100, 100, 0);
  RecordingEvents events;

  world.SetLightContribution(world.player(), 2);  // nothing bound: the null takes it
  events.BindTo(bindings);
  world.SetLightContribution(world.player(), 5);
  EXPECT_EQ(events.log, (std::vector<std::string>{"personal-light 3", "full-repaint"}));

  bindings.BindEnvironment(nullptr);
  bindings.BindView(nullptr);
  world.SetLightContribution(world.player(), 1);
  EXPECT_EQ(events.log.size(), 2u);
}

}  // namespace
}  // namespace kv::world::testing
