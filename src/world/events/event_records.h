#pragma once
// What the world messages hand to the windows that show them: plain records decoded
// from the wire, owned by value so that a receiver may keep them after the message.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/mobile_status.h"

namespace kv::world {

// Message 0x11.
using MobileStatus = net::MobileStatus;

// Which pairs of a mobile's attributes a message carried (0x2D all three).
enum AttributeBits : uint8_t { kHitsPair = 1, kManaPair = 2, kStaminaPair = 4 };

struct MobileAttributes {
  uint32_t serial = 0;
  uint8_t pairs = 0;  // AttributeBits
  uint16_t maxHits = 0, hits = 0;
  uint16_t maxMana = 0, mana = 0;
  uint16_t maxStamina = 0, stamina = 0;
};

// Message 0x6E: an action the mobile plays instead of its own.
struct ActionRequest {
  uint32_t mobileSerial = 0;
  uint16_t action = 0;
  uint16_t frameCount = 0;
  uint16_t repeatCount = 0;
  bool reverse = false;
  bool repeat = false;
  uint8_t delay = 0;
};

// Speech from the server (0x1C, 0xAE), its text in UTF-8.
struct SpeechLine {
  uint32_t serial = 0;
  uint8_t type = 0;
  uint16_t hue = 0;
  uint16_t font = 0;
  std::string name;
  std::string text;
  bool unicode = false;
};

// Message 0x7C.
struct MenuEntry {
  uint16_t graphic = 0;
  uint16_t hue = 0;
  std::string text;
};

struct MenuSpec {
  uint32_t serial = 0;
  uint16_t menuId = 0;
  std::string title;
  std::vector<MenuEntry> entries;
  // The first entry has graphic 0: the menu asks a question in words.
  bool textOnly() const { return entries.empty() || entries.front().graphic == 0; }
};

// Message 0xB0.
struct GenericGumpSpec {
  uint32_t serial = 0;
  uint32_t gumpId = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::string layout;
  std::vector<std::u16string> lines;
};

// Message 0xAB.
struct TextEntrySpec {
  uint32_t serial = 0;
  uint16_t parentId = 0;
  std::string text;
  bool cancelAllowed = false;
  uint8_t style = 0;
  uint32_t maximum = 0;
  std::string description;
};

// Message 0x90.
struct MapDetails {
  uint32_t serial = 0;
  uint16_t art = 0;
  uint16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t width = 0, height = 0;
};

// Message 0x56.
struct MapCommand {
  uint32_t serial = 0;
  uint8_t command = 0;
  uint8_t argument = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

// Message 0x66.
struct BookPage {
  uint16_t number = 0;
  std::vector<std::string> lines;
};

// Message 0x93.
struct BookHeader {
  uint32_t serial = 0;
  bool writable = false;
  uint16_t pageCount = 0;
  std::string title;
  std::string author;
};

// Message 0x74: a price and a name for each item of a vendor's container, in order.
struct ShopPrice {
  uint32_t price = 0;
  std::string name;
};

// Message 0x9E.
struct SellEntry {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint16_t hue = 0;
  uint16_t amount = 0;
  uint16_t price = 0;
  std::string name;
};

// Message 0x6F.
struct TradeAction {
  uint8_t action = 0;
  uint32_t serial = 0;
  uint32_t firstContainer = 0;
  uint32_t secondContainer = 0;
  std::string name;
};

// Message 0x71, kinds 1 and 2.
struct BoardSummary {
  uint32_t board = 0;
  uint32_t message = 0;
  uint32_t parent = 0;
  std::string poster;
  std::string subject;
  std::string time;
};

struct BoardMessage {
  uint32_t message = 0;
  std::string poster;
  std::string subject;
  std::string time;
  std::vector<std::string> lines;
};

// Message 0x8B.
struct SignSpec {
  uint32_t serial = 0;
  uint16_t art = 0;
  std::string caption;
  std::string text;
};

// Message 0xA6.
struct TipSpec {
  bool notice = false;
  uint16_t number = 0;
  std::vector<std::string> lines;
};

// Message 0xB8.
struct ProfileSpec {
  uint32_t serial = 0;
  std::string title;
  std::u16string text;
  std::u16string footer;
  bool editable = false;  // the player's own profile
};

// Message 0x57.
struct RegionRecord {
  std::string name;
  std::array<uint16_t, 4> area{};
  std::array<uint16_t, 2> point{};
  std::string text;
  std::array<uint16_t, 3> values{};
  uint8_t flag = 0;
};

// A component of a multi to preview at the target cursor (0x99, 0xB4).
struct PreviewPart {
  uint16_t graphic = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
};

}  // namespace kv::world
