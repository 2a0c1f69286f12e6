#pragma once
// The world side of the client: tile data, the world model around the player, and
// the handlers of every world message registered with the dispatcher.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/system_lines.h"
#include "data/file_manager.h"
#include "data/tile_data.h"
#include "net/dispatcher.h"
#include "net/net_state.h"
#include "net/outbox.h"
#include "platform/clock.h"
#include "world/handlers/handler_events.h"
#include "world/game_clock.h"
#include "world/handlers/world_context.h"
#include "world/movement/movement_system.h"
#include "world/world_data.h"
#include "world/world_manager.h"

namespace kv::app {

// What the world needs of the application.
struct WorldHooks {
  std::function<void(std::string_view)> setWindowTitle;
  std::function<void(std::string_view, std::string_view)> showMessageBox;
  std::function<void()> worldEntered;  // the login screens close
  std::function<void()> exitClient;
  std::function<std::string()> serverName;
  std::function<std::string()> characterName;
};

// The handlers and the world are built before movement exists: this forwards to it.
class MovementEventsRelay final : public world::handlers::MovementEvents {
 public:
  void Attach(world::handlers::MovementEvents* target) { target_ = target; }
  void ResetWalk(int x, int y, int z) override {
    if (target_) target_->ResetWalk(x, y, z);
  }
  void AcknowledgeStep(uint8_t sequence) override {
    if (target_) target_->AcknowledgeStep(sequence);
  }
  void ForcedStep(uint8_t direction) override {
    if (target_) target_->ForcedStep(direction);
  }
  void SetServerFollow(bool following) override {
    if (target_) target_->SetServerFollow(following);
  }
  void RequestPath(int x, int y, int z) override {
    if (target_) target_->RequestPath(x, y, z);
  }

 private:
  world::handlers::MovementEvents* target_ = nullptr;
};

class WorldSession final : private world::handlers::SessionEvents,
                           private world::handlers::ViewEvents {
 public:
  WorldSession(data::FileManager& files, const std::string& installDir,
               const platform::Clock& clock, world::GameClock& gameClock, net::NetState& net,
               SystemLineSink& lines, WorldHooks hooks);
  ~WorldSession() override;
  WorldSession(const WorldSession&) = delete;
  WorldSession& operator=(const WorldSession&) = delete;

  // Registers every world handler; replies go out through `outbox`.
  void Attach(net::Dispatcher& dispatcher, net::Outbox& outbox);
  void Detach(net::Dispatcher& dispatcher);

  // The world's share of the game tick.
  void Tick(bool secondPassed);

  world::WorldManager& world() { return *world_; }
  const data::TileData& tiles() const { return tiles_; }
  world::handlers::WorldContext& context() { return *context_; }
  // Movement answers the world's movement messages and follow requests once it exists.
  void AttachMovement(world::movement::MovementSystem* movement) {
    movementRelay_.Attach(movement);
    pathRelay_.Attach(movement);
  }

 private:
  // SessionEvents
  void SetWindowTitle(std::string_view title) override;
  void CloseWaitingGumps() override {}
  void CloseLoginGumps() override;
  bool loginGumpOpen() const override { return false; }
  void EnterWorldMode() override {}
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void ForgetPlayedCharacter() override {}
  void ExitClient() override;
  void OpenWebPage(std::string_view) override {}
  std::string_view characterName() const override;
  std::string_view serverName() const override;
  // ViewEvents
  void CenterView(int x, int y, int z, int viewMode) override;
  void SetViewMode(int) override {}

  WorldHooks hooks_;
  MovementEventsRelay movementRelay_;
  world::movement::PathEventsRelay pathRelay_;
  data::TileData tiles_;
  std::unique_ptr<world::FileWorldData> data_;
  std::unique_ptr<world::WorldManager> world_;
  std::unique_ptr<world::handlers::WorldContext> context_;
  mutable std::string characterName_;
  mutable std::string serverName_;
};

}  // namespace kv::app
