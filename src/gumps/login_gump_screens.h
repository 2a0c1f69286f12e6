#pragma once
// The login screens as windows: the main menu under them all, the account screen, the
// status window, the server list, the character list with its play and delete dialogs.
// The login sequence drives them; what the player does goes to LoginActions. While an
// automatic login runs they stay away; once it fails they take over.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gumps/char_list_gump.h"
#include "gumps/character_rules.h"
#include "gumps/gump_manager.h"
#include "gumps/login_actions.h"
#include "gumps/login_screen_gump.h"
#include "net/login/login_screens.h"

namespace kv::gumps {

class LoginGumpScreens {
 public:
  LoginGumpScreens(GumpManager& manager, LoginActions& actions)
      : manager_(manager), actions_(actions) {}
  ~LoginGumpScreens();
  LoginGumpScreens(const LoginGumpScreens&) = delete;
  LoginGumpScreens& operator=(const LoginGumpScreens&) = delete;

  // How the screens' own refusals are shown; by default a message box.
  void SetMessageShower(std::function<void(std::string_view)> show) {
    showMessage_ = std::move(show);
  }
  // The skill names the skills screen offers, in skill-number order.
  void SetSkillNames(std::vector<std::string> names) { skillNames_ = std::move(names); }
  // Reads a picture of the install ("tutorial/1gen.tga") of the size given; nothing when
  // it cannot. Without one the tutorial pages do not show.
  using PictureLoader =
      std::function<std::optional<Bitmap>(const std::string& name, int width, int height)>;
  void SetPictureLoader(PictureLoader loader) { pictures_ = std::move(loader); }
  // The first screen of a start without automatic login.
  void ShowMainMenu();
  // An automatic login is under way: nothing shows until it fails.
  void SetAutomatic(bool automatic) { automatic_ = automatic; }
  bool automatic() const { return automatic_; }

  void ShowStatus(std::string_view text);
  void CloseStatus();
  // A refusal or failure is about to be shown: a screen to try again from stays under it.
  void BeforeMessage();
  void ShowServerList(std::string_view heading, std::span<const net::login::ServerChoice> choices);
  void ShowCharacterList(std::span<const net::login::CharacterChoice> characters,
                         std::span<const net::login::StartingCity> cities);
  void RefillCharacterList(std::span<const net::login::CharacterChoice> characters);
  bool CharacterListOpen() const { return Alive(charList_); }
  // Back to the account screen (a refusal that restarts, a connection lost).
  void ReturnToStart();
  // The world has been entered.
  void CloseAll();
  void OpenAccountScreen();

  CGump* mainMenu() const { return Alive(mainMenu_) ? mainMenu_ : nullptr; }
  CGump* accountScreen() const { return Alive(account_) ? account_ : nullptr; }
  CGump* serverList() const { return Alive(serverList_) ? serverList_ : nullptr; }
  CCharListGump* characterList() const { return Alive(charList_) ? charList_ : nullptr; }
  CGump* status() const { return Alive(status_) ? status_ : nullptr; }
  // The creation screen open now (appearance, statistics, skills or city), or null.
  CGump* creationScreen() const { return Alive(creation_) ? creation_ : nullptr; }
  const net::CharacterCreation& draft() const { return draft_; }

 private:
  bool Alive(const CGump* gump) const;
  void CloseIfAlive(CGump*& gump);
  // Closes every screen but the main menu.
  void CloseScreens();
  void Tell(std::string_view text);
  void FocusTopScreen();
  void Play(int slot);
  void Delete(int slot);
  void ChangePassword(int slot);
  void Create();
  // The creation screens in their order; each replaces the one before.
  void OpenAppearance();
  void OpenStatistics();
  void OpenSkills();
  void OpenCities();
  // The general page, then the page of each skill chosen.
  void OpenTutorial(const SkillChoices& skills);
  void ShowCreation(std::unique_ptr<CLoginScreenGump> screen);

  GumpManager& manager_;
  LoginActions& actions_;
  std::function<void(std::string_view)> showMessage_;
  bool automatic_ = false;
  bool inWorld_ = false;
  CGump* mainMenu_ = nullptr;
  CGump* account_ = nullptr;
  CGump* status_ = nullptr;
  CGump* serverList_ = nullptr;
  CCharListGump* charList_ = nullptr;
  CGump* prompt_ = nullptr;
  CGump* creation_ = nullptr;
  net::CharacterCreation draft_;
  std::vector<std::string> skillNames_;
  PictureLoader pictures_;
  std::vector<net::login::StartingCity> cities_;
};

}  // namespace kv::gumps
