#pragma once
// The client messages the server acts on, read field by field from a framed message.
// Each reader returns nothing when the message does not hold its fields.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/bytes.h"

namespace kv::server {

struct AccountLogin {  // 0x80
  std::string account;
  std::string password;
  uint8_t loginKeyByte = 0;
};

struct GameLogin {  // 0x91
  uint32_t key = 0;
  std::string account;
  std::string password;
};

struct PlayRequest {  // 0x5D
  std::string name;
  std::string password;
  uint32_t slot = 0;
};

struct CreateRequest {  // 0x00
  std::string name;
  std::string password;
  uint8_t appearance = 0;
  std::array<uint8_t, 3> statistics{};
  std::array<std::array<uint8_t, 2>, 3> skills{};
  uint16_t colour1 = 0;  // the choices plus one, as sent
  uint16_t hairStyle = 0;
  uint16_t colour2 = 0;
  uint16_t facialHairStyle = 0;
  uint16_t colour3 = 0;
  uint8_t startingCity = 0;
};

struct DeleteRequest {  // 0x83
  std::string password;
  uint32_t slot = 0;
};

struct ChangePasswordRequest {  // 0x84
  std::string oldPassword;
  std::string newPassword;
  uint32_t slot = 0;
};

struct WalkRequest {      // 0x02
  uint8_t direction = 0;  // 0..7
  bool running = false;
  uint8_t sequence = 0;
};

struct SpeechRequest {  // 0x03 and 0xAD
  uint8_t type = 0;
  uint16_t hue = 0;
  uint16_t font = 0;
  std::u16string text;
};

struct StatusRequest {  // 0x34
  uint8_t type = 0;
  uint32_t serial = 0;
};

struct GumpReplyRequest {  // 0xB1
  uint32_t serial = 0;
  uint32_t gumpId = 0;
  uint32_t button = 0;
  std::vector<uint32_t> switches;
  std::vector<std::pair<uint16_t, std::u16string>> entries;
};

std::optional<AccountLogin> ReadAccountLogin(Bytes message);
std::optional<uint16_t> ReadServerSelect(Bytes message);  // 0xA0
std::optional<GameLogin> ReadGameLogin(Bytes message);
std::optional<PlayRequest> ReadPlayRequest(Bytes message);
std::optional<CreateRequest> ReadCreateRequest(Bytes message);
std::optional<DeleteRequest> ReadDeleteRequest(Bytes message);
std::optional<ChangePasswordRequest> ReadChangePasswordRequest(Bytes message);
std::optional<WalkRequest> ReadWalkRequest(Bytes message);
std::optional<SpeechRequest> ReadSpeech(Bytes message);         // 0x03
std::optional<SpeechRequest> ReadUnicodeSpeech(Bytes message);  // 0xAD
std::optional<uint32_t> ReadSerialRequest(Bytes message);       // 0x06, 0x09
std::optional<StatusRequest> ReadStatusRequest(Bytes message);
std::optional<uint8_t> ReadKeepAlive(Bytes message);    // 0x73
std::optional<uint8_t> ReadDeathChoice(Bytes message);  // 0x2C
std::optional<GumpReplyRequest> ReadGumpReply(Bytes message);
struct CommandRequest {  // 0x12
  uint8_t type = 0;
  std::string text;
};
std::optional<CommandRequest> ReadCommand(Bytes message);

struct PromptAnswer {  // 0x9A
  uint32_t serial = 0;
  uint32_t promptId = 0;
  uint32_t value = 0;  // 1 answered, 0 cancelled
  std::string text;
};
std::optional<PromptAnswer> ReadPromptAnswer(Bytes message);
struct LiftRequest {  // 0x07
  uint32_t serial = 0;
  uint16_t amount = 0;
};
struct DropRequest {  // 0x08
  uint32_t serial = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int8_t z = 0;
  uint32_t container = 0;  // 0xFFFFFFFF: the ground
};
struct EquipRequest {  // 0x13
  uint32_t serial = 0;
  uint8_t layer = 0;
  uint32_t mobile = 0;
};
struct TargetAnswer {  // 0x6C
  uint8_t type = 0;
  uint32_t cursorId = 0;
  uint8_t flag = 0;
  uint32_t serial = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int8_t z = 0;
  uint16_t graphic = 0;
  bool Cancelled() const { return serial == 0 && x == 0xFFFF && y == 0xFFFF; }
};
std::optional<LiftRequest> ReadLiftRequest(Bytes message);
std::optional<DropRequest> ReadDropRequest(Bytes message);
std::optional<EquipRequest> ReadEquipRequest(Bytes message);
std::optional<TargetAnswer> ReadTargetAnswer(Bytes message);

// Latin-1 text as UTF-16 and back; the way back fails for characters above 0xFF.
std::u16string WidenLatin1(std::string_view text);
std::optional<std::string> NarrowLatin1(std::u16string_view text);

}  // namespace kv::server
