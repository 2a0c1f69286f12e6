#pragma once
// What the world and movement ask of the client as a whole: the window, message boxes,
// the login-phase screens, leaving, and what the session knows of the player.
#include <string_view>

namespace kv::world {

class SessionEvents {
 public:
  virtual ~SessionEvents() = default;
  virtual void SetWindowTitle(std::string_view title) = 0;
  virtual void ShowMessageBox(std::string_view text, std::string_view title) = 0;
  virtual void ExitClient() = 0;
  virtual void OpenWebPage(std::string_view address) = 0;

  // --- The login phase.
  virtual void CloseWaitingGumps() = 0;
  // The world has been entered: the login-phase gumps close.
  virtual void CloseLoginGumps() = 0;
  virtual bool LoginGumpOpen() const = 0;
  // Opens the game view and its standard gumps, or, while a login gump is open, arms
  // it to do so when it closes.
  virtual void EnterWorldMode() = 0;
  // The character being played is gone from the character list.
  virtual void ForgetPlayedCharacter() = 0;

  // --- The session.
  // Walk requests are refused until the client is in the world.
  virtual bool InWorld() const = 0;
  // The player's own walk stops while dead.
  virtual bool PlayerDead() const = 0;
  // The privileged-user test: longer searches, and body 0x3DB walks like anyone else.
  virtual bool Privileged() const = 0;
  // The window title names the character and the server ("name (server)").
  virtual std::string_view CharacterName() const = 0;
  virtual std::string_view ServerName() const = 0;
};

}  // namespace kv::world
