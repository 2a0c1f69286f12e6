// What the configuration sets reaches the handlers and the view, and what the handlers
// store back reaches "kv.cfg".
#include <gtest/gtest.h>

#include "app/config_settings_writer.h"
#include "app/view_session.h"
#include "app/world_session.h"
#include "app_fixture.h"

namespace kv::app {
namespace {

using testing::AppFixture;

TEST(SettingsWiring, HandlersReadTheirOptionsFromTheConfiguration) {
  AppFixture fixture("ObscenityFilter=off\nShowTips=no\nLastTip=7\nPopupHelpEnabled=0\n");
  auto app = fixture.MakeApp();
  ConfigSettingsWriter writer(app->config());
  auto handler = HandlerSettingsFrom(app->config().settings(), &writer);
  EXPECT_FALSE(handler.obscenityFilter);
  EXPECT_FALSE(handler.showTips);
  EXPECT_EQ(handler.lastTip, 7);
  EXPECT_FALSE(handler.helpTexts);
  EXPECT_EQ(handler.writer, &writer);

  // The defaults when the file says nothing.
  AppFixture plain;
  auto defaults = HandlerSettingsFrom(plain.MakeApp()->config().settings(), nullptr);
  EXPECT_TRUE(defaults.obscenityFilter);
  EXPECT_TRUE(defaults.showTips);
  EXPECT_EQ(defaults.lastTip, -1);
  EXPECT_TRUE(defaults.helpTexts);
}

TEST(SettingsWiring, TheLastTipShownIsWrittenBackToKvCfg) {
  AppFixture fixture("ShowTips=on\nLastTip=3\n");
  auto app = fixture.MakeApp();
  ConfigSettingsWriter writer(app->config());
  writer.StoreLastTip(4);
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
  render::ViewOptions options = ViewOptionsFrom(app->config().settings());
  EXPECT_TRUE(options.useCircleTrans);
  EXPECT_EQ(options.circleRadius, 90);
  EXPECT_EQ(options.circleOffsetX, 12);
  EXPECT_EQ(options.circleOffsetY, -8);
  EXPECT_TRUE(options.censorBlood);
  EXPECT_EQ(options.censorColour, 0x7C00);  // pure red in 15-bit colour

  AppFixture plain;
  render::ViewOptions defaults = ViewOptionsFrom(plain.MakeApp()->config().settings());
  EXPECT_FALSE(defaults.useCircleTrans);
  EXPECT_EQ(defaults.circleRadius, 64);
  EXPECT_FALSE(defaults.censorBlood);
  EXPECT_EQ(defaults.censorColour, 0x03E0);
}

}  // namespace
}  // namespace kv::app
