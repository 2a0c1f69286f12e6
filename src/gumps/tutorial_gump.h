#pragma once
// The tutorial pages of the character creation: one picture a page, Back and Next (or
// Enter) between them, Done (or Escape) closes. Tooltips pass it over.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CTutorialGump : public CLoginScreenGump {
 public:
  static constexpr int kPictureWidth = 400;
  static constexpr int kPictureHeight = 300;

  // `pages` are pictures of kPictureWidth x kPictureHeight.
  // `onClose` runs as it closes (the keyboard goes back to the screen under it).
  CTutorialGump(const GumpContext& context, std::vector<Bitmap> pages,
                std::function<void()> onClose = nullptr);

  std::string_view name() const override { return "tutorial gump"; }
  std::string_view kind() const override { return "CTutorialGump"; }
  std::string title() const override { return "Tutorial"; }

  void Confirm() override { Turn(1); }
  void Cancel() override;
  void Turn(int step);
  int shownPage() const { return shown_; }
  int pageCount() const { return int(pages_.size()); }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  std::vector<Bitmap> pages_;
  std::function<void()> onClose_;
  int shown_ = 0;
};

}  // namespace kv::gumps
