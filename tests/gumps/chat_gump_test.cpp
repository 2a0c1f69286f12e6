/*
 * Tests the chat windows against a tiny in-memory font: the entry line taking keys and sending a
 * line, coloured drawing of lines and users, wrapping and scroll-back, the two-field request
 * dialog, and the chat window's layout record as it passes between the manager, the window and the
 * layout file. The fixture builds a Unicode font whose only glyph is 'A', sets it as chat font 0,
 * and points the gump context at it and at the settings before making the GumpManager from that
 * context. RecordingActions stands in for the outgoing side, so each test checks what would have
 * been sent by reading its vectors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/pictures/picture_builders.h"
#include "gump_fixture.h"
#include "gumps/chat_dialog_gump.h"
#include "gumps/chat_entry_gump.h"
#include "gumps/chat_gump.h"
#include "gumps/desktop_store.h"

namespace kv::gumps {
namespace {

using namespace ::testing;
using test::GumpFixture;

// Keeps every typed line and every two-text request in arrival order instead of sending them, so a
// test can compare them with ElementsAre.
class RecordingActions final : public ChatActions {
 public:
  // Stored as owned strings, since a string_view passed in need not stay valid once the call
  // returns.
  void SendTyped(std::u16string_view line) override { typed.emplace_back(line); }
  void SendRequest(std::u16string_view first, std::u16string_view second) override {
    requests.emplace_back(std::u16string(first), std::u16string(second));
  }
  std::vector<std::u16string> typed;
  std::vector<std::pair<std::u16string, std::u16string>> requests;
};

// Counts the pixels of exactly one colour; each text kind is drawn in its own colour, so with a 3
// x 4 glyph every 'A' adds 12.
int Count(const Bitmap& b, uint16_t colour) {
  return int(std::count(b.pixels.begin(), b.pixels.end(), colour));
}

struct ChatGumpTest : GumpFixture, ::testing::Test {
  // 'A' is a 3 x 4 block; chat font 0 holds it.
  kv::test::ByteVector font =
      kv::test::EncodeUnicodeFont({{'A', 0, 2, {"###", "###", "###", "###"}}});
  // Only the first of the three fonts has data; the other two are empty.
  data::UnicodeFonts unicode{{Bytes(font), Bytes(), Bytes()}};
  config::Settings settings;
  RecordingActions actions;

  // The context is filled in before the manager is made from it.
  ChatGumpTest() {
    settings.chatFontNumber = 0;
    context.settings = &settings;
    context.unicodeFonts = &unicode;
    manager = std::make_unique<GumpManager>(context);
  }
  // The manager takes ownership of the new window; the raw pointer it returns is what the tests
  // drive.
  CChatGump* Open(const ChatPlace& place = {}) {
    return manager->Add(std::make_unique<CChatGump>(manager->context(), actions, u"Me", place));
  }
  // One Char event per character, as typing would deliver them.
  void Type(std::u16string_view text) {
    for (char16_t c : text) manager->Char(c);
  }
};

TEST_F(ChatGumpTest, TheEntryLineTakesTheKeyboardAndSendsOnEnter) {
  CChatGump* window = Open();
  ASSERT_EQ(manager->focus(), &window->entry());
  Type(u"hix");
  manager->Char(kKeyBackspace);
  Type(u"\u00e9");
  manager->Char(kKeyEnter);
  EXPECT_THAT(actions.typed, ElementsAre(u"hi\u00e9"));
  EXPECT_EQ(window->entry().text(), u"");
  Type(u"gone");
  manager->Char(kKeyEscape);
  EXPECT_EQ(window->entry().text(), u"");
  // The entry takes no more than its longest line.
  Type(std::u16string(300, u'A'));
  // Of 300 characters typed, only kMaxLength are kept.
  EXPECT_EQ(window->entry().text().size(), CChatEntryGump::kMaxLength);
}

TEST_F(ChatGumpTest, LinesAndUsersAreDrawnInTheirColours) {
  CChatGump* window = Open({0, 0, 300, 200, 80, 20, false});
  const uint16_t name = 0x001F, said = 0x03E0, user = 0x7C00;
  window->AddLine({{u"A", name}, {u"AA", said}});
  window->AddUser(u"AA", user);
  const Bitmap& picture = window->frames[0];
  // "A" in the name colour is one glyph, 12 pixels; "AA" in the said colour and the user "AA" are
  // 24 each.
  EXPECT_EQ(Count(picture, name), 12);
  EXPECT_EQ(Count(picture, said), 24);
  EXPECT_EQ(Count(picture, user), 24);
  window->RemoveUser(u"AA");
  // Removing the user leaves none of its colour in the picture.
  EXPECT_EQ(Count(window->frames[0], user), 0);
  // The conversation keeps its newest lines.
  for (size_t i = 0; i < CChatGump::kLinesKept + 5; ++i) window->AddLine({{u"A", said}});
  // One mixed line plus kLinesKept + 5 plain ones were added, so the mixed line is gone and the
  // front is a plain "A" line.
  EXPECT_EQ(window->lines().size(), CChatGump::kLinesKept);
  EXPECT_EQ(window->lines().front(), (ChatLine{{u"A", said}}));
}

TEST_F(ChatGumpTest, LongLinesWrapAtBlanksAndScrollBack) {
  const ChatTextPainter painter(&unicode, &settings);
  // 'A' advances 4, a blank 6.
  EXPECT_EQ(painter.Width(u"AA A"), 4 + 4 + 6 + 4);
  const ChatLine line{{u"AA", 1}, {u" AAA", 2}};
  // At width 17: "AA" (8) plus the blank (6) is 14, and "AAA" would bring it to 26, so the break
  // falls at the blank, which stays on the first line in its colour.
  EXPECT_THAT(painter.Wrap(line, 17),
              ElementsAre(ChatLine{{u"AA", 1}, {u" ", 2}}, ChatLine{{u"AAA", 2}}));
  // With no blank to break at, the word is cut where the width runs out: two 'A's are 8, a third
  // would make 12 > 9, so 2, 2 and 1.
  EXPECT_THAT(painter.Wrap({{u"AAAAA", 1}}, 9),
              ElementsAre(ChatLine{{u"AA", 1}}, ChatLine{{u"AA", 1}}, ChatLine{{u"A", 1}}));
  CChatGump* window = Open();
  for (int i = 0; i < 3; ++i) window->AddLine(line);
  // Scrolling 100 back stops at 2 with three lines held.
  window->ScrollBy(100);
  EXPECT_EQ(window->scrollBack(), 2);
  manager->KeyDown(0x23);  // End: back to the newest
  EXPECT_EQ(window->scrollBack(), 0);
}

// Enter in the first field moves the focus to the second; Enter there sends both texts in one
// request and closes the dialog, leaving no gumps.
TEST_F(ChatGumpTest, DialogSendsBothTextsThenCloses) {
  auto* dialog = manager->Add(
      std::make_unique<CChatDialogGump>(manager->context(), actions, u"Name?", u"Password?", 0, 0));
  EXPECT_EQ(manager->focus(), &dialog->field(0));
  Type(u"Den");
  manager->Char(kKeyEnter);
  EXPECT_EQ(manager->focus(), &dialog->field(1));
  Type(u"key");
  manager->Char(kKeyEnter);
  EXPECT_THAT(actions.requests, ElementsAre(Pair(u"Den", u"key")));
  EXPECT_TRUE(manager->gumps().empty());
}

TEST_F(ChatGumpTest, LayoutRecordGivesThePlaceAndGetsItBackClosed) {
  // Three values are too few for a chat record, so no place comes from it.
  EXPECT_EQ(ChatPlace::FromRecord({10, {1, 2, 3}}), std::nullopt);
  // Sizes beyond the window's limits are brought within them.
  const auto wild = ChatPlace::FromRecord({10, {-99999, 5, 99999, 1, 99999, 0, 1, 1}});
  ASSERT_TRUE(wild);
  EXPECT_EQ(wild->x, -CChatGump::kMaxSide);
  EXPECT_EQ(wild->width, CChatGump::kMaxSide);
  EXPECT_EQ(wild->height, CChatGump::kMinHeight);
  EXPECT_EQ(wild->userListWidth, CChatGump::kMaxSide / 2);

  const DesktopRecord saved{10, {30, 40, 400, 300, 100, 24, 0, 1}};
  // The manager cannot open a chat window itself, so it reports false but holds the record for
  // later.
  EXPECT_FALSE(manager->RestoreFromDesktop(saved));  // kept: the window waits for the server
  EXPECT_EQ(manager->chatRecord(), saved);
  CChatGump* window = Open(*ChatPlace::FromRecord(*manager->chatRecord()));
  // An unmoved window gives back exactly the record it was opened from.
  EXPECT_EQ(window->DesktopRecordFor(0), saved);
  window->MoveTo(50, 60);
  window->Close();
  EXPECT_TRUE(manager->gumps().empty());
  // Closing writes the window's last place into the manager's record, with the last value now 0
  // where the open window had 1.
  EXPECT_EQ(manager->chatRecord(), (DesktopRecord{10, {50, 60, 400, 300, 100, 24, 0, 0}}));
}

TEST_F(ChatGumpTest, TheLayoutFileKeepsTheChatPlaceWhereItWas) {
  // A random suffix keeps the directory apart from other runs; it is removed at the end.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("kv-chat-desktop-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const Desktop file{7, {{11, {0, 0, 1, 1, 640, 480}}, {10, {5, 5, 300, 200, 80, 20, 0, 1}}}};
  // desktop.kv1 is the file for slot 0, which Load reads below.
  std::ofstream(dir / "desktop.kv1", std::ios::binary) << SerializeDesktop(file);
  DesktopStore store(dir.string());
  // Serial 7 matches the file's, so its records are taken.
  store.Load(0, 7, *manager);
  EXPECT_EQ(store.Current(*manager).records, file.records);
  CChatGump* window = Open(*ChatPlace::FromRecord(*manager->chatRecord()));
  window->MoveTo(9, 9);
  // Open: written from the window, first.
  EXPECT_EQ(store.Current(*manager).records[0],
            (DesktopRecord{10, {9, 9, 300, 200, 80, 20, 0, 1}}));
  window->Close();
  // Closed: its last place, in the file's order, no longer open.
  EXPECT_EQ(store.Current(*manager).records,
            (std::vector<DesktopRecord>{{11, {0, 0, 1, 1, 640, 480}},
                                        {10, {9, 9, 300, 200, 80, 20, 0, 0}}}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kv::gumps
