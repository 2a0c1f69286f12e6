#pragma once
// The last creation screen: the starting city, under the server's name. A click or Up
// and Down mark one; Next (or Enter) creates the character in it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/login_screen_gump.h"
#include "net/login/character_list.h"

namespace kv::gumps {

class CCityChoiceGump : public CLoginScreenGump {
 public:
  static constexpr int kMaxShown = 10;

  // `onChoose` gets the city entry's own index byte.
  CCityChoiceGump(const GumpContext& context, std::string serverName,
                  std::vector<net::login::StartingCity> cities,
                  std::function<void(uint8_t)> onChoose, std::function<void()> onBack,
                  std::function<void(std::string_view)> refuse);

  std::string_view name() const override { return "CityChoice gump"; }
  std::string_view kind() const override { return "CCityChoiceGump"; }
  std::string title() const override { return serverName_; }
  bool IsCityChoice() const override { return true; }

  void Confirm() override;
  void Cancel() override { onBack_(); }
  void Mark(int position);
  int marked() const { return marked_; }

 protected:
  void Paint(Bitmap& frame) const override;
  void OnArrow(int step) override;

 private:
  std::string serverName_;
  std::vector<net::login::StartingCity> cities_;
  std::function<void(uint8_t)> onChoose_;
  std::function<void()> onBack_;
  std::function<void(std::string_view)> refuse_;
  int marked_ = -1;
};

}  // namespace kv::gumps
