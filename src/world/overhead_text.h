#pragma once
// Text shown over an object (speech, labels). The world keeps it with the object and,
// for a while, after the object leaves, so that it comes back with the object.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::world {

struct OverheadText {
  std::string text;
  uint16_t hue = 0;
  uint16_t font = 0;
  uint32_t shownAt = 0;   // ms
  uint32_t duration = 0;  // ms
};

using OverheadTexts = std::vector<OverheadText>;

// Texts of an object that left the world, kept under its serial for five seconds.
struct PendingOverheadTexts {
  uint32_t serial = 0;
  int age = 0;  // seconds
  OverheadTexts texts;
};

inline constexpr int kPendingTextSeconds = 5;

}  // namespace kv::world
