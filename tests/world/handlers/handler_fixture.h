/*
 * Builds server messages as raw bytes and runs them through the real dispatcher against an
 * in-memory world. Wire appends big-endian fields; for a variable-length id it reserves two zero
 * bytes after the id and writes the real total length into a copy in Done. HandlerScene sets up
 * fake tile data, a manual clock, the recorder bound to the event bindings, the world manager, net
 * state, game clock and handler context, then registers the world handlers. The members are
 * declared in dependency order, because each one is built from those above it. Copying is deleted
 * because members hold references to one another.
 */
#pragma once
// The world handlers over an in-memory world: messages are built as bytes and go through
// the real dispatcher into the model; every effect lands in one recorder.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/system_lines.h"
#include "data/tile_flags.h"
#include "net/dispatcher.h"
#include "net/message_table.h"
#include "net/net_state.h"
#include "world/handlers/world_handlers.h"
#include "world/world_fixture.h"

namespace kv::world::handlers::testing {

using ByteVector = std::vector<uint8_t>;

// A server message written field by field, big-endian; a variable message gets its
// length when it is done.
class Wire {
 public:
  explicit Wire(uint8_t id) : bytes_{id} {
    // The two zero bytes hold the length field's place until Done fills it in.
    if (net::IsVariableMessage(id)) bytes_.insert(bytes_.end(), {0, 0});
  }
  Wire& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // High byte first: U16(0x0E75) appends 0x0E and then 0x75.
  Wire& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
  Wire& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
  // Pads with zeros up to width and cuts off text longer than it. Fixed("ENU", 4) gives
  // 'E','N','U',0, and Fixed("EN", 2) gives no terminator.
  Wire& Fixed(std::string_view text, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(i < text.size() ? uint8_t(text[i]) : 0);
    return *this;
  }
  // Writes the text plus a single zero terminator.
  Wire& Text0(std::string_view text) { return Fixed(text, text.size() + 1); }
  // Writes no terminator; callers that need one append U16(0) themselves.
  Wire& Utf16(std::u16string_view text) {
    for (char16_t unit : text) U16(unit);
    return *this;
  }
  Wire& Zeros(size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
  }
  // Works on a copy, so the Wire is left as it was and can be finished again or extended further.
  ByteVector Done() const {
    ByteVector message = bytes_;
    // The length counts the whole message, id and length field included: id, length and three more
    // bytes give 6.
    if (net::IsVariableMessage(message[0])) StoreBE16(message.data() + 1, uint16_t(message.size()));
    return message;
  }
  // The implicit conversion lets a Wire be passed straight to Send or stored as a ByteVector.
  operator ByteVector() const { return Done(); }

 private:
  ByteVector bytes_;
};

class RecordedLines final : public SystemLineSink {
 public:
  void PrintSystemMessage(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

// The serial LoginConfirm gives the player; equip and status messages use it to address the
// player.
inline constexpr uint32_t kPlayer = 0x00000001;
inline constexpr uint16_t kBackpackGraphic = 0x0E75;
inline constexpr uint16_t kMapGraphic = 0x14EB;

class HandlerScene {
 public:
  HandlerScene() {
    using world::testing::SetStaticTile;
    // The constructor marks these two graphics as a container and a map item in the fake tile data
    // before any handler reads them.
    SetStaticTile(data.tiles, kBackpackGraphic, {.flags = data::tile_flags::kContainer});
    SetStaticTile(data.tiles, kMapGraphic, {.flags = data::tile_flags::kMapItem});
    recorder.BindTo(bindings);
    RegisterWorldHandlers(dispatcher, context);
  }
  HandlerScene(const HandlerScene&) = delete;
  HandlerScene& operator=(const HandlerScene&) = delete;

  bool Send(const ByteVector& message) { return dispatcher.Dispatch(message); }
  world::testing::RecordingEvents& events() { return recorder; }

  // The login confirmation of the player at (x, y, z).
  static ByteVector LoginConfirm(int x, int y, int z = 0) {
    // The 0x190 body, the direction of 2 and the map size of 6144 by 4096 are the values the login
    // test reads back from the player and the map rectangle.
    return Wire(0x1B)
        .U32(kPlayer)
        .U32(0)
        .U16(0x190)
        .U16(uint16_t(x))
        .U16(uint16_t(y))
        .U16(uint16_t(z))
        .U8(2)
        .U8(0)
        .U32(0)
        .U16(0)
        .U16(0)
        .U16(6144)
        .U16(4096)
        .Zeros(6);
  }
  void EnterWorld(int x = 100, int y = 100) { Send(LoginConfirm(x, y)); }

  static ByteVector MobileIncoming(uint32_t serial, int x, int y, uint16_t hue = 0,
                                   uint8_t flags = 0, uint8_t notoriety = 1) {
    // The closing U32(0) is the serial-zero marker that ends an empty equipment list.
    return Wire(0x78)
        .U32(serial)
        .U16(0x190)
        .U16(uint16_t(x))
        .U16(uint16_t(y))
        .U8(0)
        .U8(2)
        .U16(hue)
        .U8(flags)
        .U8(notoriety)
        .U32(0);
  }
  static ByteVector MobileMoving(uint32_t serial, int x, int y, uint8_t direction = 2) {
    return Wire(0x77)
        .U32(serial)
        .U16(0x190)
        .U16(uint16_t(x))
        .U16(uint16_t(y))
        .U8(0)
        .U8(direction)
        .U16(0)
        .U8(0)
        .U8(1);
  }
  // An item with no optional field.
  static ByteVector PlainItem(uint32_t serial, uint16_t graphic, int x, int y) {
    // 14 bytes: id, a two-byte length, serial, graphic, x, y and a one-byte z, with no flag bits
    // set in serial, graphic, x or y.
    return Wire(0x1A).U32(serial).U16(graphic).U16(uint16_t(x)).U16(uint16_t(y)).U8(0);
  }

  world::testing::FakeWorldData data;
  platform::ManualClock clock{1000};
  RecordedLines lines;
  world::testing::RecordingEvents recorder{&lines};
  EventBindings bindings;
  // Built from data, clock and bindings, so it must be declared after them.
  WorldManager world{data, clock, bindings};
  net::NetState net;
  GameClock gameClock;
  WorldContext context{world, gameClock, net, lines};
  net::Dispatcher dispatcher;
};

// Lets a test use the scene's members directly; tests that need several fresh scenes build
// HandlerScene objects themselves.
class HandlerTest : public ::testing::Test, public HandlerScene {};

}  // namespace kv::world::handlers::testing
