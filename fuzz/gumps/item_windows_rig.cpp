#include "item_windows_rig.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "fuzz_client.h"
#include "fuzz_world_data.h"
#include "gumps/gump_art_source.h"
#include "gumps/picture_store.h"
#include "gumps/world_gumps.h"
#include "kept_world_check.h"
#include "net/message_table.h"
#include "net/net_state.h"
#include "platform/clock.h"
#include "render/back_buffer.h"
#include "world/events/event_bindings.h"
#include "world/game_clock.h"
#include "world/handlers/handler_table.h"
#include "world/handlers/world_context.h"
#include "world/item_objects.h"
#include "world/world_manager.h"

namespace kv::fuzz {
namespace {

// Lifts as the client does: the drag record, the item out of its place, the picture.
class FuzzHands final : public gumps::ItemHands {
 public:
  FuzzHands(world::handlers::WorldContext& context, gumps::ItemGumps& windows)
      : context_(context), windows_(windows) {}
  bool Lift(world::ItemObject& item, int x, int y) override {
    if (held_) return false;
    world::handlers::DragRecord record;
    record.serial = item.serial;
    record.graphic = item.graphic;
    if (item.parent) record.containerSerial = item.parent->serial;
    context_.state.drag = record;
    held_ = gumps::HeldItem{item.serial, item.graphic, 0, item.hue, 1, item.GetTileFlags()};
    item.RemoveFromWorld();
    windows_.OpenDrag(*held_, x, y);
    return true;
  }
  const gumps::HeldItem* Held() const override { return held_ ? &*held_ : nullptr; }
  void DropHeld(uint16_t, uint16_t, int8_t, uint32_t) override { held_.reset(); }
  void EquipHeld(uint8_t, uint32_t) override { held_.reset(); }
  bool DropOnWorld(int, int, int, int) override {
    held_.reset();
    return true;
  }
  void DragEnded() override { held_.reset(); }
  world::ItemObject* FindItem(uint32_t serial) const override {
    return context_.world.FindObject(serial);
  }
  uint8_t LayerOf(uint16_t graphic) const override { return uint8_t(graphic % 30); }
  uint16_t GumpNumberOf(uint16_t graphic) const override { return graphic % 3; }

 private:
  world::handlers::WorldContext& context_;
  gumps::ItemGumps& windows_;
  std::optional<gumps::HeldItem> held_;
};

// What a process keeps from one input to the next: the arts, made once and only read,
// the screen the windows are drawn on (its pixels are never read back), and the world
// with the land and statics around the player, which take longer to build than most
// inputs. After each input everything it made goes and the world is as a new one.
struct Stage {
  explicit Stage(const std::function<void(gumps::MemoryGumpArtSource&)>& addArt) {
    for (int id : {9, 0x3C, 0x3D, 0x49, 2000, 12, 13, 50000, 50001, 50002}) {
      art.Put(id, Block(id >= 2000 ? 120 : 60, 80));
    }
    for (int graphic = 0; graphic < 64; ++graphic) art.PutItem(graphic, Block(8, 6));
    addArt(art);
  }
  gumps::MemoryGumpArtSource art;
  // The windows' pictures, kept as the application keeps them: each window takes a
  // cleared one, so no input sees what another drew.
  gumps::PictureStore pictures;
  render::BackBuffer screen;
  ForwardingClock clock;
  world::EventBindings bindings;
  world::WorldManager world{FuzzWorldData::Shared(), clock, bindings};
};

// The windows of one input, over the kept world.
struct Rig {
  explicit Rig(Stage& kept) : stage(kept) {
    stage.clock.target = &clock;
    context.art = &stage.art;
    context.clock = &clock;
    context.pictures = &stage.pictures;
    manager = std::make_unique<gumps::GumpManager>(context);
    gumpEvents = std::make_unique<gumps::WorldGumps>(*manager, outbox);
    stage.bindings.BindGumps(gumpEvents.get());
    stage.bindings.BindTrade(gumpEvents.get());
    hands = std::make_unique<FuzzHands>(worldContext, gumpEvents->items());
    gumpEvents->items().SetHands(hands.get(), &commands);
    gumpEvents->shops().SetHands(hands.get());
    gumpEvents->trades().SetHands(hands.get());
  }
  ~Rig() {
    // The windows go before the objects they show, and the world forgets this input's
    // windows before they go.
    manager->CloseAll();
    stage.world.ResetKeepingSurroundings(entered);
    stage.bindings.BindGumps(nullptr);
    stage.bindings.BindTrade(nullptr);
    stage.clock.target = &stage.clock.idle;
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  Stage& stage;
  platform::ManualClock clock{1000};
  gumps::GumpContext context;
  std::unique_ptr<gumps::GumpManager> manager;
  net::Outbox outbox;
  std::unique_ptr<gumps::WorldGumps> gumpEvents;
  world::GameClock gameClock;
  net::NetState net;
  NoLines lines;
  world::handlers::WorldContext worldContext{stage.world, gameClock, net, lines};
  std::unique_ptr<FuzzHands> hands;
  gumps::PaperdollCommands commands;
  world::WorldManager::SurroundingsMark entered;
};

// The handlers by message id, found once: a walk of the whole table for every message
// would add a coverage feature per message count.
const std::array<std::vector<world::handlers::MessageHandler>, 256>& HandlersById() {
  static const auto byId = [] {
    std::array<std::vector<world::handlers::MessageHandler>, 256> table;
    for (const auto& entry : world::handlers::WorldHandlerTable()) {
      table[entry.id].push_back(entry.handle);
    }
    return table;
  }();
  return byId;
}

void Dispatch(world::handlers::WorldContext& context, std::vector<uint8_t>& message) {
  for (const auto& handle : HandlersById()[message[0]]) handle(context, message);
}

// Player 1 at (1000, 1000, 0).
constexpr uint8_t kEnterWorld[37] = {0x1B, 0,    0,    0,    1, 0,    0,    0,    0,   0x01, 0x90,
                                     0x03, 0xE8, 0x03, 0xE8, 0, 0,    2,    0,    0,   0,    0,
                                     0,    0,    0,    0,    0, 0x18, 0x00, 0x10, 0x00};

void Enter(world::handlers::WorldContext& context) {
  std::vector<uint8_t> enter(std::begin(kEnterWorld), std::end(kEnterWorld));
  Dispatch(context, enter);
}

}  // namespace

gumps::Bitmap Block(int w, int h) {
  gumps::Bitmap b(w, h);
  for (size_t i = 0; i < b.pixels.size(); i += 3) b.pixels[i] = 0x7FFF;
  return b;
}

// Every pixel set: a press anywhere on the window lands on it.
gumps::Bitmap Solid(int w, int h) {
  gumps::Bitmap b(w, h);
  std::fill(b.pixels.begin(), b.pixels.end(), uint16_t(0x7FFF));
  return b;
}

void RunItemWindowsInput(std::span<const uint8_t> ids,
                         const std::function<void(gumps::MemoryGumpArtSource&)>& addArt,
                         const uint8_t* data, size_t size) {
  static Stage stage(addArt);
  Rig rig(stage);
  Enter(rig.worldContext);
  if (CheckFreshWanted()) {
    platform::ManualClock clock{1000};
    world::WorldManager fresh{FuzzWorldData::Shared(), clock};
    world::GameClock gameClock;
    net::NetState net;
    NoLines lines;
    world::handlers::WorldContext context{fresh, gameClock, net, lines};
    Enter(context);
    RequireSameWorld(stage.world, fresh);
  }
  rig.entered = stage.world.MarkSurroundings();
  size_t at = 0;
  while (at < size) {
    const uint8_t selector = data[at++];
    if (selector < ids.size() * 16) {
      const uint8_t id = ids[selector % ids.size()];
      size_t length = net::FixedMessageLength(id).value_or(0);
      if (length == 0) length = at < size ? 3 + data[at++] : 3;
      std::vector<uint8_t> message(length, 0);
      message[0] = id;
      size_t from = 1;
      if (!net::FixedMessageLength(id)) {
        message[1] = uint8_t(length >> 8);
        message[2] = uint8_t(length);
        from = 3;
      }
      // Copied in one step: a byte loop here would add a coverage feature per length.
      const size_t taken = std::min(length - from, size - at);
      std::copy_n(data + at, taken, message.begin() + std::ptrdiff_t(from));
      at += taken;
      Dispatch(rig.worldContext, message);
      continue;
    }
    const int x = at < size ? data[at++] * 3 : 0;
    const int y = at < size ? data[at++] * 2 : 0;
    switch (selector % 5) {
      case 0:
        rig.manager->LeftDown(x, y);
        break;
      case 1:
        rig.manager->LeftUp(x, y);
        break;
      case 2:
        rig.manager->RightDown(x, y);
        rig.manager->RightUp(x, y);
        break;
      case 3:
        rig.clock.Advance(uint32_t(x));
        rig.manager->MouseTick(x, y);
        break;
      default:
        rig.manager->MouseTick(x, y);
        rig.manager->UpdateGumps();
        break;
    }
  }
  rig.manager->DrawGumps(stage.screen, stage.screen.area());
}

}  // namespace kv::fuzz
