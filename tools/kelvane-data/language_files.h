#pragma once
// The demo install's language texts: "language/langcode.iff" and the English sections
// "language/ENU/<section>.iff".
#include <cstdint>
#include <string>
#include <vector>

#include "language_texts.h"

namespace kv::demo {

std::vector<uint8_t> SerializeLanguageCodes();
std::vector<uint8_t> SerializeSection(const DemoSection& section);
std::vector<uint8_t> SerializeIntroSection(const std::vector<IntroLine>& lines);

// False on any failure.
bool WriteLanguageFiles(const std::string& dir);

}  // namespace kv::demo
