// What the configuration sets reaches the view and the handlers of a started client,
// and what the handlers store back reaches "kv.cfg". Each client here is destroyed
// without its tear-down, as after a start-up that went no further.
#include <gtest/gtest.h>

#include "app/view_session.h"
#include "app/world_session.h"
#include "app_fixture.h"

namespace kv::app {
namespace {

using testing::AppFixture;

const world::handlers::HandlerSettings& RunningHandlerSettings(ClientApp& app) {
  return app.worldSession()->context().settings;
}

const render::ViewOptions& RunningViewOptions(ClientApp& app) {
  return app.viewSession()->renderer().view().options();
}

TEST(SettingsWiring, HandlersReadTheirOptionsFromTheConfiguration) {
  AppFixture fixture("ObscenityFilter=off\nShowTips=no\nLastTip=7\nPopupHelpEnabled=0\n");
  auto app = fixture.MakeApp();
  ASSERT_EQ(app->StartUp(), std::nullopt);
  const auto& handler = RunningHandlerSettings(*app);
  EXPECT_FALSE(handler.obscenityFilter);
  EXPECT_FALSE(handler.showTips);
  EXPECT_EQ(handler.lastTip, 7);
  EXPECT_FALSE(handler.helpTexts);
  EXPECT_NE(handler.writer, nullptr);

  // The defaults when the file says nothing.
  AppFixture plain;
  auto plainApp = plain.MakeApp();
  ASSERT_EQ(plainApp->StartUp(), std::nullopt);
  const auto& defaults = RunningHandlerSettings(*plainApp);
  EXPECT_TRUE(defaults.obscenityFilter);
  EXPECT_TRUE(defaults.showTips);
  EXPECT_EQ(defaults.lastTip, -1);
  EXPECT_TRUE(defaults.helpTexts);
}

TEST(SettingsWiring, TheLastTipShownIsWrittenBackToKvCfg) {
  AppFixture fixture("ShowTips=on\nLastTip=3\n");
  auto app = fixture.MakeApp();
  ASSERT_EQ(app->StartUp(), std::nullopt);
  ASSERT_NE(RunningHandlerSettings(*app).writer, nullptr);
  RunningHandlerSettings(*app).writer->StoreLastTip(4);
  EXPECT_EQ(app->config().settings().lastTip, 4);
  config::Config reread(fixture.home.string() + "/");
  reread.ReadAll();
  EXPECT_EQ(reread.settings().lastTip, 4);
  EXPECT_TRUE(reread.settings().showTips);
}

TEST(SettingsWiring, TheViewTakesTheCircleAndBloodOptions) {
  AppFixture fixture(
      "UseCircleTrans=on\nCircleTransRadius=90\nCircleTransPos=12,-8\n"
      "CensorBlood=on\nCensoredBloodColor=#ff0000\n");
  auto app = fixture.MakeApp();
  ASSERT_EQ(app->StartUp(), std::nullopt);
  const render::ViewOptions& options = RunningViewOptions(*app);
  EXPECT_TRUE(options.useCircleTrans);
  EXPECT_EQ(options.circleRadius, 90);
  EXPECT_EQ(options.circleOffsetX, 12);
  EXPECT_EQ(options.circleOffsetY, -8);
  EXPECT_TRUE(options.censorBlood);
  EXPECT_EQ(options.censorColour, 0x7C00);  // pure red in 15-bit colour

  AppFixture plain;
  auto plainApp = plain.MakeApp();
  ASSERT_EQ(plainApp->StartUp(), std::nullopt);
  const render::ViewOptions& defaults = RunningViewOptions(*plainApp);
  EXPECT_FALSE(defaults.useCircleTrans);
  EXPECT_EQ(defaults.circleRadius, 64);
  EXPECT_FALSE(defaults.censorBlood);
  EXPECT_EQ(defaults.censorColour, 0x03E0);
}

}  // namespace
}  // namespace kv::app
