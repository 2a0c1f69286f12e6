#pragma once
// Playing: the window input, the software cursor, the player's walk, the stepping of
// other mobiles and pathfinding, joined to the world, the view and the connection.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "app/input/input_seams.h"
#include "app/input/window_input.h"
#include "app/tick_system.h"
#include "app/view_session.h"
#include "app/world_pointer.h"
#include "app/world_session.h"
#include "config/settings.h"
#include "data/anim_data.h"
#include "net/outbox.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/message_box.h"
#include "render/cursor/cursor.h"
#include "world/events/view_events.h"
#include "world/movement/message_step_sender.h"
#include "world/movement/movement_system.h"
#include "world/movement/walk_seams.h"

namespace kv::app {

// What playing asks of the application itself: whether the player has entered the
// world, and the application's own switches (closing the window among them).
class PlayApp : public input::AppCommands {
 public:
  virtual bool InWorld() const = 0;
};

class PlaySession final : private input::WalkControl,
                          private input::SessionControl,
                          private world::ViewEvents {
 public:
  // `app` must outlive the session.
  PlaySession(platform::Display& display, const platform::Clock& clock,
              const config::Settings& settings, const std::string& installDir, WorldSession& world,
              ViewSession& view, net::Outbox& outbox, PlayApp& app,
              world::GumpInput* gumps = nullptr, world::SpeechInput* speech = nullptr,
              world::MacroInput* macros = nullptr);
  ~PlaySession() override;
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Once the window and the art are ready: cursor shapes, the cursor timer, full screen.
  void Start();
  void HandleEvent(const platform::Event& event) { input_->HandleEvent(event); }
  // The tick's cursor step, path walker and movement.
  void UpdateCursor(TickContext&) { input_->Tick(); }
  void UpdateAutoWalk(TickContext&) { movement_->UpdateAutoWalk(); }
  void UpdateMovement(TickContext& tick) { movement_->UpdateMovement(tick.now); }
  // Stops the cursor timer before anything it draws on goes.
  void Stop();
  // A walk step in a direction (0 north, clockwise), as the walking keys take one.
  void StepToward(int direction) { RequestStep(direction + 1, 0); }
  // War mode toggled, as Tab does.
  void ToggleWar();

  world::movement::MovementSystem& movement() { return *movement_; }
  render::Cursor& cursor() { return *cursor_; }
  // What the world asks of the view: centring, repaints and where the cursor is.
  world::ViewEvents& viewEvents() { return *this; }
  // The clicks on the world view.
  WorldPointerSession& worldPointer() { return *pointer_; }

 private:
  // WalkControl
  void RequestStep(int directionPlusOne, int runMode) override;
  bool ReadyForMouseStep() const override { return movement_->MouseMayWalk(); }
  void WalkTo(int x, int y, int z) override { movement_->WalkToClicked(x, y, z); }
  // SessionControl
  bool InWorld() const override { return app_.InWorld(); }
  bool WarMode() const override;
  std::array<uint8_t, 3> CombatSettings() const override;
  void Send(Bytes message) override { world_.context().Send(message); }
  bool PromptPending() const override { return world_.context().state.prompt.pending; }
  void AnswerPromptEmpty() override;
  bool TargetPending() const override { return world_.context().state.targeting.active; }
  void CancelTarget() override { pointer_->CancelTarget(); }
  // ViewEvents
  void CenterView(int x, int y, int z, int viewMode) override;
  void SetViewMode(int) override {}
  void RequestFullRepaint() override { view_.renderer().RequestFullRepaint(); }
  void StartAction(world::MobileObject&, const world::ActionRequest&) override {}
  std::optional<world::CursorOffset> CursorFromViewCentre() const override;

  const config::Settings& settings_;
  PlayApp& app_;
  WorldSession& world_;
  ViewSession& view_;
  data::AnimInfoTable stepTiming_;
  world::movement::MessageStepSender sender_;
  world::movement::SplitMixRandom random_;
  std::unique_ptr<world::movement::MovementSystem> movement_;
  std::unique_ptr<render::Cursor> cursor_;
  std::unique_ptr<WorldPointerSession> pointer_;
  std::unique_ptr<input::WindowInput> input_;
};

}  // namespace kv::app
