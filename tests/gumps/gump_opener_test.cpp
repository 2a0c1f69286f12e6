// Opening windows by kind: an object's open window is raised and restored instead of a
// second one; a plain art window sits at the screen's right edge; the options window
// needs its art.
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
