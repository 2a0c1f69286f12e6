#pragma once
// The tutorial pages of the character creation: "tutorial/1gen.tga", the general page,
// and "tutorial/skill%02d.tga" for each skill, 400 x 300 true-colour TGA pictures.
#include <string>

#include "text_render.h"

namespace kv::artgen {

inline constexpr int kTutorialWidth = 400;
inline constexpr int kTutorialHeight = 300;

void WriteTutorialPictures(TextRenderer& text, const std::string& outDir);

}  // namespace kv::artgen
