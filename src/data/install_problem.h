#pragma once
// One thing the install check found wrong: the file at fault and what is wrong with it.
#include <string>
#include <vector>

namespace kv::data {

struct InstallProblem {
  std::string file;
  std::string text;

  std::string Line() const { return file + ": " + text; }
};

using InstallProblems = std::vector<InstallProblem>;

}  // namespace kv::data
