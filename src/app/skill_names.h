#pragma once
// The skill names of the skills file, for the skills screen of a new character.
#include <string>
#include <vector>

#include "data/file_manager.h"

namespace kv::app {

// Every entry from the first on, until one is missing: a flag byte, then the name up to a
// NUL or the entry's end. Empty names stand as "?".
std::vector<std::string> ReadSkillNames(data::FileManager& files);

}  // namespace kv::app
