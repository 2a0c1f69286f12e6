#pragma once
// The town the server's characters live in: what lies on its ground, who walks its
// streets, where new characters start and what they wear.
#include <cstdint>
#include <span>
#include <string>

#include "account_store.h"
#include "world.h"

namespace kv::server {

inline constexpr char kTownName[] = "Ashford";
inline constexpr char kServerName[] = "Kelvane Demo";
// The client shows at most 15 characters of a server name.
inline constexpr char kFullServerName[] = "Demo (full)";

// Container gump arts.
inline constexpr uint16_t kGumpBackpack = 0x003C;
inline constexpr uint16_t kGumpBag = 0x003D;
inline constexpr uint16_t kGumpWoodenChest = 0x0049;
inline constexpr uint16_t kGumpMetalChest = 0x004A;
// A book the client shows as a spellbook rather than as a container.
inline constexpr uint16_t kGumpSpellbook = 0xFFFF;
inline constexpr uint16_t kGumpCorpse = 0x0009;
inline constexpr uint16_t kGumpChessboard = 0x091A;

// Chess pieces: graphic kChessPieceFirst + 2k is white, + 2k + 1 black; k = 0 king,
// 1 queen, 2 rook, 3 bishop, 4 knight, 5 pawn.
inline constexpr uint16_t kChessPieceFirst = 0x3584;

// Layers of worn items.
inline constexpr uint8_t kLayerOneHanded = 1;
inline constexpr uint8_t kLayerTwoHanded = 2;
inline constexpr uint8_t kLayerShoes = 3;
inline constexpr uint8_t kLayerPants = 4;
inline constexpr uint8_t kLayerHelm = 6;
inline constexpr uint8_t kLayerShirt = 5;
inline constexpr uint8_t kLayerHair = 11;
inline constexpr uint8_t kLayerBeard = 16;
inline constexpr uint8_t kLayerBackpack = 21;
inline constexpr uint8_t kLayerRobe = 22;

// A second house, on open ground between the bank and the town road, in sight of the
// crossroads where new characters start.
inline constexpr Position kCottagePlace{1138, 1162, 0};

inline constexpr uint16_t kBodyMale = 0x190;
inline constexpr uint16_t kBodyFemale = 0x191;

struct StartingCity {
  uint8_t index;
  const char* city;
  const char* building;
  Position place;
};

// Entries of one city follow each other.
std::span<const StartingCity> StartingCities();
// The starting place of a city index; the town's crossing for an unknown one.
Position StartingPlace(uint8_t cityIndex);

std::string WelcomeText();

// Lays out the town's items and townsfolk; `now` is the tick their wandering starts at.
void PopulateDemoTown(World& world, uint32_t now);

// `count` more townsfolk wandering around the square and five items on the ground for
// each (demo_crowd.cpp): a crowd to watch the client's speed with.
void AddCrowd(World& world, uint32_t now, uint32_t count);

// Puts a character's clothes, hair and backpack (with a little in it) on `player`.
void DressPlayer(World& world, const Mobile& player, const CharacterRecord& character);

// The character a new account starts with; `passwordHash` as the account keeps it.
CharacterRecord FirstCharacter(const std::string& name, const std::string& passwordHash,
                               uint32_t now);

}  // namespace kv::server
