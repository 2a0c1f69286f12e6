// The demo's skills: every character has a value for each (the same for the same
// character name), sent in full when the client asks; using a skill (a macro's or the
// skills window's 0x12 command 0x24 "skill 0") raises it by a tenth.
#include <charconv>
#include <string>

#include "client_requests.h"
#include "common/log.h"
#include "demo_skills.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// The two forms of 0x3A: the whole list, or one skill's new value.
constexpr uint8_t kFullList = 0;
constexpr uint8_t kOneUpdate = 0xFF;
constexpr uint8_t kUseSkill = 0x24;
constexpr uint8_t kOpenSpellbook = 0x43;
constexpr uint8_t kCastSpell = 0x56;
constexpr uint16_t kMaxSkill = 1000;
constexpr uint16_t kSystemHue = 0x03B2;
constexpr uint8_t kSpeechSystem = 1;

// Runs only for a character without skills. The name's FNV-1a hash gives each skill 50 + (hash >>
// (i % 24)) % 450, between 5.0 and 49.9, so one name always gets the same values.
void GiveSkills(Mobile& player) {
  if (!player.skills.empty()) return;
  uint32_t hash = 2166136261u;
  for (char c : player.name) hash = (hash ^ uint8_t(c)) * 16777619u;
  for (size_t i = 0; i < demo::kDemoSkills.size(); ++i) {
    player.skills.push_back(uint16_t(50 + (hash >> (i % 24)) % 450));
  }
}

Message BuildSkillList(const Mobile& player) {
  // 6 covers id, length, list type and the closing zero; each skill adds its number and value.
  return BuildMessage(6 + 4 * player.skills.size(), [&](net::MessageBuilder& b) {
    b.BeginMessage(0x3A);
    b.WriteU8(kFullList);
    for (size_t i = 0; i < player.skills.size(); ++i) {
      // Skills are numbered from 1 on the wire: index 0 goes out as 1.
      b.WriteU16(uint16_t(i + 1));
      b.WriteU16(player.skills[i]);
    }
    b.WriteU16(0);
  });
}

Message BuildSkillUpdate(size_t skill, uint16_t value) {
  return BuildMessage(8, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x3A);
    b.WriteU8(kOneUpdate);
    b.WriteU16(uint16_t(skill + 1));
    b.WriteU16(value);
  });
}

// 473 becomes "47.3".
std::string Tenths(uint16_t value) {
  return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

}  // namespace

void ServerCore::SendSkills(Session& s, Mobile& player) {
  GiveSkills(player);
  log::Write(log::Category::Net, "session %u: skills sent for %s", s.id, player.name.c_str());
  Send(s, BuildSkillList(player));
}

void ServerCore::OnCommand(Session& s, Bytes m) {
  std::optional<CommandRequest> command = ReadCommand(m);
  Mobile* player = world_.FindMobile(s.player);
  if (!command || !player) return Drop(s, "bad command");
  if (command->type == kOpenSpellbook) return OpenSpellbook(s);
  if (command->type == kCastSpell) return CastSpell(s, command->text);
  // Any other command is ignored without a reply.
  if (command->type != kUseSkill) return;
  int skill = -1;
  const std::string& text = command->text;
  // A text that is not a number leaves skill at -1 and is refused below; only leading digits are
  // read, so "3x" uses skill 3.
  std::from_chars(text.data(), text.data() + text.size(), skill);
  // Skills are made before the range check, so a skill used before the list was ever sent still
  // has its values.
  GiveSkills(*player);
  if (skill < 0 || size_t(skill) >= player->skills.size()) {
    log::Write(log::Category::Net, "session %u: use of unknown skill \"%s\" ignored", s.id,
               text.c_str());
    return;
  }
  uint16_t& value = player->skills[size_t(skill)];
  // The value stops at 1000 (100.0); at the cap the update and the line are still sent, with the
  // value unchanged.
  if (value < kMaxSkill) ++value;
  const char* name = demo::kDemoSkills[size_t(skill)].name;
  log::Write(log::Category::Net, "session %u: %s uses %s, now %s", s.id, player->name.c_str(), name,
             Tenths(value).c_str());
  Send(s, BuildSkillUpdate(size_t(skill), value));
  SpeechLine line;
  line.type = kSpeechSystem;
  line.hue = kSystemHue;
  line.name = "System";
  Send(s, BuildSpeech(line, std::string("You practise ") + name + ": " + Tenths(value) + "."));
}

}  // namespace kv::server
