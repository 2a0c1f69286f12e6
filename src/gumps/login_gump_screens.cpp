/*
 * Shows and tracks the login windows inside a GumpManager, which owns them. This class keeps only
 * raw pointers to each open screen and checks every pointer with Alive against the manager's list
 * before using or closing it. Each window's callbacks either call back into this class to open the
 * next screen, or go to LoginActions. The automatic_ flag holds screens back during an automatic
 * login, and inWorld_ holds them back once the world is entered. The character creation screens
 * take turns in the single creation_ slot and fill the shared draft_; the play, delete, password
 * and tutorial dialogs share prompt_.
 */
#include "gumps/login_gump_screens.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "gumps/acct_login_gump.h"
#include "gumps/char_creation_gump.h"
#include "gumps/char_prompt_gump.h"
#include "gumps/char_stat_gump.h"
#include "gumps/chg_pw_gump.h"
#include "gumps/city_choice_gump.h"
#include "gumps/init_skill_gump.h"
#include "gumps/login_screen_gump.h"
#include "gumps/main_menu_gump.h"
#include "gumps/scroll_choice_gump.h"
#include "gumps/tutorial_gump.h"
#include "gumps/waiting_gump.h"

namespace kv::gumps {
namespace {

constexpr std::string_view kNoCharacterToLogin = "No character to login with.";
constexpr std::string_view kNoCharacterToDelete = "No character to delete.";
constexpr std::string_view kAllSlotsUsed = "You already have 5 characters.";
constexpr std::string_view kNoCharacterToChangePassword = "No character to change password on.";

// An entry whose slot lies past the end of the slot array is dropped. When two entries name the
// same slot, the later one wins; slots nobody names keep their default, empty name.
CCharListGump::Slots SlotsFrom(std::span<const net::login::CharacterChoice> characters) {
  CCharListGump::Slots slots;
  for (const net::login::CharacterChoice& character : characters) {
    if (character.slot >= slots.size()) continue;
    slots[character.slot] = {std::string(character.name), std::string(character.password)};
  }
  return slots;
}

}  // namespace

LoginGumpScreens::~LoginGumpScreens() {
  // The manager may be going too; its gumps hold callbacks into this object.
  if (manager_.busy()) return;
  // Closes the screens first and then the main menu, the same order CloseAll uses.
  CloseScreens();
  CloseIfAlive(mainMenu_);
}

// Only compares pointers and never dereferences `gump`, so a pointer the manager has already
// removed just yields false. A gump that is closing counts as gone.
bool LoginGumpScreens::Alive(const CGump* gump) const {
  if (!gump) return false;
  return std::any_of(manager_.gumps().begin(), manager_.gumps().end(),
                     [gump](const auto& g) { return g.get() == gump && !g->closing(); });
}

// The member is taken by reference so it is reset to null in every case, including when the window
// had already closed itself.
void LoginGumpScreens::CloseIfAlive(CGump*& gump) {
  if (Alive(gump)) gump->Close();
  gump = nullptr;
}

// The shower set through SetMessageShower replaces the modal box entirely.
void LoginGumpScreens::Tell(std::string_view text) {
  if (showMessage_) {
    showMessage_(text);
  } else {
    OpenModalMessage(manager_, text);
  }
}

void LoginGumpScreens::ShowMainMenu() {
  inWorld_ = false;
  // At most one menu: a second call while it is open only clears inWorld_.
  if (Alive(mainMenu_)) return;
  auto menu = std::make_unique<CMainMenuGump>(
      manager_.context(), manager_.screenWidth(), manager_.screenHeight(),
      [this] { OpenAccountScreen(); }, [this] { actions_.Quit(); });
  CMainMenuGump* added = manager_.Add(std::move(menu));
  mainMenu_ = added;
  // Whatever is open stays over the picture.
  for (size_t n = manager_.gumps().size(); n > 1 && manager_.gumps().back().get() != added; --n) {
    manager_.gumps().back()->BringToFront(true);
  }
  added->FocusFirst();
}

void LoginGumpScreens::OpenAccountScreen() {
  if (Alive(account_)) {
    account_->BringToFront(true);
    // The cast holds because account_ is only ever assigned a CAcctLoginGump, on the path below.
    static_cast<CAcctLoginGump*>(account_)->FocusFirst();
    return;
  }
  AccountDefaults defaults;
  if (const config::Settings* settings = manager_.context().settings) {
    defaults.account = settings->acctID;
    defaults.remember = settings->rememberAcctPW;
    // The saved password is filled in only when the settings say to remember it.
    if (defaults.remember) defaults.password = settings->acctPassword;
  }
  auto* screen = manager_.Add(std::make_unique<CAcctLoginGump>(
      manager_.context(), actions_, defaults, [this] { CloseIfAlive(account_); }));
  account_ = screen;
  screen->FocusFirst();
  // A remembered account needs only Enter.
  if (!defaults.account.empty() && !defaults.password.empty()) manager_.SetFocus(screen);
}

void LoginGumpScreens::ShowStatus(std::string_view text) {
  // Suppressed during an automatic login or once in the world. Otherwise any earlier status window
  // is replaced, so at most one exists.
  if (automatic_ || inWorld_) return;
  CloseIfAlive(status_);
  status_ = OpenModalMessage(manager_, text);
}

void LoginGumpScreens::CloseStatus() {
  // Focus is tested before closing, because CloseIfAlive nulls status_.
  const bool focused = Alive(status_) && manager_.focus() == status_;
  CloseIfAlive(status_);
  // The keyboard goes back to the screen under it, not with the window.
  if (focused) FocusTopScreen();
}

void LoginGumpScreens::FocusTopScreen() {
  // Takes the topmost open screen in this order: prompt, character list, server list, account
  // screen, main menu. Only the first live one gets focus.
  for (CGump* screen :
       {prompt_, static_cast<CGump*>(charList_), serverList_, account_, mainMenu_}) {
    if (Alive(screen)) {
      static_cast<CLoginScreenGump*>(screen)->FocusFirst();
      return;
    }
  }
}

void LoginGumpScreens::BeforeMessage() {
  if (inWorld_) return;
  CloseStatus();
  // A message during an automatic login means it failed. Automatic mode ends, and the menu appears
  // under what follows.
  if (automatic_) {
    automatic_ = false;
    ShowMainMenu();
  }
  // Makes sure some screen remains to retry from. The account screen opens only when none of the
  // account screen, server list or character list is live.
  if (!Alive(account_) && !Alive(serverList_) && !Alive(charList_)) OpenAccountScreen();
}

void LoginGumpScreens::CloseScreens() {
  CloseIfAlive(status_);
  CloseIfAlive(account_);
  CloseIfAlive(serverList_);
  CloseIfAlive(prompt_);
  CloseIfAlive(creation_);
  // charList_ has the derived pointer type and cannot bind to CloseIfAlive's CGump*&. A copy is
  // closed instead, and the member is nulled by hand.
  CGump* list = charList_;
  CloseIfAlive(list);
  charList_ = nullptr;
}

void LoginGumpScreens::ShowServerList(std::string_view heading,
                                      std::span<const net::login::ServerChoice> choices) {
  if (automatic_ || inWorld_) return;
  CloseScreens();
  std::vector<ScrollChoice> entries;
  for (const net::login::ServerChoice& choice : choices) {
    // Each row's label is the number, two spaces, then the text; for example 3 and "Alpha" give "3
    // Alpha". The entry value rides along and is what ChooseServer receives.
    entries.push_back(
        {std::to_string(choice.number) + "  " + choice.text, choice.hue, choice.entry});
  }
  auto* list = manager_.Add(std::make_unique<CScrollChoiceGump>(
      manager_.context(), std::string(heading), std::move(entries),
      [this](size_t entry) { actions_.ChooseServer(entry); }, [this] { actions_.GoBack(); }));
  serverList_ = list;
  list->FocusFirst();
}

void LoginGumpScreens::ShowCharacterList(std::span<const net::login::CharacterChoice> characters,
                                         std::span<const net::login::StartingCity> cities) {
  // The cities are kept before the early return, so the city screen has them even when the list
  // itself is not shown.
  cities_.assign(cities.begin(), cities.end());
  if (automatic_ || inWorld_) return;
  CloseScreens();
  int chosen = 0;
  if (const config::Settings* settings = manager_.context().settings) {
    // The settings' default character picks the initially chosen slot; without settings it is slot
    // 0.
    chosen = settings->defaultChar;
  }
  CCharListGump::Actions actions{
      [this](int slot) { Play(slot); }, [this] { Create(); }, [this](int slot) { Delete(slot); },
      [this](int slot) { ChangePassword(slot); }, [this] { actions_.GoBack(); }};
  charList_ = manager_.Add(std::make_unique<CCharListGump>(
      manager_.context(), SlotsFrom(characters), chosen, std::move(actions)));
  charList_->FocusFirst();
}

void LoginGumpScreens::RefillCharacterList(
    std::span<const net::login::CharacterChoice> characters) {
  // Ignored when the list is not open.
  if (Alive(charList_)) charList_->Refill(SlotsFrom(characters));
}

void LoginGumpScreens::Play(int slot) {
  const CCharListGump::Slot& character = charList_->slots()[size_t(slot)];
  // An empty name marks an empty slot.
  if (character.name.empty()) {
    Tell(kNoCharacterToLogin);
    return;
  }
  CloseIfAlive(prompt_);
  // `character` refers into the list's slots, which a Refill can replace before the password is
  // entered. The name is therefore copied for the callback.
  const std::string name = character.name;
  auto* prompt = manager_.OpenModal(std::make_unique<CCharPromptGump>(
      manager_.context(), CCharPromptGump::Kind::Play, name, character.password,
      [this, name, slot](std::string_view password) {
        actions_.PlayCharacter(name, password, slot);
      }));
  prompt_ = prompt;
  static_cast<CCharPromptGump*>(prompt)->FocusFirst();
}

void LoginGumpScreens::Delete(int slot) {
  const CCharListGump::Slot& character = charList_->slots()[size_t(slot)];
  if (character.name.empty()) {
    Tell(kNoCharacterToDelete);
    return;
  }
  CloseIfAlive(prompt_);
  // Unlike Play, the prompt starts with an empty password.
  auto* prompt = manager_.OpenModal(std::make_unique<CCharPromptGump>(
      manager_.context(), CCharPromptGump::Kind::Delete, character.name, "",
      [this, slot](std::string_view password) { actions_.DeleteCharacter(password, slot); }));
  prompt_ = prompt;
  static_cast<CCharPromptGump*>(prompt)->FocusFirst();
}

void LoginGumpScreens::ChangePassword(int slot) {
  const CCharListGump::Slot& character = charList_->slots()[size_t(slot)];
  if (character.name.empty()) {
    Tell(kNoCharacterToChangePassword);
    return;
  }
  CloseIfAlive(prompt_);
  // The text callback routes the dialog's refusals through Tell. The last callback gives the
  // keyboard back to the character list if it is still open.
  auto* prompt = manager_.OpenModal(std::make_unique<CChgPWGump>(
      manager_.context(), character.name,
      [this, slot](std::string_view oldPassword, std::string_view newPassword) {
        actions_.ChangePassword(oldPassword, newPassword, slot);
      },
      [this](std::string_view text) { Tell(text); },
      [this] {
        if (Alive(charList_)) charList_->FocusFirst();
      }));
  prompt_ = prompt;
  static_cast<CChgPWGump*>(prompt)->FocusFirst();
}

void LoginGumpScreens::Create() {
  const CCharListGump::Slots& slots = charList_->slots();
  // The list counts as full when no slot has an empty name.
  const bool full = std::none_of(slots.begin(), slots.end(),
                                 [](const CCharListGump::Slot& s) { return s.name.empty(); });
  if (full) {
    Tell(kAllSlotsUsed);
    return;
  }
  // The draft is reset and given its starting statistics before the first creation screen, so a
  // new character never inherits an earlier draft.
  draft_ = {};
  draft_.statistics = {25, 20, 20};
  OpenAppearance();
}

void LoginGumpScreens::ShowCreation(std::unique_ptr<CLoginScreenGump> screen) {
  // Closing the previous creation screen first keeps just one creation screen open; each creation
  // step replaces the last.
  CloseIfAlive(creation_);
  CLoginScreenGump* added = manager_.Add(std::move(screen));
  creation_ = added;
  added->FocusFirst();
}

void LoginGumpScreens::OpenAppearance() {
  // Forward leads to the statistics screen. Back leaves creation altogether and returns focus to
  // the list.
  ShowCreation(std::make_unique<CCharCreationGump>(
      manager_.context(), draft_, [this] { OpenStatistics(); },
      [this] {
        CloseIfAlive(creation_);
        if (Alive(charList_)) charList_->FocusFirst();
      },
      [this](std::string_view text) { Tell(text); }));
}

void LoginGumpScreens::OpenStatistics() {
  // Forward goes to skills, back to appearance.
  ShowCreation(std::make_unique<CCharStatGump>(
      manager_.context(), draft_, [this] { OpenSkills(); }, [this] { OpenAppearance(); },
      skillNames_));
}

void LoginGumpScreens::OpenSkills() {
  // Forward goes to cities and back to statistics. The last callback opens the tutorial for the
  // chosen skills.
  ShowCreation(std::make_unique<CInitSkillGump>(
      manager_.context(), skillNames_, draft_, [this] { OpenCities(); },
      [this] { OpenStatistics(); }, [this](std::string_view text) { Tell(text); },
      [this](const SkillChoices& skills) { OpenTutorial(skills); }));
}

void LoginGumpScreens::OpenTutorial(const SkillChoices& skills) {
  // Without a picture loader no tutorial opens.
  if (!pictures_) return;
  std::vector<Bitmap> pages;
  auto add = [&](const std::string& name) {
    if (std::optional<Bitmap> page =
            pictures_(name, CTutorialGump::kPictureWidth, CTutorialGump::kPictureHeight)) {
      pages.push_back(std::move(*page));
    }
  };
  add("tutorial/1gen.tga");
  for (int skill : skills) {
    // Only skill numbers 0 to 99 get a page; for example skill 7 loads "tutorial/skill07.tga".
    // Pictures that fail to load are skipped.
    if (skill < 0 || skill > 99) continue;
    char name[32];
    std::snprintf(name, sizeof name, "tutorial/skill%02d.tga", skill);
    add(name);
  }
  // When no page loaded at all, no window opens.
  if (pages.empty()) return;
  // The tutorial takes the prompt slot. On close, it returns focus to the creation screen if that
  // is still open.
  CloseIfAlive(prompt_);
  auto* tutorial = manager_.OpenModal(
      std::make_unique<CTutorialGump>(manager_.context(), std::move(pages), [this] {
        if (Alive(creation_)) static_cast<CLoginScreenGump*>(creation_)->FocusFirst();
      }));
  prompt_ = tutorial;
  static_cast<CTutorialGump*>(tutorial)->FocusFirst();
}

void LoginGumpScreens::OpenCities() {
  ShowCreation(std::make_unique<CCityChoiceGump>(
      manager_.context(), actions_.ServerName(), cities_,
      [this](uint8_t city) {
        // The creation screen is closed before CreateCharacter is handed the completed draft.
        draft_.startingCity = city;
        CloseIfAlive(creation_);
        actions_.CreateCharacter(draft_);
      },
      [this] { OpenSkills(); }, [this](std::string_view text) { Tell(text); }));
}

void LoginGumpScreens::ReturnToStart() {
  // Ignored once in the world. Otherwise automatic mode ends, and the menu and account screen are
  // rebuilt.
  if (inWorld_) return;
  automatic_ = false;
  CloseScreens();
  ShowMainMenu();
  OpenAccountScreen();
}

void LoginGumpScreens::CloseAll() {
  // Setting inWorld_ makes later ShowStatus, ShowServerList, ShowCharacterList, BeforeMessage and
  // ReturnToStart calls do nothing.
  inWorld_ = true;
  automatic_ = false;
  CloseScreens();
  CloseIfAlive(mainMenu_);
}

}  // namespace kv::gumps
