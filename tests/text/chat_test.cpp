/*
 * Checks the chat layer against a language section built in memory, where each text number carries
 * a short English sentence or command word. Free functions fill `%` placeholders, choose colours
 * from the digit at the start of a name, and split typed lines into a code letter and a text.
 * `ChatController` is driven with numbered notices and typed lines. Its effects are recorded
 * through a fake window (`RecordingView`) and a fake wire (`RecordingOutlet`), so the tests can
 * compare the lines, users, titles and exact bytes it produced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "text/chat_commands.h"
#include "text/chat_controller.h"
#include "text/chat_texts.h"
#include "text/iff_fixtures.h"
#include "text/utf16.h"

namespace kv::text {
namespace {

using namespace ::testing;
using namespace kv::text::testing;

// A chat section of 91 strings with the texts the cases use; the rest are empty.
ByteVector ChatSectionFile(const std::map<int, std::string>& texts) {
  // Every one of the 91 strings is written, and numbers absent from `texts` become a lone zero
  // byte, so each string keeps its number in the section's order.
  ByteVector strings;
  for (int n = 0; n < 91; ++n) {
    auto it = texts.find(n);
    const ByteVector one = Str8(it == texts.end() ? "" : it->second);
    strings.insert(strings.end(), one.begin(), one.end());
  }
  // The INFO chunk declares one-byte characters and 91 strings, matching the TEXT chunk built
  // above, and `SectionFile` wraps both in the DATA > LANG forms the loader expects.
  return SectionFile(Cat({Info(1, 91, "chat"), Chunk("TEXT", strings)}));
}

// Only the numbers the cases below read are filled: 1 is the title after notice 1008, 15 and 16
// are the dialog texts, 21 and 22 are joins and leaves, 56 to 58 format conversation, 61 to 88 are
// command words and 90 is the welcome.
const std::map<int, std::string> kTexts = {
    {1, "Outside"},
    {15, "Conference?"},
    {16, "Password?"},
    {20, "Already in %1."},
    {21, "%1 joined %2."},
    {22, "%1 left."},
    {56, "%1: %2"},
    {57, "* %1 %2"},
    {58, "%1 whispers: %2"},
    {61, "/say"},
    {62, "/me"},
    {63, "/join"},
    {68, "/msg"},
    {86, "/exit"},
    {87, "/exitall"},
    {88, "/exit!"},
    {90, "Welcome to %1%"},
};

class ChatTextsTest : public ::testing::Test {
 protected:
  // An `ASSERT` in `SetUp` stops the test before its body runs if the section fails to load.
  void SetUp() override { ASSERT_TRUE(section.load(ChatSectionFile(kTexts), "chat.iff")); }

  RecordingErrors errors;
  // The section reports through `errors`, so tests can check that a lookup raised no warning.
  LanguageSection section{errors};
  config::Settings settings;
};

// `%1` takes the first text, and `%` followed by any other character takes the second; for
// example, `%x and %%` becomes `hi and hi`.
TEST(FillChatText, PlaceholdersOnATable) {
  struct Case {
    std::u16string_view sentence, expected;
  };
  const Case cases[] = {
      {u"%1 joined", u"Ann joined"},
      {u"%1 says %2", u"Ann says hi"},
      {u"%x and %%", u"hi and hi"},  // any character but 1 stands for the second
      {u"100%", u"100%"},            // a "%" at the end stays
      {u"%1%1", u"AnnAnn"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillChatText(c.sentence, u"Ann", u"hi").text, c.expected)
        << Utf8FromUtf16(c.sentence);
  }
  // `firstAt` holds the offset and length of each inserted first text: `<Ann> Ann` has `Ann` at 1
  // and at 6, both 3 units long.
  const FilledText twice = FillChatText(u"<%1> %1", u"Ann", u"");
  EXPECT_THAT(twice.firstAt, ElementsAre(Pair(1u, 3u), Pair(6u, 3u)));
}

// Standings 1 and 3 share the ops colours, 2 is muted, 4 is self, 5 uses the system colour for
// name and text, and a missing standing falls back to the plain colours.
TEST(ChatStanding, ColoursOfEachStanding) {
  config::Settings s;
  const ChatColours plain{s.chatColorName, s.chatColorText};
  const ChatColours ops{s.chatColorOpsName, s.chatColorOpsText};
  EXPECT_EQ(ColoursOfStanding(0, s), plain);
  EXPECT_EQ(ColoursOfStanding(1, s), ops);
  EXPECT_EQ(ColoursOfStanding(3, s), ops);
  EXPECT_EQ(ColoursOfStanding(2, s), (ChatColours{s.chatColorMutedName, s.chatColorMutedText}));
  EXPECT_EQ(ColoursOfStanding(4, s), (ChatColours{s.chatColorSelfName, s.chatColorSelfText}));
  EXPECT_EQ(ColoursOfStanding(5, s),
            (ChatColours{s.chatColorSystemMessage, s.chatColorSystemMessage}));
  EXPECT_EQ(ColoursOfStanding(std::nullopt, s), plain);
  // The user list has only ops, muted and plain colours, so standings 4 and 5 fall back to the
  // plain name colour.
  EXPECT_EQ(UserListColour(1, s), s.chatColorOpsName);
  EXPECT_EQ(UserListColour(3, s), s.chatColorOpsName);
  EXPECT_EQ(UserListColour(2, s), s.chatColorMutedName);
  EXPECT_EQ(UserListColour(4, s), s.chatColorName);
  EXPECT_EQ(UserListColour(5, s), s.chatColorName);
  // Only the digits 0..5 are standings; an empty name has none.
  EXPECT_EQ(StandingOfDigit(u'6'), std::nullopt);
  EXPECT_EQ(StandingOfDigit(u'A'), std::nullopt);
  EXPECT_EQ(SplitStandingName(u"").standing, std::nullopt);
  EXPECT_EQ(SplitStandingName(u"").name, u"");
  // The leading digit is removed from the name and returned as the standing.
  EXPECT_EQ(SplitStandingName(u"3Ann").standing, 3);
  EXPECT_EQ(SplitStandingName(u"3Ann").name, u"Ann");
}

TEST(ChatStanding, ConversationLineColoursNameAndText) {
  config::Settings s;
  s.chatColorMutedName = 0x0011;
  s.chatColorMutedText = 0x0022;
  // The filled sentence `Ann: hi` is split into runs, with the name in the name colour and
  // everything else in the text colour of the speaker's standing.
  EXPECT_THAT(ConversationLine(u"%1: %2", u"2Ann", u"hi", u"Me", s),
              ElementsAre(ChatRun{u"Ann", 0x0011}, ChatRun{u": hi", 0x0022}));
  // The user's own name speaks in the self colours whatever its digit.
  EXPECT_THAT(ConversationLine(u"<%1> %2", u"1Me", u"yo", u"Me", s),
              ElementsAre(ChatRun{u"<", s.chatColorSelfText}, ChatRun{u"Me", s.chatColorSelfName},
                          ChatRun{u"> yo", s.chatColorSelfText}));
}

TEST_F(ChatTextsTest, MissingSectionOrNumberGivesEmptyWithoutAWarning) {
  // A default `ChatTexts` has no section, and numbers outside 0..90 on a loaded section also give
  // an empty text.
  EXPECT_EQ(ChatTexts().Text(56), u"");
  const ChatTexts texts(&section);
  EXPECT_EQ(texts.Text(56), u"%1: %2");
  EXPECT_EQ(texts.Text(91), u"");
  EXPECT_EQ(texts.Text(-1), u"");
  EXPECT_TRUE(errors.warnings.empty());
}

TEST_F(ChatTextsTest, CommandWordsOnATableOfLines) {
  const ChatTexts texts(&section);
  struct Case {
    std::u16string_view line;
    char16_t code;
    std::u16string_view text;
  };
  // Each word maps to a code letter: `/say` gives a, `/me` gives b, `/join` gives c, `/msg` gives
  // h and all the exit words give z. A line matching no word is sent as code a with its text
  // unchanged.
  const Case cases[] = {
      {u"hello there", u'a', u"hello there"},  // no word: said as it is
      {u"/say  two", u'a', u" two"},           // one blank after the word is skipped
      {u"/me waves", u'b', u"waves"},
      {u"/join Tavern", u'c', u"Tavern"},
      {u"/msg Ann psst", u'h', u"Ann psst"},
      {u"/exitall", u'z', u""},  // the longer words come first
      {u"/exit! now", u'z', u"now"},
      {u"/exit", u'z', u""},
      {u"/joinTavern", u'c', u"Tavern"},
      {u"", u'a', u""},
      {u"/unknown x", u'a', u"/unknown x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseChatLine(c.line, texts), (ChatCommand{c.code, std::u16string(c.text)}))
        << Utf8FromUtf16(c.line);
  }
  // Missing (empty) words never match every line.
  EXPECT_EQ(ParseChatLine(u"/msg Ann", ChatTexts()), (ChatCommand{u'a', u"/msg Ann"}));
  // The password is appended in braces only when it is not empty.
  EXPECT_EQ(TwoTextRequest(u"Tavern", u""), u"Tavern");
  EXPECT_EQ(TwoTextRequest(u"Tavern", u"pw"), u"Tavern{pw}");
}

// The chat window as a list of what it was asked to do.
class RecordingView final : public ChatView {
 public:
  bool IsOpen() const override { return open; }
  // Opening arms the prompt flag, so that only one later `TakePromptFlag` sees it set.
  void Open(std::u16string_view name) override {
    open = true;
    openedFor.emplace_back(name);
    promptFlag = true;
  }
  void Close() override { open = false; }
  void AddLine(const ChatLine& line) override { lines.push_back(line); }
  void AddUser(std::u16string_view name, uint16_t colour) override {
    users.emplace_back(std::u16string(name), colour);
  }
  void RemoveUser(std::u16string_view name) override {
    // Removes every entry with that name, not just the first.
    std::erase_if(users, [&](const auto& u) { return u.first == name; });
  }
  void ClearUsers() override { users.clear(); }
  void SetTitle(std::u16string_view text, uint16_t colour) override {
    title = text;
    titleColour = colour;
  }
  // The map is sorted by name, which is why the test later expects "private" before "sound".
  void SetOption(std::u16string_view name, bool on) override { options[std::u16string(name)] = on; }
  void SetNotice(std::u16string_view text) override { notice = text; }
  void OpenDialog(std::u16string_view first, std::u16string_view second) override {
    dialogs.emplace_back(std::u16string(first), std::u16string(second));
  }
  // `std::exchange` returns the current flag and clears it in one step.
  bool TakePromptFlag() override { return std::exchange(promptFlag, false); }
  void OpenPrompt(const ChatLine& line) override { prompts.push_back(line); }

  bool open = false;
  bool promptFlag = false;
  std::vector<std::u16string> openedFor;
  std::vector<ChatLine> lines;
  std::vector<std::pair<std::u16string, uint16_t>> users;
  std::u16string title, notice;
  uint16_t titleColour = 0;
  std::map<std::u16string, bool> options;
  std::vector<std::pair<std::u16string, std::u16string>> dialogs;
  std::vector<ChatLine> prompts;
};

class RecordingOutlet final : public SpeechOutlet {
 public:
  // Copies the bytes, so the recording stays valid after the caller's buffer goes away.
  void Send(Bytes message) override { sent.emplace_back(message.begin(), message.end()); }
  void SystemMessage(std::string_view) override {}
  std::vector<std::vector<uint8_t>> sent;
};

class ChatControllerTest : public ChatTextsTest {
 protected:
  void SetUp() override {
    ChatTextsTest::SetUp();
    chat.SetTexts(&section);
    // These four bytes reappear at bytes 3 to 6 of every typed message checked below.
    chat.SetLanguage({'E', 'N', 'U', 0});
  }
  // Notice 1005 opens the window and records `name` as the user's chat name.
  void Open(std::u16string_view name = u"Me") { chat.OnNotice(1005, name, u""); }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> out;
    // Each line's runs are joined into one text, so that tests can compare sentences without
    // colours.
    for (const ChatLine& line : view.lines) out.push_back(ChatLineText(line));
    return out;
  }

  RecordingView view;
  RecordingOutlet outlet;
  // `view` and `outlet` are declared before `chat`, so they are already constructed when the
  // controller takes references to them.
  ChatController chat{view, outlet, settings};
};

TEST_F(ChatControllerTest, NoticesNeedTheWindowExceptDialogAndOpen) {
  // Without an open window, joins, user additions, titles and server text are all dropped, so the
  // view stays empty.
  chat.OnNotice(2, u"Ann", u"Lobby");
  chat.OnNotice(1006, u"0Ann", u"");
  chat.OnNotice(1009, u"Lobby", u"");
  chat.OnText(0, u"lost");
  EXPECT_THAT(view.lines, IsEmpty());
  EXPECT_THAT(view.users, IsEmpty());
  // Notice 1003 works while the window is closed and opens a dialog using texts 15 and 16.
  chat.OnNotice(1003, u"", u"");
  EXPECT_THAT(view.dialogs, ElementsAre(Pair(u"Conference?", u"Password?")));
  Open(u"Ann");
  EXPECT_THAT(view.openedFor, ElementsAre(u"Ann"));
  EXPECT_EQ(chat.chatName(), u"Ann");
  chat.OnNotice(1004, u"", u"");
  EXPECT_FALSE(view.open);
}

TEST_F(ChatControllerTest, SentencesUsersAndTitles) {
  Open();
  // Notice 1009 sets the title in the menu option colour and adds the welcome line from text 90.
  // The `%` at the end of that text stays, as in `FillChatText`.
  chat.OnNotice(1009, u"Lobby", u"");
  EXPECT_EQ(view.title, u"Lobby");
  EXPECT_EQ(view.titleColour, settings.chatColorMenuOption);
  chat.OnNotice(1006, u"2Ann", u"");
  chat.OnNotice(1006, u"1Bob", u"");
  chat.OnNotice(2, u"Cid", u"Lobby");
  chat.OnNotice(3, u"Bob", u"");
  // Notice 2000 adds an `Error` line in the plain text colour, unlike joins and leaves, which use
  // the system message colour.
  chat.OnNotice(2000, u"", u"");
  EXPECT_THAT(Texts(),
              ElementsAre(u"Welcome to Lobby%", u"Cid joined Lobby.", u"Bob left.", u"Error"));
  EXPECT_EQ(view.lines[1][0].colour, settings.chatColorSystemMessage);
  EXPECT_EQ(view.lines[3][0].colour, settings.chatColorText);
  // The digit goes; "2" is the muted colour; notice 3 took Bob off the list.
  EXPECT_THAT(view.users, ElementsAre(Pair(u"Ann", settings.chatColorMutedName)));
  chat.OnNotice(1007, u"Ann", u"");
  EXPECT_THAT(view.users, IsEmpty());
  chat.OnNotice(1006, u"0Cid", u"");
  // Notice 1008 clears the user list and sets the title back to text 1.
  chat.OnNotice(1008, u"", u"");
  EXPECT_THAT(view.users, IsEmpty());
  EXPECT_EQ(view.title, u"Outside");
  // Notice 1000 sets the named option, turning it on for `1` and off for `0`.
  chat.OnNotice(1000, u"sound", u"1");
  chat.OnNotice(1000, u"private", u"0");
  chat.OnNotice(1001, u"Ann", u"");
  EXPECT_THAT(view.options, ElementsAre(Pair(u"private", false), Pair(u"sound", true)));
  EXPECT_EQ(view.notice, u"Ann");
}

TEST_F(ChatControllerTest, ConversationAndThePromptOnce) {
  Open();
  // Notices 37, 38 and 39 use texts 56, 57 and 58 respectively. Ann's digit 3 gives the ops name
  // colour, and `Me` matches the chat name, so it uses the self colours.
  chat.OnNotice(37, u"3Ann", u"hi");
  chat.OnNotice(38, u"0Me", u"waves");
  chat.OnNotice(39, u"0Bob", u"psst");
  chat.OnNotice(39, u"0Bob", u"again");
  chat.OnText(2, u"from the server");
  EXPECT_THAT(Texts(), ElementsAre(u"Ann: hi", u"* Me waves", u"Bob whispers: psst",
                                   u"Bob whispers: again", u"from the server"));
  EXPECT_EQ(view.lines[0][0].colour, settings.chatColorOpsName);
  EXPECT_EQ(view.lines[1][1].colour, settings.chatColorSelfName);
  EXPECT_EQ(view.lines[4][0].colour, settings.chatColorMutedText);
  // Only the first whisper after opening reaches `OpenPrompt`, because the prompt flag set by
  // `Open` has already been taken.
  ASSERT_EQ(view.prompts.size(), 1u);
  EXPECT_EQ(ChatLineText(view.prompts[0]), u"Bob whispers: psst");
}

TEST_F(ChatControllerTest, RequestsOnTheWire) {
  // Before any 1005 the chat name is empty.
  chat.RequestOpen();
  ASSERT_EQ(outlet.sent.size(), 1u);
  std::vector<uint8_t> open(64, 0);
  open[0] = 0xB5;
  EXPECT_EQ(outlet.sent[0], open);
  Open(u"Ann");
  chat.RequestOpen();
  EXPECT_EQ(outlet.sent[1][3], 'A');  // big-endian units after the id and a 0
  chat.SendTyped(u"/msg Bob hi");
  // Layout: 0xB3, then the whole length as a big-endian 16-bit value (23 here), the four language
  // bytes, the code unit `h`, the text in big-endian units and a zero unit.
  EXPECT_EQ(outlet.sent[2],
            (std::vector<uint8_t>{0xB3, 0, 23,  'E', 'N', 'U', 0,   0, 'h', 0, 'B', 0,
                                  'o',  0, 'b', 0,   ' ', 0,   'h', 0, 'i', 0, 0}));
  chat.SendTyped(u"");
  // An empty line still sends code `a` with only its terminator, giving 11 bytes.
  EXPECT_EQ(outlet.sent[3], (std::vector<uint8_t>{0xB3, 0, 11, 'E', 'N', 'U', 0, 0, 'a', 0, 0}));
  chat.SendRequest(u"T", u"p");
  // A request is sent as code `c` with `T{p}`, giving 19 bytes in all.
  EXPECT_EQ(outlet.sent[4], (std::vector<uint8_t>{0xB3, 0, 19, 'E', 'N', 'U', 0, 0, 'c', 0, 'T', 0,
                                                  '{', 0, 'p', 0, '}', 0, 0}));
}

}  // namespace
}  // namespace kv::text
