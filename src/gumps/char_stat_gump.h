#pragma once
// The statistics screen: strength, dexterity and intelligence on three sliders, always
// 10 to 45 each and 65 together (moving one moves the others), or a profession's; then
// the three skills.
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

class CCharStatGump : public CLoginScreenGump {
 public:
  // `skillNames` resolve the skills of a profession chosen here.
  CCharStatGump(const GumpContext& context, net::CharacterCreation& draft,
                std::function<void()> onNext, std::function<void()> onBack,
                std::vector<std::string> skillNames = {});

  std::string_view name() const override { return "CharStat gump"; }
  std::string_view kind() const override { return "CCharStatGump"; }
  std::string title() const override { return "Statistics"; }

  void Confirm() override;
  void Cancel() override { onBack_(); }
  void OnScroll(int position, int range) override;
  void OnScrollEnd(int position, int range, CGump& thumb) override;

  // Sets one statistic as its slider would; the others follow.
  void SetStatistic(int index, int value);
  // Steps through "Custom" (-1) and the professions; a profession presets the statistics
  // and the skills.
  void StepProfession(int step);
  int profession() const { return profession_; }
  const Statistics& statistics() const { return statistics_; }
  CThumbGump* thumb(int index) const { return thumbs_[size_t(index)]; }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  int ValueAt(const CThumbGump& thumb) const;
  void PlaceThumbs();

  net::CharacterCreation& draft_;
  std::function<void()> onNext_;
  std::function<void()> onBack_;
  std::vector<std::string> skillNames_;
  Statistics statistics_;
  int profession_ = -1;
  std::array<CThumbGump*, 3> thumbs_{};
};

}  // namespace kv::gumps
