#pragma once
// Playing: the window input, the software cursor, the player's walk, the stepping of
// other mobiles and pathfinding, joined to the world, the view and the connection.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "config/settings.h"
#include "app/input/input_seams.h"
#include "app/input/window_input.h"
#include "app/view_session.h"
#include "app/world_session.h"
#include "net/outbox.h"
#include "data/anim_data.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/message_box.h"
#include "render/cursor/cursor.h"
#include "world/movement/message_step_sender.h"
#include "world/movement/movement_hooks.h"
#include "world/movement/movement_system.h"

namespace kv::app {

struct PlayHooks {
  std::function<bool()> inWorld;
  std::function<void()> closeWindow;
  std::function<void(std::string_view, std::string_view)> showMessageBox;
};

class PlaySession final : private input::WalkControl,
                          private input::SessionControl,
                          private input::WorldPointer,
                          private input::AppCommands,
                          private world::movement::MovementHooks {
 public:
  PlaySession(platform::Display& display, const platform::Clock& clock,
              const config::Settings& settings, const std::string& installDir,
              WorldSession& world, ViewSession& view, net::Outbox& outbox, PlayHooks hooks);
  ~PlaySession() override;
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Once the window and the art are ready: cursor shapes, the cursor timer, full screen.
  void Start();
  void HandleEvent(const platform::Event& event) { input_->HandleEvent(event); }
  // The tick's cursor step, path walker and movement, in the tick's order.
  void UpdateCursor() { input_->Tick(); }
  void UpdateAutoWalk() { movement_->UpdateAutoWalk(); }
  void UpdateMovement(uint32_t now) { movement_->UpdateMovement(now); }
  // Stops the cursor timer before anything it draws on goes.
  void Stop();

  world::movement::MovementSystem& movement() { return *movement_; }

 private:
  // WalkControl
  void RequestStep(int directionPlusOne, int runMode) override;
  bool ReadyForMouseStep() const override { return movement_->MouseMayWalk(); }
  void WalkTo(int x, int y, int z) override { movement_->WalkToClicked(x, y, z); }
  // SessionControl
  bool InWorld() const override { return hooks_.inWorld && hooks_.inWorld(); }
  bool WarMode() const override;
  std::array<uint8_t, 3> CombatSettings() const override;
  void Send(Bytes message) override { world_.context().Send(message); }
  bool PromptPending() const override { return world_.context().state.prompt.pending; }
  void AnswerPromptEmpty() override;
  bool TargetPending() const override { return world_.context().state.targeting.active; }
  void CancelTarget() override { world_.context().state.targeting.active = false; }
  // WorldPointer
  std::optional<Picked> Pick(int viewX, int viewY) override;
  // AppCommands
  void CloseWindow() override {
    if (hooks_.closeWindow) hooks_.closeWindow();
  }
  // MovementHooks
  bool inWorld() const override { return InWorld(); }
  bool playerDead() const override { return world_.context().state.dead; }
  bool privileged() const override { return false; }
  std::optional<world::movement::CursorOffset> cursorFromViewCentre() const override;
  void CloseGumpsAfterStep() override {}
  void RequestFullRepaint() override { view_.renderer().RequestFullRepaint(); }
  void ShowMessageBox(std::string_view text, std::string_view title) override {
    if (hooks_.showMessageBox) hooks_.showMessageBox(text, title);
  }

  const config::Settings& settings_;
  WorldSession& world_;
  ViewSession& view_;
  PlayHooks hooks_;
  data::AnimInfoTable stepTiming_;
  world::movement::MessageStepSender sender_;
  world::movement::SplitMixRandom random_;
  std::unique_ptr<world::movement::MovementSystem> movement_;
  std::unique_ptr<render::Cursor> cursor_;
  std::unique_ptr<input::WindowInput> input_;
};

}  // namespace kv::app
