// The client's cell test and the stand-in server's walk check must agree on every step
// in the demo world, or the server would reject steps the client predicts (and the
// other way round).
#include <gtest/gtest.h>

#include <sstream>

#include "demo_steps.h"

namespace kv::world::movement::testing {
namespace {

TEST(ServerAgreement, EveryStepOfTheDemoWorldIsJudgedAlike) {
  DemoSteps steps(DemoInstallDirectory());
  ASSERT_TRUE(steps.ok()) << steps.error();

  constexpr int kSpan = 12;
  int compared = 0;
  int disagreements = 0;
  int blockedCount = 0;
  std::ostringstream first;
  // The island from the cave and plateau in the north-west to the hills and meadows in
  // the east, in squares around places the player stands.
  for (int cy = 1052; cy <= 1244; cy += 2 * kSpan + 1) {
    for (int cx = 1040; cx <= 1256; cx += 2 * kSpan + 1) {
      steps.LoadAround(cx, cy);
      for (int y = cy - kSpan; y <= cy + kSpan; ++y) {
        for (int x = cx - kSpan; x <= cx + kSpan; ++x) {
          for (int z : StandingAltitudes(steps.world(), x, y)) {
            for (int d = 0; d < 8; ++d) {
              const std::optional<int> mine = steps.ClientStep(x, y, z, d);
              const std::optional<int> theirs = steps.ServerStep(x, y, z, d);
              ++compared;
              if (!mine) ++blockedCount;
              if (mine == theirs) continue;
              if (++disagreements <= 10) {
                first << "(" << x << ", " << y << ", " << z << ") direction " << d << ": client "
                      << (mine ? std::to_string(*mine) : "blocked") << ", server "
                      << (theirs ? std::to_string(*theirs) : "blocked") << "\n";
              }
            }
          }
        }
      }
    }
  }
  // Both open and blocked steps are compared in numbers.
  EXPECT_GT(compared, 300000);
  EXPECT_GT(blockedCount, 10000);
  EXPECT_EQ(disagreements, 0) << first.str();
}

}  // namespace
}  // namespace kv::world::movement::testing
