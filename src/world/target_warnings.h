#pragma once
// The question asked before a target cursor picks a mobile whose notoriety makes the
// act criminal; its wording changes once a notoriety of 100 or more was seen.
#include <optional>
#include <string_view>

namespace kv::world {

class MobileObject;

// Target kinds of the target cursor.
inline constexpr int kTargetHarmful = 1;
inline constexpr int kTargetBeneficial = 2;
inline constexpr std::string_view kCriminalWarning = "This may flag you criminal!";
inline constexpr std::string_view kNotorietyWarning = "This will lower notoriety !";

class TargetWarnings {
 public:
  // The question to ask before targeting `target` with a cursor of `targetKind`, or
  // nothing when the target may be picked at once.
  // Reading the target's notoriety may itself note a high one.
  std::optional<std::string_view> For(const MobileObject& target, int targetKind);
  // A notoriety of 100 or more was seen: warnings use the second text from now on.
  void NoteHighNotoriety() { highNotorietySeen_ = true; }

 private:
  bool highNotorietySeen_ = false;
};

}  // namespace kv::world
