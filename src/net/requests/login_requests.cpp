/*
 * Builds the login-stage requests, each as one message through a MessageBuilder. Names and
 * passwords go out at kNameWidth bytes, the same width WithoutPasswords uses to find passwords in
 * received character lists, so changing the width affects both. The requests that act on a
 * character end with its slot and the local address.
 */
#include "net/requests/login_requests.h"

#include "net/message_builder.h"

namespace kv::net {
namespace {

// Written first after the id by both BuildPlayCharacter and BuildCreateCharacter.
constexpr uint32_t kSeparator = 0xEDEDEDED;
// The width of each text field in the hardware profile.
constexpr size_t kProfileTextWidth = 32;

}  // namespace

Bytes BuildAccountLogin(MutableBytes out, std::string_view account, std::string_view password,
                        uint8_t loginKeyByte) {
  MessageBuilder b(out);
  b.BeginMessage(0x80);
  b.WriteFixedText(account, kNameWidth);
  b.WriteFixedText(password, kNameWidth);
  // The single key byte follows the two fixed-width texts.
  b.WriteU8(loginKeyByte);
  return b.Finish();
}

Bytes BuildSelectServer(MutableBytes out, uint16_t serverIndex) {
  MessageBuilder b(out);
  b.BeginMessage(0xA0);
  b.WriteU16(serverIndex);
  return b.Finish();
}

Bytes BuildGameLogin(MutableBytes out, uint32_t loginKey, std::string_view account,
                     std::string_view password) {
  MessageBuilder b(out);
  b.BeginMessage(0x91);
  b.WriteU32(loginKey);
  b.WriteFixedText(account, kNameWidth);
  b.WriteFixedText(password, kNameWidth);
  return b.Finish();
}

Bytes BuildHardwareProfile(MutableBytes out, const HardwareProfile& p) {
  MessageBuilder b(out);
  b.BeginMessage(0xA4);
  b.WriteU8(p.processorType);
  b.WriteU16(p.processorClockMhz);
  b.WriteU8(p.processorCount);
  b.WriteFixedText(p.videoCard1, kProfileTextWidth);
  b.WriteFixedText(p.videoCard2, kProfileTextWidth);
  b.WriteFixedText(p.modemManufacturer, kProfileTextWidth);
  b.WriteFixedText(p.modemDescription, kProfileTextWidth);
  b.WriteU16(p.totalRamMb);
  b.WriteU16(p.largestPartitionMb);
  b.WriteU32(p.timeZoneBias);
  b.WriteU32(p.extra1);
  b.WriteU32(p.extra2);
  return b.Finish();
}

Bytes BuildPlayCharacter(MutableBytes out, std::string_view name, std::string_view password,
                         uint32_t slot, uint32_t localAddress) {
  MessageBuilder b(out);
  b.BeginMessage(0x5D);
  b.WriteU32(kSeparator);
  b.WriteFixedText(name, kNameWidth);
  b.WriteFixedText(password, kNameWidth);
  b.WriteU32(slot);
  b.WriteU32(localAddress);
  return b.Finish();
}

Bytes BuildCreateCharacter(MutableBytes out, const CharacterCreation& c) {
  MessageBuilder b(out);
  b.BeginMessage(0x00);
  b.WriteU32(kSeparator);
  // Fixed values between the separator and the name: two 0xFFFF u16s and a zero byte.
  b.WriteU16(0xFFFF);
  b.WriteU16(0xFFFF);
  b.WriteU8(0);
  b.WriteFixedText(c.name, kNameWidth);
  b.WriteFixedText(c.password, kNameWidth);
  b.WriteU8(c.appearance);
  // Writes as many statistics and skill pairs as CharacterCreation holds; each skill is its skill
  // byte followed by its value byte.
  for (uint8_t statistic : c.statistics) b.WriteU8(statistic);
  for (const SkillChoice& skill : c.skills) {
    b.WriteU8(skill.skill);
    b.WriteU8(skill.value);
  }
  // Colour choices go out one higher than they are held, so choice 0 is sent as 1.
  b.WriteU16(uint16_t(c.colourChoice1 + 1));
  b.WriteU16(c.hairStyle);
  b.WriteU16(uint16_t(c.colourChoice2 + 1));
  b.WriteU16(c.facialHairStyle);
  b.WriteU16(uint16_t(c.colourChoice3 + 1));
  b.WriteU8(c.creationValue1);
  b.WriteU8(c.startingCity);
  b.WriteU32(c.creationValue2);
  b.WriteU32(c.localAddress);
  return b.Finish();
}

Bytes BuildDeleteCharacter(MutableBytes out, std::string_view password, uint32_t slot,
                           uint32_t localAddress) {
  MessageBuilder b(out);
  b.BeginMessage(0x83);
  // The delete and password-change requests both put their fixed-width texts first, then the slot
  // and the local address.
  b.WriteFixedText(password, kNameWidth);
  b.WriteU32(slot);
  b.WriteU32(localAddress);
  return b.Finish();
}

Bytes BuildChangePassword(MutableBytes out, std::string_view oldPassword,
                          std::string_view newPassword, uint32_t slot, uint32_t localAddress) {
  MessageBuilder b(out);
  b.BeginMessage(0x84);
  b.WriteFixedText(oldPassword, kNameWidth);
  b.WriteFixedText(newPassword, kNameWidth);
  b.WriteU32(slot);
  b.WriteU32(localAddress);
  return b.Finish();
}

Bytes BuildReturnToStart(MutableBytes out) {
  MessageBuilder b(out);
  b.BeginMessage(0x01);
  // 0xFFFFFFFF is the only field after the id.
  b.WriteU32(0xFFFFFFFF);
  return b.Finish();
}

}  // namespace kv::net
