/*
 * Builds and joins the parts of play. Step timing is read from "animinfo.mul" and feeds the
 * movement system, alongside the world, clock, step sender and random source. Next come the
 * software cursor over the renderer's screen lock and the world pointer session, and finally the
 * window input, whose seams lead back into this session. The session itself serves as the walk
 * control, the session control and the world's view events, forwarding each to the world, the
 * view, the movement system or the pointer. Start needs the renderer's art and must follow
 * construction; Stop runs on destruction so the cursor timer ends first.
 */
#include "app/play_session.h"

#include <array>

#include "net/requests/gump_replies.h"
#include "platform/files.h"
#include "world/mobile_object.h"
#include "world/world_surroundings.h"

namespace kv::app {

namespace {
// The view's centre point, from which the cursor's distance decides running.
constexpr int kViewCentreX = 320;
// For example, a cursor at (400, 300) gives an offset of (80, 60) from this centre.
constexpr int kViewCentreY = 240;
}  // namespace

PlaySession::PlaySession(platform::Display& display, const platform::Clock& clock,
                         const config::Settings& settings, const std::string& installDir,
                         WorldSession& world, ViewSession& view, net::Outbox& outbox, PlayApp& app,
                         world::GumpInput* gumps, world::SpeechInput* speech,
                         world::MacroInput* macros)
    : settings_(settings), app_(app), world_(world), view_(view), sender_(outbox) {
  // The load result is not checked, and the movement system below keeps a reference to this table.
  stepTiming_.LoadAnimInfo(platform::JoinPath(installDir, "animinfo.mul"));
  movement_ = std::make_unique<world::movement::MovementSystem>(
      world::movement::WalkContext{world.world(), stepTiming_, clock, sender_, random_});
  cursor_ = std::make_unique<render::Cursor>(display, clock, &view.renderer().screenLock());
  pointer_ = std::make_unique<WorldPointerSession>(clock, world, view, *movement_, [this] {
    const input::PlayArea& area = input_->playArea();
    return std::pair{area.viewOffsetX, area.viewOffsetY};
  });
  // `this` serves through its private bases. The gump, speech and macro seams may be null, as the
  // constructor's defaults allow.
  input::InputSeams seams;
  seams.walk = this;
  seams.session = this;
  seams.world = pointer_.get();
  seams.app = &app;
  seams.gumps = gumps;
  seams.speech = speech;
  seams.macros = macros;
  input_ = std::make_unique<input::WindowInput>(display, *cursor_, settings, seams);
}

// Stopping first ends the cursor timer before `input_`, `pointer_`, `cursor_` and `movement_` are
// destroyed, in that reverse order.
PlaySession::~PlaySession() { Stop(); }

void PlaySession::Start() {
  // Cursor shapes need the renderer's art and the combat hue, which is why this waits for Start
  // rather than the constructor.
  cursor_->InitCursors(view_.renderer().art(), uint16_t(settings_.combatHueColor));
  input_->Start();
}

void PlaySession::Stop() { cursor_->Stop(); }

void PlaySession::RequestStep(int directionPlusOne, int runMode) {
  movement_->RequestStep(directionPlusOne, world::movement::RunMode(runMode));
}

void PlaySession::ToggleWar() {
  // Outside the world the toggle does nothing.
  if (app_.InWorld()) input::ToggleWarMode(*this, -1);
}

bool PlaySession::WarMode() const {
  const world::WorldManager& world = world_.world();
  // Without a player the session never reports war mode.
  return world.hasPlayer() && world.player().warMode != 0;
}

std::array<uint8_t, 3> PlaySession::CombatSettings() const {
  return world_.context().state.combatSettings;
}

void PlaySession::AnswerPromptEmpty() {
  auto& prompt = world_.context().state.prompt;
  std::array<uint8_t, 64> buffer{};
  // The answer has an empty text and a response value of 0. The pending flag is cleared only after
  // the answer is sent.
  Send(net::BuildPromptAnswer(buffer, prompt.serial, prompt.promptId, 0, ""));
  prompt.pending = false;
}

// Only x and y are used, to load the surroundings. The height and view mode are ignored.
void PlaySession::CenterView(int x, int y, int, int) {
  world_.world().surroundings().LoadAround(x, y);
}

std::optional<world::CursorOffset> PlaySession::CursorFromViewCentre() const {
  render::CursorPoint point = cursor_->GetCursorPosition();
  // An offset is always returned, and it is negative when the cursor is left of or above the
  // centre.
  return world::CursorOffset{point.x - kViewCentreX, point.y - kViewCentreY};
}

}  // namespace kv::app
