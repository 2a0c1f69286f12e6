// Opening windows by kind: an object's open window is raised and restored instead of a
// second one, and a bark over a mobile is none of its windows; a plain art window sits at
// the screen's right edge; the options window needs its art.
#include <gtest/gtest.h>

#include "gumps/gump_opener.h"
#include "gumps/gump_test_support.h"

namespace kv::gumps {
namespace {

class RecordingBoxes : public platform::MessageBoxes {
 public:
  void Show(std::string_view text, std::string_view title, platform::MessageIcon) override {
    shown.push_back(std::string(text) + "|" + std::string(title));
  }
  std::vector<std::string> shown;
};

class GumpOpenerTest : public ::testing::Test, protected testing::ManagerFixture {
 protected:
  GumpOpenerTest() { art.Put(0x50, testing::Solid(120, 80)); }
};

TEST_F(GumpOpenerTest, AnObjectsOpenWindowIsRaisedAndRestoredNotOpenedTwice) {
  const GumpObject chest{0x40000010, true, false};
  CGump* first = OpenGump(manager, chest, 0x50, nullptr, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::pair(first->x, first->y), std::pair(640 - 120, 0));
  Open(0, 0, 10, 10);  // something else on top
  first->minimizedWidth = 40;
  first->minimizedHeight = 10;
  first->Minimize();
  // A plain art window is no container window: it is not the chest's container gump.
  EXPECT_EQ(FindExistingGump(manager, chest, false, false), nullptr);
  const GumpObject mobile{0x00000021, false, true};
  CGump* status = OpenGump(manager, mobile, 0x50, nullptr, false);
  EXPECT_EQ(OpenGump(manager, mobile, 0x50, nullptr, false), status);
  EXPECT_EQ(manager.head(), status);
  status->minimizedWidth = 40;
  status->minimizedHeight = 10;
  status->Minimize();
  EXPECT_EQ(OpenGump(manager, mobile, 0x50, nullptr, false), status);
  EXPECT_FALSE(status->minimized);
  EXPECT_EQ(FindExistingGump(manager, mobile, true, false), nullptr) << "not a paperdoll";
}

// Words over the player's head are owned by the player; they are none of the player's
// windows, so a window opened for the player while they show opens anew.
TEST_F(GumpOpenerTest, ABarkOverTheMobileIsNotItsOpenWindow) {
  struct Bark : testing::Window {
    using Window::Window;
    bool IsBark() const override { return true; }
  };
  const GumpObject player{0x00000021, false, true};
  CGump* bark = manager.Add(std::make_unique<Bark>(300, 200, 40, 12));
  bark->owner = player.serial;
  EXPECT_EQ(FindExistingGump(manager, player, false, false), nullptr);
  CGump* opened = OpenGump(manager, player, 0x50, nullptr, false);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, bark);
  EXPECT_EQ(std::pair(opened->x, opened->y), std::pair(640 - 120, 0));
  EXPECT_EQ(OpenGump(manager, player, 0x50, nullptr, false), opened) << "raised, not twice";
}

TEST_F(GumpOpenerTest, KindsWithoutTheirWindowOrArtOpenNothing) {
  const GumpObject none;
  EXPECT_EQ(OpenGump(manager, none, 0x51, nullptr, false), nullptr);  // no such art
  EXPECT_EQ(OpenGump(manager, none, kKindPaperdoll, nullptr, false), nullptr);
  EXPECT_TRUE(manager.gumps().empty());
}

TEST_F(GumpOpenerTest, OptionsWithoutTheirArtSaySo) {
  RecordingBoxes boxes;
  GumpManager withBoxes{GumpContext{&art, nullptr, nullptr, &boxes, &clock, &settings, nullptr}};
  EXPECT_EQ(OpenGump(withBoxes, {}, kKindOptions, nullptr, false), nullptr);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Missing ClientCfg GUMP art!|Error"});
}

}  // namespace
}  // namespace kv::gumps
