/*
 * Chooses the warning shown before targeting a mobile: harmful and beneficial cursors ask the
 * target whether it allows them, and every other kind passes.
 */
#include "world/target_warnings.h"

#include "world/mobile_object.h"

namespace kv::world {

std::optional<std::string_view> TargetWarnings::For(const MobileObject& target, int targetKind) {
  bool allowed = true;
  if (targetKind == kTargetHarmful) allowed = target.AllowsHarmfulTarget();
  if (targetKind == kTargetBeneficial) allowed = target.AllowsBeneficialTarget();
  if (allowed) return std::nullopt;
  return highNotorietySeen_ ? kNotorietyWarning : kCriminalWarning;
}

}  // namespace kv::world
