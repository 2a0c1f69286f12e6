#pragma once
// The skills screen: three different skills, each with a starting value of 0 to 50 on a
// slider. Next refuses two of the same skill; Help shows the tutorial pages of the
// skills chosen.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/character_rules.h"
#include "gumps/login_screen_gump.h"
#include "gumps/thumb_gump.h"
#include "net/requests/login_requests.h"

namespace kv::gumps {

class CInitSkillGump : public CLoginScreenGump {
 public:
  CInitSkillGump(const GumpContext& context, std::vector<std::string> skillNames,
                 net::CharacterCreation& draft, std::function<void()> onNext,
                 std::function<void()> onBack, std::function<void(std::string_view)> refuse,
                 std::function<void(const SkillChoices&)> onHelp = nullptr);

  std::string_view name() const override { return "InitSkill gump"; }
  std::string_view kind() const override { return "CInitSkillGump"; }
  std::string title() const override { return "Skills"; }

  void Confirm() override;
  void Cancel() override { onBack_(); }
  void OnScroll(int position, int range) override;
  void OnScrollEnd(int position, int range, CGump&) override { OnScroll(position, range); }

  void StepSkill(int row, int step);
  const SkillChoices& skills() const { return skills_; }
  const std::array<int, 3>& values() const { return values_; }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  std::vector<std::string> names_;
  net::CharacterCreation& draft_;
  std::function<void()> onNext_;
  std::function<void()> onBack_;
  std::function<void(std::string_view)> refuse_;
  std::function<void(const SkillChoices&)> onHelp_;
  SkillChoices skills_{0, 1, 2};
  std::array<int, 3> values_{50, 30, 20};
  std::array<CThumbGump*, 3> thumbs_{};
};

}  // namespace kv::gumps
