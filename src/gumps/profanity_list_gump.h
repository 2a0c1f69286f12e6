#pragma once
// The obscenity filter's word list, one word a row, with a "(new)" row at the end:
// typing into it makes a new word and a new "(new)" row. Okay keeps the words that are
// not empty; Cancel leaves the list as it was.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gumps/edit_list_gump.h"
#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CProfanityListGump : public CLoginScreenGump {
 public:
  static constexpr std::string_view kNewEntry = "(new)";
  using Saved = std::function<void(const std::vector<std::string>& words)>;

  CProfanityListGump(const GumpContext& context, int x, int y,
                     const std::vector<std::string>& words, Saved onSave);

  std::string_view name() const override { return "ProfanityList gump"; }
  std::string_view kind() const override { return "CProfanityListGump"; }
  std::string title() const override { return "Profanity List"; }

  void Confirm() override;
  void Cancel() override { Close(); }
  void OnChildCommand(CGump& child) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;

  CEditListGump* list() const { return list_; }
  // The words the rows hold now, without the "(new)" row and empty rows.
  std::vector<std::string> Words() const;

 protected:
  void Paint(Bitmap& frame) const override;

 private:
  CEditListGump* list_ = nullptr;
  Saved onSave_;
};

}  // namespace kv::gumps
