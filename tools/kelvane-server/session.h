#pragma once
// One client connection as the server sees it: the bytes in and out, and how far the
// client has come from the account login to the world.
#include <cstdint>
#include <optional>
#include <string>

#include "client_stream.h"
#include "serial_set.h"
#include "server_output.h"
#include "world.h"

namespace kv::server {

enum class Port { Login, Game };

enum class Phase : uint8_t {
  AwaitAccount,       // login port: 0x80 first
  ChoosingServer,     // the server list has been sent
  Relayed,            // 0x8C sent; a client relayed to its own address goes on here
  AwaitGameLogin,     // game port: 0x91 first
  ChoosingCharacter,  // the character list has been sent
  InWorld,
};

struct Session {
  Session(SessionId id, Port port, SeedMode seed, uint32_t now)
      : id(id),
        port(port),
        input(seed, port == Port::Login ? 0x80 : 0x91),
        opened(now),
        lastHeard(now) {}

  SessionId id;
  Port port;
  Phase phase = Port::Login == port ? Phase::AwaitAccount : Phase::AwaitGameLogin;
  ClientStream input;
  ServerOutput output;
  uint32_t opened;
  uint32_t lastHeard;
  // Since when part of a message has been waiting for its rest.
  std::optional<uint32_t> partialSince;
  // Set when the server wants the connection closed once the output has left.
  bool closing = false;
  // The demo torch burns: the character's own light is up.
  bool torchLit = false;
  // Set when the connection must go at once, without flushing.
  bool dropped = false;
  std::string account;
  std::string loginPassword;  // as the game login gave it; the file keeps only hashes
  int slot = -1;
  uint32_t player = 0;  // the mobile's serial while in the world
  // Objects the client has been told about and not told to forget.
  SerialSet known;
  // The item the player lifted, with the place it goes back to when a move is refused.
  struct HeldItem {
    uint32_t serial = 0;
    uint32_t container = 0;
    uint32_t wearer = 0;
    uint8_t layer = 0;
    Position position;
  };
  std::optional<HeldItem> held;
  // The id of the target cursor last sent; 0 when none is up.
  uint32_t targetCursor = 0;
  uint32_t nextCursorId = 1;
};

}  // namespace kv::server
