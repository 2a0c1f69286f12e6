#pragma once
// What the login sequence asks of the application besides its screens: the window title
// and a redraw while the connection is lost. The application implements it.
#include <optional>
#include <string_view>

namespace kv::net::login {

class LoginEvents {
 public:
  virtual ~LoginEvents() = default;
  // The window title: the game's name alone (nullopt) or followed by " - " and `status`.
  virtual void SetTitleStatus(std::optional<std::string_view> status) = 0;
  // Redraws the world view and gumps.
  virtual void Redraw() = 0;
};

// Does nothing: for driving the login sequence without an application (the fuzzers).
class NullLoginEvents final : public LoginEvents {
 public:
  void SetTitleStatus(std::optional<std::string_view>) override {}
  void Redraw() override {}
};

}  // namespace kv::net::login
