#pragma once
// The install check's view of the files read whole at start-up rather than through an
// index: tile data, hues, fonts, the Unicode fonts, the animation tables, the palette
// and the patch file. Each check adds what it finds wrong to `out`.
#include <string>

#include "data/install_problem.h"

namespace kv::data {

// Required files: without them tiles, hues or text come out blank.
void CheckTileDataFile(const std::string& dir, InstallProblems& out);
void CheckHuesFile(const std::string& dir, InstallProblems& out);
void CheckAsciiFontsFile(const std::string& dir, InstallProblems& out);
void CheckUnicodeFontFiles(const std::string& dir, InstallProblems& out);
// Optional files (defaults stand in when they are missing): checked when present.
void CheckAnimTableFiles(const std::string& dir, InstallProblems& out);
void CheckPaletteFile(const std::string& dir, InstallProblems& out);
void CheckPatchFile(const std::string& dir, InstallProblems& out);

}  // namespace kv::data
