#pragma once
// The player's skill groups, kept in "skillgrp.mul": the group count (u32, counting
// "Miscellaneous"), the names of groups 1 onwards (17 bytes each, NUL-padded), then the
// group of each of the 50 skills (u32 each), little-endian.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"

namespace kv::gumps {

inline constexpr int kMaxSkills = 50;
inline constexpr int kMaxSkillGroups = 12;
inline constexpr size_t kGroupNameBytes = 17;  // 16 characters and the NUL
inline constexpr char kSkillGroupFile[] = "skillgrp.mul";

class SkillGroups {
 public:
  // One group, "Miscellaneous", holding every skill.
  SkillGroups();

  // A count outside 1..12 reads as no file; a group number out of range becomes 0;
  // what a short file leaves out stays in group 0.
  static SkillGroups Parse(Bytes file);
  std::string Serialize() const;
  // The file in `dir`, or the single group when it is missing or unreadable.
  static SkillGroups Load(const std::string& dir);
  // Replaces the file atomically; false when it could not be written.
  bool Save(const std::string& dir) const;

  int count() const { return int(names_.size()); }
  const std::string& name(int group) const { return names_.at(size_t(group)); }
  // 0 for skills outside 0..49.
  int groupOf(int skill) const;

  // "New Group" at the end; false when 12 groups exist.
  bool Add();
  // Moves the group's skills to group 0 and closes the gap; how many skills moved, or
  // nothing for group 0 and groups that do not exist.
  std::optional<int> Delete(int group);
  // Names are cut to 16 characters.
  void Rename(int group, std::string_view name);
  void Move(int skill, int group);

 private:
  std::vector<std::string> names_;
  std::array<uint32_t, kMaxSkills> groupOf_{};
};

}  // namespace kv::gumps
