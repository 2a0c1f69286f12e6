/*
 * Turns each client request into a typed struct by reading big-endian fields that start at offset
 * 1, or at 3 in messages that carry a length. Each reader makes all its reads and checks ok() once
 * through Done, so a message too short at any field yields nullopt. The file also converts between
 * Latin-1 bytes and UTF-16 units.
 */
#include "client_requests.h"

namespace kv::server {
namespace {

constexpr size_t kNameField = 30;
// Fields start after the id, or after the id and length of a variable message.
Reader FieldsOf(Bytes message, size_t start) {
  Reader r(message, Endian::Big);
  r.Seek(start);
  return r;
}

template <typename T>
std::optional<T> Done(const Reader& r, T value) {
  if (!r.ok()) return std::nullopt;
  return value;
}

// A NUL-terminated text that may also end with the message.
std::string TextToEnd(Reader& r) {
  // Bytes "hi\0x" give "hi" and skip 3, leaving "x"; bytes "hi" with no NUL give "hi" and skip 2.
  // The NUL is skipped only when it is present, so Skip never goes past the end.
  Bytes rest = r.rest();
  size_t length = 0;
  while (length < rest.size() && rest[length] != 0) ++length;
  r.Skip(length < rest.size() ? length + 1 : length);
  return std::string(reinterpret_cast<const char*>(rest.data()), length);
}

}  // namespace

std::optional<AccountLogin> ReadAccountLogin(Bytes message) {
  Reader r = FieldsOf(message, 1);
  AccountLogin login;
  login.account = r.FixedText(kNameField);
  login.password = r.FixedText(kNameField);
  login.loginKeyByte = r.U8();
  return Done(r, std::move(login));
}

std::optional<uint16_t> ReadServerSelect(Bytes message) {
  Reader r = FieldsOf(message, 1);
  uint16_t index = r.U16();
  return Done(r, index);
}

std::optional<GameLogin> ReadGameLogin(Bytes message) {
  Reader r = FieldsOf(message, 1);
  GameLogin login;
  login.key = r.U32();
  login.account = r.FixedText(kNameField);
  login.password = r.FixedText(kNameField);
  return Done(r, std::move(login));
}

std::optional<PlayRequest> ReadPlayRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  PlayRequest play;
  r.U32();  // 0xEDEDEDED
  play.name = r.FixedText(kNameField);
  play.password = r.FixedText(kNameField);
  play.slot = r.U32();
  r.U32();  // the client's address
  return Done(r, std::move(play));
}

std::optional<CreateRequest> ReadCreateRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  CreateRequest c;
  r.Skip(4 + 2 + 2 + 1);
  c.name = r.FixedText(kNameField);
  c.password = r.FixedText(kNameField);
  c.appearance = r.U8();
  // One byte is read per statistic and a byte pair per skill, so how many are read follows the
  // array sizes in CreateRequest.
  for (uint8_t& stat : c.statistics) stat = r.U8();
  for (auto& skill : c.skills) {
    skill[0] = r.U8();
    skill[1] = r.U8();
  }
  c.colour1 = r.U16();
  c.hairStyle = r.U16();
  c.colour2 = r.U16();
  c.facialHairStyle = r.U16();
  c.colour3 = r.U16();
  r.U8();
  c.startingCity = r.U8();
  r.U32();
  r.U32();
  return Done(r, std::move(c));
}

std::optional<DeleteRequest> ReadDeleteRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  DeleteRequest d;
  d.password = r.FixedText(kNameField);
  d.slot = r.U32();
  r.U32();
  return Done(r, std::move(d));
}

std::optional<ChangePasswordRequest> ReadChangePasswordRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  ChangePasswordRequest c;
  c.oldPassword = r.FixedText(kNameField);
  c.newPassword = r.FixedText(kNameField);
  c.slot = r.U32();
  r.U32();
  return Done(r, std::move(c));
}

std::optional<WalkRequest> ReadWalkRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  const uint8_t direction = r.U8();
  WalkRequest walk;
  // The low three bits are the direction and bit 7 is the run flag: 0x82 reads as direction 2,
  // running.
  walk.direction = direction & 7;
  walk.running = (direction & 0x80) != 0;
  walk.sequence = r.U8();
  // Bits 3..6 mean nothing: such a request is not one the client makes.
  if ((direction & 0x78) != 0) return std::nullopt;
  return Done(r, walk);
}

std::optional<SpeechRequest> ReadSpeech(Bytes message) {
  Reader r = FieldsOf(message, 3);
  SpeechRequest s;
  s.type = r.U8();
  s.hue = r.U16();
  s.font = r.U16();
  // The fixed fields are checked before the text, because TextToEnd takes whatever rest() still
  // holds.
  if (!r.ok()) return std::nullopt;
  // Each byte becomes one UTF-16 unit.
  s.text = WidenLatin1(TextToEnd(r));
  return Done(r, std::move(s));
}

std::optional<SpeechRequest> ReadUnicodeSpeech(Bytes message) {
  Reader r = FieldsOf(message, 3);
  SpeechRequest s;
  s.type = r.U8();
  s.hue = r.U16();
  s.font = r.U16();
  r.Skip(4);  // language code
  // Units are read until a zero unit or until fewer than two bytes remain, so an odd trailing byte
  // is left unread.
  while (r.ok() && r.remaining() >= 2) {
    const char16_t unit = char16_t(r.U16());
    if (unit == 0) break;
    s.text.push_back(unit);
  }
  return Done(r, std::move(s));
}

std::optional<uint32_t> ReadSerialRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  uint32_t serial = r.U32();
  return Done(r, serial);
}

std::optional<LiftRequest> ReadLiftRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  LiftRequest lift;
  lift.serial = r.U32();
  lift.amount = r.U16();
  return Done(r, lift);
}

std::optional<DropRequest> ReadDropRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  DropRequest drop;
  drop.serial = r.U32();
  drop.x = r.U16();
  drop.y = r.U16();
  drop.z = int8_t(r.U8());
  drop.container = r.U32();
  return Done(r, drop);
}

std::optional<EquipRequest> ReadEquipRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  EquipRequest equip;
  equip.serial = r.U32();
  equip.layer = r.U8();
  equip.mobile = r.U32();
  return Done(r, equip);
}

std::optional<TargetAnswer> ReadTargetAnswer(Bytes message) {
  Reader r = FieldsOf(message, 1);
  TargetAnswer answer;
  answer.type = r.U8();
  answer.cursorId = r.U32();
  answer.flag = r.U8();
  answer.serial = r.U32();
  answer.x = r.U16();
  answer.y = r.U16();
  r.U8();
  answer.z = int8_t(r.U8());
  answer.graphic = r.U16();
  return Done(r, answer);
}

std::optional<StatusRequest> ReadStatusRequest(Bytes message) {
  Reader r = FieldsOf(message, 1);
  StatusRequest s;
  r.U32();
  s.type = r.U8();
  s.serial = r.U32();
  return Done(r, s);
}

std::optional<GumpReplyRequest> ReadGumpReply(Bytes message) {
  Reader r = FieldsOf(message, 3);
  GumpReplyRequest reply;
  reply.serial = r.U32();
  reply.gumpId = r.U32();
  reply.button = r.U32();
  // Each count is checked against what is left before anything is reserved.
  const uint32_t switches = r.U32();
  // The loop stops at the first failed read, so a large count in a short message ends once the
  // bytes run out rather than running the full count.
  for (uint32_t i = 0; i < switches && r.ok(); ++i) reply.switches.push_back(r.U32());
  const uint32_t entries = r.U32();
  for (uint32_t i = 0; i < entries && r.ok(); ++i) {
    const uint16_t id = r.U16();
    const uint16_t length = r.U16();
    std::u16string text;
    // Each entry is an id, a unit count, and then that many UTF-16 units with no terminator.
    for (uint16_t c = 0; c < length && r.ok(); ++c) text.push_back(char16_t(r.U16()));
    reply.entries.emplace_back(id, std::move(text));
  }
  return Done(r, std::move(reply));
}

std::optional<CommandRequest> ReadCommand(Bytes message) {
  Reader r = FieldsOf(message, 3);
  CommandRequest command;
  command.type = r.U8();
  // The command text runs to a NUL or to the end of the message.
  command.text = TextToEnd(r);
  return Done(r, std::move(command));
}

std::optional<uint8_t> ReadKeepAlive(Bytes message) {
  Reader r = FieldsOf(message, 1);
  uint8_t sequence = r.U8();
  return Done(r, sequence);
}

std::optional<uint8_t> ReadDeathChoice(Bytes message) {
  Reader r = FieldsOf(message, 1);
  uint8_t choice = r.U8();
  return Done(r, choice);
}

std::u16string WidenLatin1(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (unsigned char c : text) out.push_back(char16_t(c));
  return out;
}

std::optional<std::string> NarrowLatin1(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // Fails at the first unit above 0xFF; for every text it accepts, it undoes WidenLatin1.
    if (c > 0xFF) return std::nullopt;
    out.push_back(char(c));
  }
  return out;
}

std::optional<PromptAnswer> ReadPromptAnswer(Bytes message) {
  Reader r = FieldsOf(message, 3);
  PromptAnswer answer;
  answer.serial = r.U32();
  answer.promptId = r.U32();
  answer.value = r.U32();
  // The three numbers are checked before the text, because TextToEnd reads from whatever position
  // the reader has reached.
  if (!r.ok()) return std::nullopt;
  answer.text = TextToEnd(r);
  return Done(r, std::move(answer));
}

}  // namespace kv::server
