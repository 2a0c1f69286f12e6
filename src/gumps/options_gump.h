#pragma once
// The options screen: tabs and controls laid out from the "options" language section,
// each control editing a copy of one setting. Okay hands the copy to the host, which
// applies and saves it; Cancel forgets it. Turning the obscenity filter (or its password)
// off asks for the filter password; turning the password on asks for a new one twice.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "gumps/filter_pw_gump.h"
#include "gumps/login_screen_gump.h"
#include "gumps/options_controls.h"
#include "gumps/options_host.h"
#include "gumps/options_layout.h"
#include "gumps/thumb_gump.h"
#include "gumps/toggle_control_gump.h"

namespace kv::gumps {

class COptionsGump : public CLoginScreenGump {
 public:
  static constexpr int kBackgroundArt = 0x1388;
  static constexpr int kTabStripArt = 0x1389;
  static constexpr int kOkayArt = 0x138A;
  static constexpr int kCancelArt = 0x138D;
  static constexpr int kTabArt = 0x1390;  // 0x1391 the tab shown
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 420;

  COptionsGump(const GumpContext& context, int x, int y, OptionsHost& host, OptionsLayout layout);
  ~COptionsGump() override;

  std::string_view name() const override { return "options gump"; }
  std::string_view kind() const override { return "COptionsGump"; }
  std::string title() const override { return "Options"; }
  bool ClosesWithAll() const override { return true; }
  // A solid window: a click on a text's pixels is a click on the screen.
  bool IsTransparent() const override { return false; }

  void Confirm() override;
  void Cancel() override { Close(); }
  void OnChildCommand(CGump& child) override;
  void OnScroll(int position, int range) override;
  void OnScrollEnd(int position, int range, CGump& thumb) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;

  void ShowTab(int index);
  int tab() const { return tab_; }
  const OptionsLayout& layout() const { return layout_; }
  const config::Settings& draft() const { return draft_; }
  // The check box of an on/off key on its tab, or null.
  CToggleControlGump* CheckBoxFor(std::string_view key) const;
  CThumbGump* SliderFor(std::string_view key) const;

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  void AddControls();
  void ThumbMoved(CGump& thumb);
  template <class Then>
  void OpenPasswordDialog(CFilterPWGump::Kind kind, Then then);
  void AskPassword(std::function<void()> onRight);
  void ChoosePassword(OptionRow& row);
  void OpenProfanityList();
  void Tell(std::string_view text);
  OptionRow* RowOf(const CGump& control);

  OptionsHost& host_;
  OptionsLayout layout_;
  config::Settings draft_;
  int tab_ = 0;
  std::vector<std::unique_ptr<OptionRow>> rows_;
  // The tab and row where "Click to edit Profanity List" shows; -1 when none.
  int profanityTab_ = -1;
  int profanityRow_ = 0;
  // The password dialogs' answers come only while the screen is alive.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class GumpManager;
// Raises the open options screen, or opens one centred on the screen; null without a host.
CGump* OpenOptionsGump(GumpManager& manager);

}  // namespace kv::gumps
