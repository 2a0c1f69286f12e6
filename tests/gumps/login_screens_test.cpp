/*
 * Tests the login flow run by LoginGumpScreens over a GumpManager. The fixture supplies art for
 * the input fields and a RecordingActions that logs each LoginActions call as a string. Keys and
 * characters are fed through manager->Char, so the focused gump decides where they go. Texts the
 * screens show go to the fixture's messages through SetMessageShower. The tests cover the main
 * menu, the account login, the server and character lists with their prompts, the password change,
 * the creation chain of name, statistics, skills and city, the profession presets, the tutorial
 * pages, automatic login, and closing every screen on entering the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gump_fixture.h"
#include "gumps/acct_login_gump.h"
#include "gumps/char_prompt_gump.h"
#include "gumps/char_stat_gump.h"
#include "gumps/chg_pw_gump.h"
#include "gumps/init_skill_gump.h"
#include "gumps/login_gump_screens.h"
#include "gumps/picture_store.h"
#include "gumps/professions.h"
#include "gumps/scroll_choice_gump.h"
#include "gumps/tutorial_gump.h"

namespace kv::gumps::test {
namespace {

// Logs each call with its arguments. CreateCharacter also keeps the whole request for field
// checks, and ServerName is the title the city screen shows.
struct RecordingActions final : LoginActions {
  void LogIn(std::string_view account, std::string_view password, bool remember) override {
    calls.push_back("login " + std::string(account) + " " + std::string(password) + " " +
                    (remember ? "remember" : "forget"));
  }
  void ChooseServer(size_t entry) override { calls.push_back("server " + std::to_string(entry)); }
  void PlayCharacter(std::string_view name, std::string_view password, int slot) override {
    calls.push_back("play " + std::string(name) + " " + std::string(password) + " " +
                    std::to_string(slot));
  }
  void DeleteCharacter(std::string_view password, int slot) override {
    calls.push_back("delete " + std::string(password) + " " + std::to_string(slot));
  }
  void ChangePassword(std::string_view old, std::string_view fresh, int slot) override {
    calls.push_back("password " + std::string(old) + " " + std::string(fresh) + " " +
                    std::to_string(slot));
  }
  void GoBack() override { calls.push_back("back"); }
  void CreateCharacter(const net::CharacterCreation& c) override {
    calls.push_back("create " + c.name);
    created = c;
  }
  void Quit() override { calls.push_back("quit"); }
  // This name comes back as the city screen's title in the creation test.
  std::string ServerName() const override { return "Test Server"; }
  std::vector<std::string> calls;
  net::CharacterCreation created;
};

struct LoginScreensFixture : GumpFixture {
  // The account field starts from acctID, which is why the first test clears three characters and
  // the status test sends "e2ex". The manager is created after the context gets its settings and
  // pictures, so it is built with them.
  explicit LoginScreensFixture(PictureStore* pictures = nullptr) {
    settings.acctID = "e2e";
    context.settings = &settings;
    context.pictures = pictures;
    art.Put(0x98B, Solid(210, 24, 0x6318));
    art.Put(0x98C, Solid(210, 24, 0x7BDE));
    manager = std::make_unique<GumpManager>(context);
    screens = std::make_unique<LoginGumpScreens>(*manager, actions);
    screens->SetMessageShower([this](std::string_view text) { messages.emplace_back(text); });
  }
  // Going through uint8_t keeps bytes above 127 from becoming huge negative-extended codes.
  void Type(std::string_view text) {
    for (char c : text) manager->Char(uint32_t(uint8_t(c)));
  }
  // Key codes outside the character range, such as kKeyBase plus a virtual key, also go through
  // Char.
  void Key(uint32_t code) { manager->Char(code); }
  void ShowCharacters(std::vector<net::login::CharacterChoice> characters) {
    screens->ShowCharacterList(characters, {});
  }
  // Counts only gumps not yet closing, since a closed gump can still be in the manager's list.
  int Open(std::string_view kind) const {
    int n = 0;
    for (const auto& g : manager->gumps()) n += !g->closing() && g->kind() == kind;
    return n;
  }

  config::Settings settings;
  RecordingActions actions;
  std::vector<std::string> messages;
  std::unique_ptr<LoginGumpScreens> screens;
};

// Enter on the main menu opens the account screen. End and three Backspaces clear the "e2e"
// preset, and Tab moves to the password field. The remember box is off by default, hence "forget".
TEST(LoginScreens, KeyboardAloneGoesFromTheMainMenuToTheAccountLogin) {
  LoginScreensFixture f;
  f.screens->ShowMainMenu();
  f.Key(kKeyEnter);
  ASSERT_NE(f.screens->accountScreen(), nullptr);
  f.Key(kKeyBase + 0x23);  // End
  for (int i = 0; i < 3; ++i) f.Key(kKeyBackspace);
  f.Type("alice");
  f.Key(kKeyTab);
  f.Type("secret");
  auto* account = static_cast<CAcctLoginGump*>(f.screens->accountScreen());
  // The password field never shows (nor names) what was typed.
  EXPECT_EQ(account->passwordField()->title(), "******");
  f.Key(kKeyEnter);
  EXPECT_EQ(f.actions.calls, std::vector<std::string>{"login alice secret forget"});
}

// The status window takes the focus. Once it closes, typing returns to the account field, and "x"
// is appended to "e2e". The password stays empty, which gives the two spaces in the logged call.
TEST(LoginScreens, ClosingTheStatusGivesTheKeyboardBackToTheScreen) {
  LoginScreensFixture f;
  f.screens->ShowMainMenu();
  f.screens->OpenAccountScreen();
  f.screens->ShowStatus("Connecting...");
  EXPECT_EQ(f.manager->focus(), f.screens->status());
  f.screens->CloseStatus();
  f.Type("x");
  f.Key(kKeyEnter);
  EXPECT_EQ(f.actions.calls, std::vector<std::string>{"login e2ex  forget"});
}

// A click on the window's body must not keep the mouse captured, or the next click could not reach
// the password field.
TEST(LoginScreens, AClickBesideTheFieldsLeavesTheMouseFreeForThem) {
  LoginScreensFixture f;
  f.screens->ShowMainMenu();
  f.screens->OpenAccountScreen();
  auto* account = static_cast<CAcctLoginGump*>(f.screens->accountScreen());
  const int px = account->x + 5, py = account->y + 5;
  f.manager->LeftDown(px, py);
  f.manager->LeftUp(px, py);
  CInputControlGump* password = account->passwordField();
  const int fx = password->LocalToScreenX(4), fy = password->LocalToScreenY(4);
  f.manager->LeftDown(fx, fy);
  f.manager->LeftUp(fx, fy);
  EXPECT_EQ(f.manager->focus(), password);
}

// With rememberAcctPW set, both remembered values are filled in, so Enter alone logs in with
// "remember".
TEST(LoginScreens, TheAccountScreenStartsFromTheRememberedAccount) {
  LoginScreensFixture f;
  f.settings.acctID = "bob";
  f.settings.acctPassword = "pw";
  f.settings.rememberAcctPW = true;
  f.screens->ShowMainMenu();
  f.screens->OpenAccountScreen();
  f.Key(kKeyEnter);
  EXPECT_EQ(f.actions.calls, std::vector<std::string>{"login bob pw remember"});
  // Without the remember box the password is not offered.
  f.settings.rememberAcctPW = false;
  // ReturnToStart builds the account screen again from the settings.
  f.screens->ReturnToStart();
  auto* account = static_cast<CAcctLoginGump*>(f.screens->accountScreen());
  EXPECT_EQ(account->accountField()->text(), "bob");
  EXPECT_EQ(account->passwordField()->text(), "");
}

TEST(LoginScreens, TheServerListReplacesTheAccountScreenAndSendsTheEntryChosen) {
  LoginScreensFixture f;
  f.screens->ShowMainMenu();
  f.screens->OpenAccountScreen();
  // Each choice starts with its own entry number, 3 and 1, which differs from its row.
  const std::vector<net::login::ServerChoice> choices = {{3, "Near", 7, 0}, {1, "Far", 2, 946}};
  f.screens->ShowServerList("Heading", choices);
  EXPECT_EQ(f.screens->accountScreen(), nullptr);
  ASSERT_NE(f.screens->serverList(), nullptr);
  // Down moves to the second row, and Enter sends that row's entry 1. Choose(0) then sends row 0's
  // entry 3.
  f.Key(kKeyBase + 0x28);  // Down
  f.Key(kKeyEnter);
  // A click on the first row chooses it too.
  CGump* list = f.screens->serverList();
  static_cast<CScrollChoiceGump*>(list)->Choose(0);
  EXPECT_EQ(f.actions.calls, (std::vector<std::string>{"server 1", "server 3"}));
}

// Only slot 1 holds a character, so Choose(0) selects an empty slot, and Play and Delete are
// refused with their texts. Five characters fill the list, so New is refused. The second list
// replaces the first rather than adding to it.
TEST(LoginScreens, EmptySlotsAndAFullListAreRefusedWithTheirTexts) {
  LoginScreensFixture f;
  f.ShowCharacters({{1, "Ann", "pa"}});
  CCharListGump* list = f.screens->characterList();
  ASSERT_NE(list, nullptr);
  list->Choose(0);
  list->Play();
  list->Delete();
  f.ShowCharacters({{0, "A", ""}, {1, "B", ""}, {2, "C", ""}, {3, "D", ""}, {4, "E", ""}});
  f.screens->characterList()->New();
  EXPECT_EQ(f.actions.calls, std::vector<std::string>{});
  EXPECT_EQ(f.messages,
            (std::vector<std::string>{"No character to login with.", "No character to delete.",
                                      "You already have 5 characters."}));
  EXPECT_EQ(f.Open("CCharListGump"), 1);
}

// defaultChar selects slot 2. Play sends the password stored with the character, "pa", not a typed
// one. Delete sends the word typed into its prompt.
TEST(LoginScreens, PlayAndDeleteAskForTheCharactersPassword) {
  LoginScreensFixture f;
  f.settings.defaultChar = 2;
  f.ShowCharacters({{2, "Ann", "pa"}, {4, "Bo", "pb"}});
  // The list starts on the slot last played; Enter asks, a second Enter plays.
  f.Key(kKeyEnter);
  ASSERT_EQ(f.Open("CPlayCharGump"), 1);
  EXPECT_EQ(f.manager->modal()->title(), "Play as Ann?");
  f.Key(kKeyEnter);
  EXPECT_EQ(f.Open("CPlayCharGump"), 0);
  f.screens->characterList()->Choose(4);
  f.screens->characterList()->Delete();
  ASSERT_EQ(f.Open("CDeleteCharGump"), 1);
  EXPECT_EQ(f.manager->modal()->title(), "Permanently delete Bo?");
  f.Type("typed");
  f.Key(kKeyEnter);
  // Escape leaves a prompt without a word to the server.
  f.screens->characterList()->Delete();
  f.Key(kKeyEscape);
  EXPECT_EQ(f.Open("CDeleteCharGump"), 0);
  EXPECT_EQ(f.actions.calls, (std::vector<std::string>{"play Ann pa 2", "delete typed 4"}));
}

// Slot 0 is empty and gets only the message. For slot 1 the fields are filled old, new and
// confirm, in that order through Tab.
TEST(LoginScreens, ChangePasswordNeedsACharacterAndTwoEqualNewPasswords) {
  LoginScreensFixture f;
  f.ShowCharacters({{1, "Ann", "pa"}});
  CCharListGump* list = f.screens->characterList();
  list->Choose(0);
  list->ChangePassword();
  EXPECT_EQ(f.messages, std::vector<std::string>{"No character to change password on."});
  EXPECT_EQ(f.Open("CChgPWGump"), 0);

  list->Choose(1);
  list->ChangePassword();
  ASSERT_EQ(f.Open("CChgPWGump"), 1);
  f.Type("pa");
  f.Key(kKeyTab);
  f.Type("new1");
  f.Key(kKeyTab);
  f.Type("new2");
  f.Key(kKeyEnter);
  // Refused, and left open for correction.
  EXPECT_EQ(f.messages.back(), "Passwords do not match!");
  ASSERT_EQ(f.Open("CChgPWGump"), 1);
  auto* dialog = static_cast<CChgPWGump*>(f.manager->gumps().front().get());
  // Field 2 is the confirmation field; matching it to "new1" lets Confirm send the old password,
  // the new one and the slot.
  dialog->field(2)->SetText("new1");
  dialog->Confirm();
  EXPECT_EQ(f.Open("CChgPWGump"), 0);
  EXPECT_EQ(f.actions.calls, std::vector<std::string>{"password pa new1 1"});
}

// Escape on either list calls GoBack once.
TEST(LoginScreens, BackLeavesTheServerAndCharacterLists) {
  LoginScreensFixture f;
  const std::vector<net::login::ServerChoice> servers = {{0, "One", 1, 0}};
  f.screens->ShowServerList("Choose", servers);
  f.Key(kKeyEscape);
  f.ShowCharacters({{0, "Ann", "pa"}});
  f.Key(kKeyEscape);
  EXPECT_EQ(f.actions.calls, (std::vector<std::string>{"back", "back"}));
}

// The name screen refuses "Al" as too short; "dric" is then appended, Tab reaches the password,
// and Enter moves on. Setting the first statistic to 35 leaves 15 and 15, which keeps the total of
// 65 that Warrior's 35 + 20 + 10 also has. The third skill starts at 2: one step back gives 1,
// which clashes with the second skill, and two steps forward give 3, Camping.
TEST(LoginScreens, CreationGoesThroughItsScreensAndRefusesWhatBreaksTheRules) {
  LoginScreensFixture f;
  f.screens->SetSkillNames({"Alchemy", "Archery", "Begging", "Camping"});
  std::vector<net::login::StartingCity> cities(2);
  cities[0] = {7, "Ashford", "The Inn", "Ashford: The Inn"};
  cities[1] = {3, "Westfield", "The Homestead", "Westfield: The Homestead"};
  f.screens->ShowCharacterList(std::vector<net::login::CharacterChoice>{{0, "Ann", ""}}, cities);
  f.screens->characterList()->New();
  ASSERT_NE(f.screens->creationScreen(), nullptr);
  EXPECT_EQ(f.screens->creationScreen()->kind(), "CCharCreationGump");
  f.Type("Al");
  f.Key(kKeyEnter);
  f.Type("dric");
  f.Key(kKeyTab);
  f.Type("pw");
  f.Key(kKeyEnter);
  ASSERT_EQ(f.screens->creationScreen()->kind(), "CCharStatGump");
  static_cast<CCharStatGump*>(f.screens->creationScreen())->SetStatistic(0, 35);
  f.Key(kKeyEnter);
  ASSERT_EQ(f.screens->creationScreen()->kind(), "CInitSkillGump");
  auto* skills = static_cast<CInitSkillGump*>(f.screens->creationScreen());
  skills->StepSkill(2, -1);
  f.Key(kKeyEnter);
  skills->StepSkill(2, 2);
  f.Key(kKeyEnter);
  ASSERT_EQ(f.screens->creationScreen()->kind(), "CCityChoiceGump");
  EXPECT_EQ(f.screens->creationScreen()->title(), "Test Server");
  // Enter with no city marked is refused. The first Down marks Ashford and the second marks
  // Westfield, whose index byte is 3.
  f.Key(kKeyEnter);
  f.Key(kKeyBase + 0x28);  // Down marks the first city
  f.Key(kKeyBase + 0x28);
  f.Key(kKeyEnter);
  EXPECT_EQ(f.messages, (std::vector<std::string>{"Your character name is too short.",
                                                  "You have two of the same skill.",
                                                  "Must choose one to continue."}));
  ASSERT_EQ(f.actions.calls, std::vector<std::string>{"create Aldric"});
  const net::CharacterCreation& c = f.actions.created;
  EXPECT_EQ(c.password, "pw");
  EXPECT_EQ(c.statistics, (std::array<uint8_t, 3>{35, 15, 15}));
  EXPECT_EQ(c.skills[0].skill, 0);
  EXPECT_EQ(c.skills[1].skill, 1);
  EXPECT_EQ(c.skills[2].skill, 3);
  // The city's own index byte, not its place in the list.
  EXPECT_EQ(c.startingCity, 3);
  // A successful creation closes the creation screens.
  EXPECT_EQ(f.screens->creationScreen(), nullptr);
}

// Professions()[0] is Warrior, whose skills are Swordsmanship, Battle Defense and Anatomy. "battle
// defense" matches despite its case. Anatomy is not among the names, so it maps to -1.
TEST(Professions, EachPresetKeepsTheCreationRules) {
  ASSERT_EQ(Professions().size(), 14u);
  for (const Profession& p : Professions()) {
    const Statistics& s = p.statistics;
    EXPECT_EQ(s[0] + s[1] + s[2], kStatisticTotal) << p.name;
    for (int value : s) EXPECT_TRUE(value >= kStatisticMin && value <= kStatisticMax) << p.name;
    EXPECT_NE(p.skills[0], p.skills[1]) << p.name;
    EXPECT_NE(p.skills[1], p.skills[2]) << p.name;
    EXPECT_NE(p.skills[0], p.skills[2]) << p.name;
    for (int value : p.values) EXPECT_TRUE(value >= 0 && value <= kSkillValueMax) << p.name;
  }
  const std::vector<std::string> names = {"Swordsmanship", "battle defense", "Magery"};
  EXPECT_EQ(ProfessionSkills(Professions()[0], names), (SkillChoices{0, 1, -1}));
}

// A profession presets the statistics and the skills; the skills screen starts from them.
TEST(LoginScreens, AProfessionPresetsStatisticsAndSkills) {
  // Stepping once from the starting "Custom" (-1) reaches profession 0, Warrior.
  LoginScreensFixture f;
  f.screens->SetSkillNames({"Anatomy", "Battle Defense", "Magery", "Swordsmanship"});
  f.ShowCharacters({{0, "Ann", ""}});
  f.screens->characterList()->New();
  f.Type("Aldric");
  f.Key(kKeyEnter);
  auto* statistics = static_cast<CCharStatGump*>(f.screens->creationScreen());
  ASSERT_EQ(statistics->kind(), "CCharStatGump");
  statistics->StepProfession(1);  // Warrior
  EXPECT_EQ(statistics->statistics(), (Statistics{35, 20, 10}));
  f.Key(kKeyEnter);
  auto* skills = static_cast<CInitSkillGump*>(f.screens->creationScreen());
  ASSERT_EQ(skills->kind(), "CInitSkillGump");
  // The indexes refer to the names given here: Swordsmanship 3, Battle Defense 1, Anatomy 0.
  EXPECT_EQ(skills->skills(), (SkillChoices{3, 1, 0}));
  EXPECT_EQ(skills->values(), (std::array<int, 3>{50, 30, 20}));
  // Back at the statistics: before the first profession comes "Custom", after the last.
  f.Key(kKeyEscape);
  // The statistics screen shown again starts at Custom. +1 then -1 returns to -1, and one more
  // step back wraps to 13, the last of the 14.
  statistics = static_cast<CCharStatGump*>(f.screens->creationScreen());
  statistics->StepProfession(1);
  statistics->StepProfession(-1);
  EXPECT_EQ(statistics->profession(), -1);
  statistics->StepProfession(-1);
  EXPECT_EQ(statistics->profession(), 13);
}

// The loader is asked for the general page and then one page per chosen skill, 0, 1 and 3. The
// missing skill01 page is skipped, leaving three pages. Enter turns forward and stops on the last
// page, index 2, instead of closing. Escape closes the tutorial, and the skills screen gets the
// keyboard back.
TEST(LoginScreens, HelpShowsTheGeneralPageAndThoseOfTheSkillsChosen) {
  LoginScreensFixture f;
  std::vector<std::string> asked;
  f.screens->SetPictureLoader(
      [&](const std::string& name, int width, int height) -> std::optional<Bitmap> {
        asked.push_back(name);
        if (name == "tutorial/skill01.tga") return std::nullopt;  // a page the install lacks
        return Solid(width, height, 0x1234);
      });
  f.screens->SetSkillNames({"Alchemy", "Archery", "Begging", "Camping"});
  f.ShowCharacters({{0, "Ann", ""}});
  f.screens->characterList()->New();
  f.Type("Aldric");
  f.Key(kKeyEnter);
  f.Key(kKeyEnter);
  auto* skills = static_cast<CInitSkillGump*>(f.screens->creationScreen());
  ASSERT_EQ(skills->kind(), "CInitSkillGump");
  skills->StepSkill(2, 1);  // Camping, skill 3
  // "Help" sits between Back and Next.
  f.Click(skills->x + 220, skills->y + 362);
  EXPECT_EQ(asked, (std::vector<std::string>{"tutorial/1gen.tga", "tutorial/skill00.tga",
                                             "tutorial/skill01.tga", "tutorial/skill03.tga"}));
  ASSERT_EQ(f.Open("CTutorialGump"), 1);
  auto* tutorial = static_cast<CTutorialGump*>(f.manager->modal());
  EXPECT_EQ(tutorial->pageCount(), 3);
  f.Key(kKeyEnter);
  f.Key(kKeyEnter);
  f.Key(kKeyEnter);
  EXPECT_EQ(tutorial->shownPage(), 2);
  tutorial->Turn(-1);
  EXPECT_EQ(tutorial->shownPage(), 1);
  f.Key(kKeyEscape);
  EXPECT_EQ(f.Open("CTutorialGump"), 0);
  // The keyboard is back on the skills screen: Enter goes on to the cities.
  EXPECT_EQ(f.screens->creationScreen(), skills);
  f.Key(kKeyEnter);
  EXPECT_EQ(f.screens->creationScreen()->kind(), "CCityChoiceGump");
}

// While automatic, status, server and character screens show nothing. BeforeMessage ends automatic
// mode and puts up the main menu, which stays last in the gump list, with the account screen over
// it. After that the status shows again.
TEST(LoginScreens, AnAutomaticLoginShowsNothingUntilItFails) {
  LoginScreensFixture f;
  f.screens->SetAutomatic(true);
  f.screens->ShowStatus("Connecting...");
  f.screens->ShowServerList("Heading", std::vector<net::login::ServerChoice>{{0, "S", 1, 0}});
  f.ShowCharacters({{0, "Ann", ""}});
  EXPECT_TRUE(f.manager->gumps().empty());
  // A failure: the main menu with the account screen over it take over.
  f.screens->BeforeMessage();
  EXPECT_FALSE(f.screens->automatic());
  ASSERT_NE(f.screens->mainMenu(), nullptr);
  ASSERT_NE(f.screens->accountScreen(), nullptr);
  EXPECT_EQ(f.manager->gumps().back().get(), f.screens->mainMenu());
  f.screens->ShowStatus("Connecting...");
  EXPECT_NE(f.screens->status(), nullptr);
}

// Once CloseAll has run, BeforeMessage and ShowStatus add no gump.
TEST(LoginScreens, EnteringTheWorldClosesEveryScreen) {
  LoginScreensFixture f;
  f.screens->ShowMainMenu();
  f.ShowCharacters({{0, "Ann", ""}});
  f.screens->ShowStatus("Entering Velmora... ");
  f.screens->CloseAll();
  EXPECT_TRUE(f.manager->gumps().empty());
  // Nothing of the login phase comes back once in the world.
  f.screens->BeforeMessage();
  f.screens->ShowStatus("late");
  EXPECT_TRUE(f.manager->gumps().empty());
}

// Screens that take over a picture left in the store, whatever it held, show exactly what
// screens with pictures of their own show.
TEST(LoginScreens, ScreensTakingOverAKeptPictureDrawTheSame) {
  // The store holds an 800 x 600 all-white picture, and the kept fixture's screens take it over.
  // The two fixtures' drawn buffers are compared pixel by pixel.
  PictureStore store;
  store.Give(Solid(800, 600, 0x7FFF));
  LoginScreensFixture kept(&store);
  LoginScreensFixture own;
  for (LoginScreensFixture* f : {&kept, &own}) {
    f->screens->ShowMainMenu();
    f->screens->OpenAccountScreen();
    f->ShowCharacters({{0, "Ann", ""}});
  }
  const render::BackBuffer a = kept.Drawn();
  const render::BackBuffer b = own.Drawn();
  EXPECT_TRUE(std::ranges::equal(a.pixels(), b.pixels()));
}

}  // namespace
}  // namespace kv::gumps::test
