#include "app/skill_names.h"

#include <algorithm>

namespace kv::app {
namespace {

// More than any skills file holds; a damaged index cannot make the list endless.
constexpr uint32_t kMostSkills = 256;
constexpr size_t kLongestName = 79;

}  // namespace

std::vector<std::string> ReadSkillNames(data::FileManager& files) {
  std::vector<std::string> names;
  const uint32_t count = std::min(files.RecordCount(data::FileId::SkillsIdx), kMostSkills);
  for (uint32_t i = 0; i < count; ++i) {
    const data::Entry entry = files.GetEntry(data::FileId::SkillsIdx, data::FileId::Skills, i);
    if (entry.bytes.empty()) break;
    std::string name;
    for (size_t k = 1; k < entry.bytes.size() && entry.bytes[k] != 0 && name.size() < kLongestName;
         ++k) {
      name.push_back(char(entry.bytes[k]));
    }
    names.push_back(name.empty() ? "?" : name);
  }
  return names;
}

}  // namespace kv::app
