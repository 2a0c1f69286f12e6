#include <gtest/gtest.h>

#include <array>

#include "gump_fixture.h"
#include "gumps/generic_gump.h"
#include "net/requests/gump_replies.h"

namespace kv::gumps::test {
namespace {

// Every gump art is 20 x 10, every item art 44 x 30 (art 7 is missing); a text is 6
// pixels wide per character and 12 high.
class FixedSizes final : public ElementSizes {
 public:
  Size GumpArt(int id) const override { return id == 7 ? Size{} : Size{20, 10}; }
  Size ItemArt(int) const override { return {44, 30}; }
  Size Text(std::u16string_view text) const override { return {int(text.size()) * 6, 12}; }
};

const std::array<std::u16string, 3> kTexts = {u"Hello", u"Name", u"x"};

GumpLayout Parse(std::string_view layout) { return ParseGumpLayout(layout, kTexts, FixedSizes()); }

struct ElementCase {
  const char* layout;
  ElementType type;
  int x, y, width, height, art1, art2;
  uint32_t id;
  int value;
};

TEST(GumpLayout, EachCommandMakesItsElement) {
  const ElementCase cases[] = {
      {"{gumppic 10 20 300}", ElementType::GumpPic, 10, 20, 20, 10, 300, 0, 0, 0},
      {"{gumppic 10 20 7}", ElementType::GumpPic, 10, 20, 0, 0, 7, 0, 0, 0},
      {"{tilepic 5 6 3000}", ElementType::TilePic, 5, 6, 44, 30, 3000, 0, 0, 0},
      {"{resizepic 0 0 2600 200 150}", ElementType::ResizePic, 0, 0, 200, 150, 2600, 0, 0, 0},
      {"{text 30 40 33 0}", ElementType::Text, 30, 40, 32, 14, 33, 0, 0, 0},
      {"{textentry 30 60 150 20 40 9 1}", ElementType::TextEntry, 30, 60, 152, 22, 40, 0, 9, 0},
      {"{radio 1 2 208 209 1 17}", ElementType::Radio, 1, 2, 20, 10, 208, 209, 17, 1},
      {"{checkbox 1 2 210 211 0 18}", ElementType::Checkbox, 1, 2, 20, 10, 210, 211, 18, 0},
      {"{button 50 70 247 248 1 0 5}", ElementType::Button, 50, 70, 20, 10, 247, 248, 5, 0},
      {"{button 50 70 247 248 0 3 0}", ElementType::Button, 50, 70, 20, 10, 247, 248, 0, 3},
      // Capitals and spaces inside the braces change nothing.
      {"{   GumpPic   10   20 300   }", ElementType::GumpPic, 10, 20, 20, 10, 300, 0, 0, 0},
      {"{TEXT 30 40 33 0}", ElementType::Text, 30, 40, 32, 14, 33, 0, 0, 0},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.layout);
    const GumpLayout layout = Parse(c.layout);
    ASSERT_EQ(layout.elements.size(), 1u);
    const GumpElement& e = layout.elements[0];
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.width, c.width);
    EXPECT_EQ(e.height, c.height);
    EXPECT_EQ(e.art1, c.art1);
    EXPECT_EQ(e.art2, c.art2);
    EXPECT_EQ(e.id, c.id);
    EXPECT_EQ(e.value, c.value);
    EXPECT_EQ(e.page, 0);
  }
  const GumpLayout text = Parse("{text 0 0 0 0}{textentry 0 0 10 10 0 1 1}");
  EXPECT_EQ(text.elements[0].text, u"Hello");
  EXPECT_EQ(text.elements[1].text, u"Name");
  const GumpLayout buttons = Parse("{button 0 0 1 2 1 0 5}{button 0 0 1 2 0 3 0}");
  EXPECT_TRUE(buttons.elements[0].replyButton);
  EXPECT_FALSE(buttons.elements[0].pageButton);
  EXPECT_FALSE(buttons.elements[1].replyButton);
  EXPECT_TRUE(buttons.elements[1].pageButton);
}

TEST(GumpLayout, FlagsPagesAndGroups) {
  const GumpLayout plain = Parse("{gumppic 0 0 1}");
  EXPECT_TRUE(plain.movable && plain.closable && plain.disposable);
  const GumpLayout fixed = Parse("{nomove}{NoClose}{nodispose}");
  EXPECT_FALSE(fixed.movable || fixed.closable || fixed.disposable);
  EXPECT_TRUE(fixed.elements.empty());

  const GumpLayout paged = Parse(
      "{gumppic 0 0 1}{page 1}{gumppic 0 0 2}{page 2}{group 4}{radio 0 0 1 2 0 1}"
      "{group 5}{radio 0 0 1 2 0 2}{group 0}{checkbox 0 0 1 2 0 3}");
  ASSERT_EQ(paged.elements.size(), 4u);
  EXPECT_EQ(paged.elements[0].page, 0);
  EXPECT_EQ(paged.elements[1].page, 1);
  const GumpElement& group4 = paged.elements[2];
  EXPECT_EQ(group4.type, ElementType::Group);
  EXPECT_EQ(group4.page, 2);
  // A group opened on page 2 shows its own page first.
  EXPECT_EQ(group4.groupPage, 2);
  ASSERT_EQ(group4.children.size(), 2u);
  EXPECT_EQ(group4.children[0].type, ElementType::Radio);
  EXPECT_EQ(group4.children[1].type, ElementType::Group);  // group 5 opened inside group 4
  // "group 0" leaves an empty node inside group 5 and goes back to the top level.
  ASSERT_EQ(group4.children[1].children.size(), 2u);
  EXPECT_EQ(group4.children[1].children[0].id, 2u);
  EXPECT_TRUE(group4.children[1].children[1].children.empty());
  EXPECT_EQ(paged.elements[3].type, ElementType::Checkbox);
}

TEST(GumpLayout, HostileLayoutsAreReadSafely) {
  // A text index outside the list gives an empty text.
  EXPECT_EQ(Parse("{text 0 0 0 3}").elements.at(0).text, u"");
  EXPECT_EQ(Parse("{text 0 0 0 -1}").elements.at(0).text, u"");
  // Commands with missing or non-numeric arguments are dropped; unknown ones ignored.
  EXPECT_TRUE(
      Parse("{gumppic 1 2}{button 1 2 3}{text a b c d}{page}{frobnicate 1}").elements.empty());
  // Unbalanced braces: an unclosed command runs to the end; a stray "}" is skipped.
  EXPECT_EQ(Parse("}}{gumppic 1 2 3").elements.size(), 1u);
  EXPECT_EQ(Parse("{gumppic 1 2 3 {gumppic 4 5 6}").elements.size(), 1u);
  // Positions and sizes are kept within the largest picture.
  const GumpElement huge = Parse("{resizepic -99999999999 5 2600 2000000000 -7}").elements.at(0);
  EXPECT_EQ(huge.x, -kMaxGumpSide);
  EXPECT_EQ(huge.width, kMaxGumpSide);
  EXPECT_EQ(huge.height, 0);
  // Elements of a group that does not exist are dropped.
  EXPECT_TRUE(Parse("{group 0}{group 3}{group 9}").elements.size() == 2);
  // A command longer than the limit is cut, not overrun.
  const std::string longCommand = "{gumppic 1 2 3" + std::string(5000, ' ') + "9}";
  EXPECT_EQ(Parse(longCommand).elements.size(), 1u);
  // Groups nested without end stop at the depth limit.
  std::string deep;
  for (int i = 1; i < 200; ++i) deep += "{group " + std::to_string(i) + "}";
  deep += "{gumppic 0 0 1}";
  EXPECT_TRUE(Parse(deep).elements.size() == 1);
}

TEST(GumpLayout, ReplyTakesChildrenBeforeTheirGroupAndCutsLongTexts) {
  GumpLayout layout = Parse(
      "{checkbox 0 0 1 2 1 100}{group 1}{radio 0 0 1 2 1 11}{radio 0 0 1 2 0 12}"
      "{textentry 0 0 9 9 0 7 0}{group 0}{checkbox 0 0 1 2 1 101}{textentry 0 0 9 9 0 8 2}");
  layout.elements[1].children[2].text = std::u16string(300, u'a');
  const GumpReplyContent reply = CollectReply(layout.elements);
  EXPECT_EQ(reply.switches, (std::vector<uint32_t>{100, 11, 101}));
  ASSERT_EQ(reply.entries.size(), 2u);
  EXPECT_EQ(reply.entries[0].id, 7);
  EXPECT_EQ(reply.entries[0].text.size(), kMaxEntryLength);
  EXPECT_EQ(reply.entries[1].id, 8);
  EXPECT_EQ(reply.entries[1].text, u"x");
}

// --- The gump itself, over 20 x 20 arts.

struct GenericFixture : GumpFixture {
  GenericFixture() {
    for (int id : {1, 2, 3, 4, 5}) art.Put(id, Solid(20, 20, uint16_t(0x1000 + id)));
    for (int id = 2600; id < 2609; ++id) art.Put(id, Solid(10, 10, 0x2222));
  }
  GenericGump* Open(std::string_view layout, int x = 100, int y = 100) {
    return manager->Add(std::make_unique<GenericGump>(
        context, x, y, layout, std::span<const std::u16string>(kTexts), 0x40001234, 77,
        [this](const GumpReply& r) { replies.push_back(r); }));
  }
  // A click at a point of the gump placed at (100, 100).
  void ClickAt(int x, int y) { Click(100 + x, 100 + y); }
  std::vector<GumpReply> replies;
};

TEST(GenericGump, RadiosAreExclusiveWithinTheirGroupOnly) {
  GenericFixture f;
  GenericGump* g = f.Open(
      "{resizepic 0 0 2600 300 100}{radio 0 0 1 2 1 1}{radio 30 0 1 2 0 2}"
      "{group 1}{radio 0 40 1 2 1 11}{radio 30 40 1 2 0 12}{checkbox 60 40 3 4 0 13}"
      "{button 200 60 5 5 1 0 9}");
  f.ClickAt(35, 5);    // top-level radio 2
  f.ClickAt(35, 45);   // radio 12 of group 1
  f.ClickAt(65, 45);   // the check box
  f.ClickAt(65, 45);   // and off again
  f.ClickAt(65, 45);   // and on
  f.ClickAt(205, 65);  // the reply button
  ASSERT_EQ(f.replies.size(), 1u);
  const GumpReply& r = f.replies[0];
  EXPECT_EQ(r.serial, 0x40001234u);
  EXPECT_EQ(r.gumpId, 77u);
  EXPECT_EQ(r.buttonId, 9u);
  // Group 1's children come before the group node's later siblings.
  EXPECT_EQ(r.content.switches, (std::vector<uint32_t>{2, 12, 13}));
  EXPECT_FALSE(f.Alive(g));

  // The reply's bytes.
  std::array<uint8_t, 64> out{};
  const std::array<net::GumpTextEntry, 1> entries = {{{3, u"Hi"}}};
  const Bytes bytes =
      net::BuildGumpReply(out, r.serial, r.gumpId, r.buttonId, r.content.switches, entries);
  const std::vector<uint8_t> expected = {
      0xB1, 0x00, 0x2B, 0x40, 0x00, 0x12, 0x34, 0x00, 0x00, 0x00, 0x4D, 0x00, 0x00, 0x00, 0x09,
      0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00,
      0x0D, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x02, 0x00, 'H',  0x00, 'i'};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST(GenericGump, PagesButtonsAndReleasesOutside) {
  GenericFixture f;
  // Two page buttons on top of each other in two top-level nodes: one release turns
  // one page only.
  GenericGump* g = f.Open(
      "{resizepic 0 0 2600 200 100}{page 1}{button 0 0 1 2 0 2 0}{button 0 0 1 2 0 3 0}"
      "{button 50 0 1 2 1 0 4}{page 2}{gumppic 0 50 3}{page 3}{gumppic 0 50 4}");
  EXPECT_EQ(g->shownPage(), 1);
  // Pressing the reply button and letting go outside it sends nothing.
  f.manager->LeftDown(155, 105);
  f.manager->LeftUp(185, 150);
  EXPECT_TRUE(f.replies.empty());
  EXPECT_TRUE(f.Alive(g));
  f.ClickAt(5, 5);
  EXPECT_EQ(g->shownPage(), 2);
  // A button of type 0 and page 0 only shows its pressed picture while held.
  GenericGump* still = f.Open("{button 0 0 1 2 0 0 0}", 400, 300);
  f.manager->LeftDown(405, 305);
  EXPECT_EQ(f.Drawn().At(405, 305), 0x1002);
  f.manager->LeftUp(405, 305);
  EXPECT_EQ(f.Drawn().At(405, 305), 0x1001);
  EXPECT_TRUE(f.replies.empty());
  EXPECT_TRUE(f.Alive(still));
}

TEST(GenericGump, PageButtonInAGroupTurnsTheGroupsPage) {
  GenericFixture f;
  GenericGump* g = f.Open(
      "{resizepic 0 0 2600 200 100}{group 1}{button 0 0 1 2 0 2 0}{page 1}{gumppic 0 50 3}"
      "{page 2}{gumppic 0 50 4}");
  EXPECT_EQ(f.Drawn().At(105, 155), 0x1003);
  f.ClickAt(5, 5);
  EXPECT_EQ(g->shownPage(), 1);
  EXPECT_EQ(g->layout().elements[1].groupPage, 2);
  EXPECT_EQ(f.Drawn().At(105, 155), 0x1004);
}

TEST(GenericGump, TextEntriesTakeTypingUpTo239Characters) {
  GenericFixture f;
  GenericGump* g = f.Open("{resizepic 0 0 2600 200 100}{textentry 10 10 150 20 0 5 2}");
  f.ClickAt(20, 15);
  ASSERT_NE(g->activeEntry(), nullptr);
  EXPECT_EQ(f.manager->focus(), g);
  for (int i = 0; i < 300; ++i) f.manager->Char('b');
  EXPECT_EQ(g->activeEntry()->text.size(), kMaxEntryLength);
  f.manager->Char(kKeyBackspace);
  f.manager->KeyDown(0x25);  // Left is ignored
  EXPECT_EQ(g->activeEntry()->text.size(), kMaxEntryLength - 1);
  f.manager->Char(kKeyEnter);
  EXPECT_EQ(g->activeEntry(), nullptr);
  EXPECT_EQ(f.manager->focus(), nullptr);
  g->OnRightUp(0, 0);
  ASSERT_EQ(f.replies.size(), 1u);
  EXPECT_EQ(f.replies[0].buttonId, 0u);
  ASSERT_EQ(f.replies[0].content.entries.size(), 1u);
  EXPECT_EQ(f.replies[0].content.entries[0].text, u"x" + std::u16string(237, u'b'));
}

TEST(GenericGump, NoCloseGumpIgnoresTheRightClick) {
  GenericFixture f;
  GenericGump* g = f.Open("{noclose}{nomove}{nodispose}{resizepic 0 0 2600 200 100}");
  f.manager->RightDown(110, 110);
  f.manager->RightUp(110, 110);
  EXPECT_TRUE(f.replies.empty());
  EXPECT_TRUE(f.Alive(g));
  EXPECT_FALSE(g->ClosesWithAll());
  // Not movable: a drag leaves it in place.
  f.manager->LeftDown(110, 110);
  f.manager->MouseTick(150, 150);
  f.manager->LeftUp(150, 150);
  EXPECT_EQ(g->x, 100);
}

TEST(GenericGump, HostilePicturesStayInsideTheBitmap) {
  GenericFixture f;
  GenericGump* g = f.Open(
      "{resizepic -4000 -4000 2600 99999 99999}{gumppic -10 -10 1}{text -50 5 0 0}"
      "{textentry 4090 4090 300 300 0 1 0}{tilepic 5 5 99}",
      0, 0);
  EXPECT_EQ(g->width, kMaxGumpSide);
  EXPECT_EQ(g->height, kMaxGumpSide);
  EXPECT_EQ(g->frames[0].pixels.size(), size_t(kMaxGumpSide) * kMaxGumpSide);
  // Position from the server is kept on screen as a move is.
  GenericGump* far = f.Open("{gumppic 0 0 1}", -5000, 100000);
  far->Move(0, 0, true, nullptr, true);
  EXPECT_EQ(far->x, 0);
  EXPECT_EQ(far->y, f.manager->screenHeight() - 20);
}

}  // namespace
}  // namespace kv::gumps::test
