#pragma once
// The character list: five slots, one chosen, and what can be done with it: play it,
// make a new character, delete it, change its password; Back leaves for the account
// screen. Enter plays the chosen slot; Up and Down choose; Escape goes back.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "gumps/login_screen_gump.h"

namespace kv::gumps {

class CCharListGump : public CLoginScreenGump {
 public:
  static constexpr int kSlots = 5;
  struct Slot {
    std::string name;
    std::string password;
  };
  using Slots = std::array<Slot, kSlots>;
  struct Actions {
    std::function<void(int slot)> play;
    std::function<void()> create;
    std::function<void(int slot)> remove;
    std::function<void(int slot)> changePassword;
    std::function<void()> back;
  };

  CCharListGump(const GumpContext& context, Slots slots, int chosen, Actions actions);

  std::string_view name() const override { return "CharList gump"; }
  std::string_view kind() const override { return "CCharListGump"; }
  std::string title() const override { return "Characters"; }

  void Confirm() override { Play(); }
  // What the buttons do, for the chosen slot.
  void Play() { actions_.play(chosen_); }
  void New() { actions_.create(); }
  void Delete() { actions_.remove(chosen_); }
  void ChangePassword() { actions_.changePassword(chosen_); }
  void Cancel() override { actions_.back(); }
  void Choose(int slot);
  // Every slot anew (a deletion's list).
  void Refill(Slots slots);
  int chosen() const { return chosen_; }
  const Slots& slots() const { return slots_; }

 protected:
  void Paint(Bitmap& frame) const override;
  void OnArrow(int step) override;

 private:
  Slots slots_;
  int chosen_;
  Actions actions_;
};

}  // namespace kv::gumps
