/*
 * Writes the skill group file. It starts with a group count that includes the unnamed group 0,
 * then each named group as a 17-byte field cut or zero-padded to size. It ends with one
 * little-endian 32-bit group number per skill slot.
 */
#include "demo_skills.h"

namespace kv::demo {
namespace {

constexpr size_t kGroupNameBytes = 17;
constexpr size_t kFileSkills = 50;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> DemoSkillGroupFile() {
  std::vector<uint8_t> file;
  PutU32(file, uint32_t(kDemoSkillGroups.size() + 1));
  for (const char* name : kDemoSkillGroups) {
    std::string field(name);
    field.resize(kGroupNameBytes, '\0');
    file.insert(file.end(), field.begin(), field.end());
  }
  // Slots past the 49 listed skills are written as group 0.
  for (size_t i = 0; i < kFileSkills; ++i) {
    PutU32(file, i < kDemoSkills.size() ? uint32_t(kDemoSkills[i].group) : 0);
  }
  return file;
}

}  // namespace kv::demo
