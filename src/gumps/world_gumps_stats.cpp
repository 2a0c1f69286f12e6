// The status and skills side of the world's windows, and the requests they send.
#include <algorithm>
#include <array>

#include "gumps/status_gump.h"
#include "gumps/world_gumps.h"
#include "net/requests/other_requests.h"

namespace kv::gumps {
namespace {

constexpr uint8_t kStatusRequest = 4;
constexpr uint8_t kSkillsRequest = 5;
constexpr uint8_t kUseSkillCommand = 0x24;
constexpr uint8_t kCastSpellCommand = 0x56;
constexpr size_t kSkillNameBytes = 80;

// Before any list is read.
constexpr std::array<const char*, 9> kBuiltInSkills = {
    "Magic Defense", "Battle Defense", "Stealing",       "Hiding", "First Aid",
    "Peek",          "Melee",          "Ranged Weapons", "Alchemy"};

// Applies fn to every status window of the serial that is not closing; there can be several.
template <class Fn>
void ForStatusOf(GumpManager& manager, uint32_t serial, Fn fn) {
  for (const auto& gump : manager.gumps()) {
    if (gump->IsStatus() && gump->owner == serial && !gump->closing()) {
      fn(static_cast<CStatusGump&>(*gump));
    }
  }
}

}  // namespace

void WorldGumps::ShowStatus(const world::MobileStatus& status) {
  ForStatusOf(manager_, status.serial, [&](CStatusGump& g) { g.Apply(status); });
  // The paperdoll shows the name of the mobile's last status.
  items_.NameArrived(status.serial, status.name);
}

void WorldGumps::ShowAttributes(const world::MobileAttributes& attributes) {
  ForStatusOf(manager_, attributes.serial, [&](CStatusGump& g) { g.Apply(attributes); });
}

void WorldGumps::RequestStatus(uint32_t serial) {
  std::array<uint8_t, 16> message{};
  outbox_.Send(net::BuildStatusRequest(message, kStatusRequest, serial));
}

void WorldGumps::RequestSkills() {
  // Makes the next skill list open the window instead of only refreshing it (see
  // SkillListArrived).
  skillsRequested_ = true;
  std::array<uint8_t, 16> message{};
  outbox_.Send(net::BuildStatusRequest(message, kSkillsRequest, playerSerial_));
}

void WorldGumps::UseSkill(int skill) {
  std::array<uint8_t, 64> message{};
  // The command text is the skill number and a 0: skill 3 sends "3 0".
  const std::string text = std::to_string(skill) + " 0";
  outbox_.Send(net::BuildCommand(message, kUseSkillCommand, text));
}

void WorldGumps::CastSpell(int spell) {
  std::array<uint8_t, 64> message{};
  // Spells are 0-based here and 1-based on the wire: spell 0 sends "1". The last spell is noted
  // before sending.
  lastSpell_ = spell;
  outbox_.Send(net::BuildCommand(message, kCastSpellCommand, std::to_string(spell + 1)));
}

void WorldGumps::SystemMessage(std::string_view text) {
  if (lines_) lines_->PrintSystemMessage(text);
}

void WorldGumps::LoadSkillData(const std::string& dir,
                               const std::vector<std::vector<uint8_t>>& records) {
  skillDir_ = dir;
  skillGroups_ = SkillGroups::Load(dir);
  installSkills_.clear();
  for (const std::vector<uint8_t>& record : records) {
    // Reading stops at the first empty record or once kMaxSkills skills are read.
    if (record.empty() || installSkills_.size() >= size_t(kMaxSkills)) break;
    SkillInfo skill;
    skill.usable = record[0] != 0;
    // The name runs from byte 1 to the first NUL or the record's end, at most 80 bytes.
    for (size_t i = 1; i < record.size() && record[i] != 0 && i <= kSkillNameBytes; ++i) {
      skill.name.push_back(char(record[i]));
    }
    installSkills_.push_back(std::move(skill));
  }
}

std::vector<SkillInfo> WorldGumps::Skills() const {
  std::vector<SkillInfo> skills;
  // Names come from the server first, then the install's list, then the nine built in.
  if (skillState_ && !skillState_->skillNames.empty()) {
    for (const auto& named : skillState_->skillNames) {
      skills.push_back({named.name, named.flag != 0, 0});
    }
  } else if (!installSkills_.empty()) {
    skills = installSkills_;
  } else {
    for (const char* name : kBuiltInSkills) skills.push_back({name, false, 0});
  }
  // The list is capped at kMaxSkills, then the server's values are filled in by index.
  if (skills.size() > size_t(kMaxSkills)) skills.resize(kMaxSkills);
  if (skillState_) {
    for (size_t i = 0; i < skills.size(); ++i) skills[i].value = skillState_->skills[i];
  }
  return skills;
}

void WorldGumps::OpenSkills(int x, int y) {
  // Any pending request is satisfied by this open.
  skillsRequested_ = false;
  // An open skills window is refreshed and raised rather than a second one opened.
  if (CSkillGump* open = FindSkillGump(manager_)) {
    open->SetSkills(Skills());
    RaiseSkillGump(manager_);
    return;
  }
  // A window of the saved layout opens where it was. It has no minimized picture of
  // its own, so it opens whole even when it was saved minimized.
  if (const auto saved = manager_.TakePending(uint8_t(DesktopRecordType::Skills))) {
    x = saved->values[0];
    y = saved->values[1];
  }
  CSkillGump* gump = manager_.Add(
      std::make_unique<CSkillGump>(manager_.context(), x, y, skillGroups_, skillDir_, Skills()));
  // Kept on the screen as a dragged window is.
  gump->Move(0, 0, true, nullptr, true);
}

void WorldGumps::SkillListArrived() {
  // A skill list answering a request opens the window; one arriving unasked only updates an open
  // window.
  if (skillsRequested_) {
    OpenSkills(CSkillGump::kDefaultX, CSkillGump::kDefaultY);
  } else {
    RefreshSkills();
  }
}

void WorldGumps::RefreshSkills() {
  if (CSkillGump* open = FindSkillGump(manager_)) open->SetSkills(Skills());
}

}  // namespace kv::gumps
