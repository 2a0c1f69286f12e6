#pragma once
// The obscenity filter's password: asked before the filter (or its password) is turned
// off, and given twice when the password is turned on. Okay or Enter hands the typed
// texts on; Cancel or Escape closes it and nothing changes.
#include <functional>
#include <string>
#include <string_view>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CFilterPWGump : public CLoginScreenGump {
 public:
  enum class Kind { Ask, Choose };
  using Confirmed = std::function<void(std::string_view password, std::string_view repeated)>;

  CFilterPWGump(const GumpContext& context, int x, int y, Kind kind, Confirmed onConfirm);

  std::string_view name() const override { return "FilterPW gump"; }
  std::string_view kind() const override { return "CFilterPWGump"; }
  std::string title() const override;

  void Confirm() override;
  void Cancel() override { Close(); }
  CInputControlGump* field(int index) const { return index == 0 ? first_ : second_; }

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  Kind kind_;
  Confirmed onConfirm_;
  CInputControlGump* first_ = nullptr;
  CInputControlGump* second_ = nullptr;
};

}  // namespace kv::gumps
