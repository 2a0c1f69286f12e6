/*
 * Reads, writes and edits the skill groups: names with group 0 always first, and for each of the
 * 50 skills the number of its group. Parsing falls back piece by piece to the defaults, and every
 * edit keeps each skill's group number below the group count.
 */
#include "gumps/skill_groups.h"

#include "platform/files.h"

namespace kv::gumps {
namespace {

constexpr char kMiscellaneous[] = "Miscellaneous";
constexpr char kNewGroup[] = "New Group";
// 4 + 17 × 12 + 4 × 50 = 408 bytes, the most Load will read.
constexpr size_t kMaxFileBytes = 4 + kGroupNameBytes * kMaxSkillGroups + 4 * kMaxSkills;

void PutU32(std::string& out, uint32_t value) {
  // Low byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

SkillGroups::SkillGroups() : names_{kMiscellaneous} {}

SkillGroups SkillGroups::Parse(Bytes file) {
  SkillGroups groups;
  Reader r(file, Endian::Little);
  const uint32_t count = r.U32();
  if (!r.ok() || count < 1 || count > uint32_t(kMaxSkillGroups)) return groups;
  // Group 0's name is never in the file; it comes from the constructor, so names are read from
  // group 1.
  for (uint32_t g = 1; g < count; ++g) {
    std::string name = r.FixedText(kGroupNameBytes);
    if (!r.ok()) break;
    groups.names_.push_back(std::move(name));
  }
  // A file cut inside the names still names every group it counts.
  while (groups.names_.size() < count) groups.names_.emplace_back(kNewGroup);
  for (uint32_t& group : groups.groupOf_) {
    const uint32_t value = r.U32();
    if (!r.ok()) break;
    // With a count of 3, a stored 5 becomes 0; skills after a read failure keep the 0 they started
    // with.
    group = value < count ? value : 0;
  }
  return groups;
}

std::string SkillGroups::Serialize() const {
  std::string out;
  PutU32(out, uint32_t(names_.size()));
  for (size_t g = 1; g < names_.size(); ++g) {
    // Cut to 16 characters and padded with NULs to 17: "Crafting" takes 8 characters and 9 NULs.
    std::string field = names_[g].substr(0, kGroupNameBytes - 1);
    field.resize(kGroupNameBytes, '\0');
    out += field;
  }
  for (uint32_t group : groupOf_) PutU32(out, group);
  return out;
}

SkillGroups SkillGroups::Load(const std::string& dir) {
  const platform::RegularFileRead read =
      platform::ReadRegularFile(platform::JoinPath(dir, kSkillGroupFile), kMaxFileBytes);
  if (read.status != platform::FileReadStatus::Ok) return SkillGroups();
  return Parse(read.bytes);
}

bool SkillGroups::Save(const std::string& dir) const {
  return platform::WriteFileAtomically(platform::JoinPath(dir, kSkillGroupFile), Serialize());
}

int SkillGroups::groupOf(int skill) const {
  return skill >= 0 && skill < kMaxSkills ? int(groupOf_[size_t(skill)]) : 0;
}

bool SkillGroups::Add() {
  if (count() >= kMaxSkillGroups) return false;
  names_.emplace_back(kNewGroup);
  return true;
}

std::optional<int> SkillGroups::Delete(int group) {
  if (group <= 0 || group >= count()) return std::nullopt;
  int moved = 0;
  for (uint32_t& g : groupOf_) {
    if (g == uint32_t(group)) {
      g = 0;
      ++moved;
    } else if (g > uint32_t(group)) {
      --g;
    }
  }
  names_.erase(names_.begin() + group);
  return moved;
}

void SkillGroups::Rename(int group, std::string_view name) {
  if (group < 0 || group >= count()) return;
  names_[size_t(group)] = std::string(name.substr(0, kGroupNameBytes - 1));
}

void SkillGroups::Move(int skill, int group) {
  if (skill < 0 || skill >= kMaxSkills || group < 0 || group >= count()) return;
  groupOf_[size_t(skill)] = uint32_t(group);
}

}  // namespace kv::gumps
