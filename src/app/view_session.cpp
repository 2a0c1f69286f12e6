/*
 * Builds the view side of the client from the configuration. The constructor loads the hue table
 * from the install directory and applies the file manager's table patches to it. It then builds
 * the world renderer over the world, the file art source, the hues and the screen settings, and
 * sets the view's options and light shapes.
 */
#include "app/view_session.h"

#include "data/art_access.h"
#include "platform/files.h"

namespace kv::app {

namespace {

render::ScreenSettings ScreenSettingsFrom(const config::Settings& settings) {
  render::ScreenSettings screen;
  screen.fullScreen = settings.fullScreen;
  screen.fullScreenRes = settings.fullScreenRes;
  screen.pageFlip = settings.pageFlip;
  screen.use565 = settings.use565;
  screen.windowScale = settings.windowScale;
  return screen;
}

}  // namespace

// Copies the blood-censoring and circle-of-transparency settings field by field.
render::ViewOptions ViewOptionsFrom(const config::Settings& settings) {
  render::ViewOptions options;
  options.censorBlood = settings.censorBlood;
  options.censorColour = settings.censoredBloodColor;
  options.useCircleTrans = settings.useCircleTrans;
  options.circleRadius = settings.circleTransRadius;
  options.circleOffsetX = settings.circleTransPosX;
  options.circleOffsetY = settings.circleTransPosY;
  return options;
}

ViewSession::ViewSession(data::FileManager& files, const std::string& installDir,
                         world::WorldManager& world, const config::Settings& settings)
    : artSource_(files) {
  hues_.LoadHues(platform::JoinPath(installDir, "hues.mul"));
  // Only the hue table is passed; the other tables are given as null.
  data::ApplyTablePatches(files, nullptr, &hues_, nullptr);
  // The hues are loaded and patched before the renderer is built over them. Declared after hues_
  // and artSource_, renderer_ is also destroyed before them.
  renderer_ = std::make_unique<render::WorldRenderer>(world, artSource_, hues_,
                                                      ScreenSettingsFrom(settings));
  renderer_->view().SetOptions(ViewOptionsFrom(settings));
  renderer_->view().SetLightShapes(data::LightShapes::Load(installDir));
}

}  // namespace kv::app
