#pragma once
// What the login and game servers send before the world is entered.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "message_out.h"

namespace kv::server {

// 0x82 reasons.
enum class LoginRefusal : uint8_t {
  NoAccount = 0,
  InUse = 1,
  Blocked = 2,
  BadCredentials = 3,
  ReturnToStart = 254,
};

// 0x85 reasons.
enum class DeleteRefusal : uint8_t {
  BadPassword = 0,
  NoCharacter = 1,
  BeingPlayed = 2,
  TooYoung = 3,
  QueuedForBackup = 4,
};

// 0x53 codes.
enum class PlayError : uint8_t {
  BadPassword = 0,
  NoCharacter = 1,
  AlreadyExists = 2,
  // A code without a text of its own: the client tells the player it could not stay
  // attached to the game server. Sent before the server closes a connection.
  Disconnected = 4,
  AccountOnline = 5,
  Synchronisation = 6,
};

struct GameServerEntry {
  uint16_t index = 0;
  std::string name;
  uint8_t fullness = 0;
  uint8_t timeZone = 0;
  uint32_t address = 0;
};

struct SlotEntry {
  std::string name;  // empty: the slot is free
  std::string password;
};
using SlotList = std::array<SlotEntry, 5>;

struct CityEntry {
  uint8_t index = 0;
  std::string city;
  std::string building;
};

Message BuildLoginRefused(LoginRefusal reason);                                           // 0x82
Message BuildServerList(uint8_t loginKeyByte, std::span<const GameServerEntry> servers);  // 0xA8
Message BuildRelay(uint32_t address, uint16_t port, uint32_t key);                        // 0x8C
Message BuildCharacterList(const SlotList& slots, std::span<const CityEntry> cities);     // 0xA9
Message BuildCharacterListAfterDelete(const SlotList& slots);                             // 0x86
Message BuildDeleteRefused(DeleteRefusal reason);                                         // 0x85
Message BuildPlayError(PlayError code);                                                   // 0x53

}  // namespace kv::server
