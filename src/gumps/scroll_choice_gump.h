#pragma once
// A list to choose one entry from, on a parchment scroll, under a heading: the server
// list. A click on an entry chooses it; Up and Down move the mark, Enter chooses the
// marked entry; Back (or Escape), when there is one, leaves the list.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

struct ScrollChoice {
  std::string text;
  uint16_t hue = 0;
  // Handed back when the entry is chosen.
  size_t value = 0;
};

class CScrollChoiceGump : public CLoginScreenGump {
 public:
  static constexpr int kMaxShown = 12;

  CScrollChoiceGump(const GumpContext& context, std::string heading,
                    std::vector<ScrollChoice> choices, std::function<void(size_t)> onChoose,
                    std::function<void()> onBack = nullptr);

  std::string_view name() const override { return "scrollchoice gump"; }
  std::string_view kind() const override { return "CScrollChoiceGump"; }
  std::string title() const override { return heading_; }

  void Confirm() override;
  void Cancel() override {
    if (onBack_) onBack_();
  }
  void Choose(size_t position);
  size_t marked() const { return marked_; }
  const std::vector<ScrollChoice>& choices() const { return choices_; }

 protected:
  void Paint(Bitmap& frame) const override;
  void OnArrow(int step) override;

 private:
  std::string heading_;
  std::vector<ScrollChoice> choices_;
  std::function<void(size_t)> onChoose_;
  std::function<void()> onBack_;
  size_t marked_ = 0;
};

}  // namespace kv::gumps
