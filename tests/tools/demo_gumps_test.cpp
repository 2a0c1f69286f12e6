// The window art of the demo install, read back through the client's data-file
// manager and gump art reader: every picture the windows name is there, decodes, has
// its size, and fits the places where the windows put their buttons and text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "data/file_manager.h"
#include "data/gump_art.h"
#include "demo_install.h"

namespace kv::tools_test {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
  uint16_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool Inside(int x, int y, int w, int h) const {
    return x >= 0 && y >= 0 && x + w <= width && y + h <= height;
  }
};

class DemoGumps : public ::testing::Test {
 protected:
  void SetUp() override {
    data::DataOptions options;
    options.installDir = SharedDemoInstall();
    files_ = std::make_unique<data::FileManager>(options);
    std::optional<data::DataError> failed = files_->OpenAll();
    ASSERT_FALSE(failed) << failed->text;
  }

  std::optional<Picture> Gump(int id) {
    data::Entry entry =
        files_->GetEntry(data::FileId::GumpIdx, data::FileId::GumpArt, uint32_t(id));
    std::optional<data::GumpArt> art = data::GumpArt::Parse(entry.bytes, entry.extra);
    if (!art) return std::nullopt;
    Picture p{art->width(), art->height(), {}};
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y) art->ExpandRow(y, p.pixels.data() + size_t(y) * p.width);
    return p;
  }

  std::unique_ptr<data::FileManager> files_;
};

struct Expected {
  int id, width, height;
};

TEST_F(DemoGumps, EveryWindowPictureIsThereWithItsSize) {
  const Expected table[] = {
      {0x1388, 460, 380}, {0x1389, 460, 40},  // options screen
      {0x816, 170, 110},  {0x817, 56, 22},   {0x818, 56, 22}, {0x819, 56, 22},
      {0x81A, 44, 22},    {0x81B, 44, 22},   {0x81C, 44, 22},  // message box
      {0x474, 398, 276},  {0x478, 76, 26},   {0x47D, 76, 26},  // tall message box
      {0x13BA, 20, 20},   {0x13BB, 20, 20},                    // death menu button
      {0x98B, 210, 24},   {0x98C, 210, 24},                    // text field
      {0x983, 14, 14},    {0x984, 14, 14},   {0x985, 14, 14}, {0x986, 14, 14},
      {0x0007, 300, 200},                   // sign board
      {0x8AC, 384, 228},  {0x8BA, 44, 38},  // spellbook open and small
      {0x8BB, 24, 24},    {0x8BC, 24, 24},  // its page corners
      {0x900, 40, 40},    {0x93F, 40, 40},  // first and last spell icon
  };
  for (const Expected& e : table) {
    std::optional<Picture> p = Gump(e.id);
    ASSERT_TRUE(p) << std::hex << e.id;
    EXPECT_EQ(p->width, e.width) << std::hex << e.id;
    EXPECT_EQ(p->height, e.height) << std::hex << e.id;
  }
}

// Corners 10 x 10, edges 32 long, the centre 32 x 32; neighbours line up.
TEST_F(DemoGumps, NinePartSetsOfTheDeathMenuAndGenericDialogsJoin) {
  for (int base : {0x13EC, 0x0BB8}) {
    std::vector<Picture> parts;
    for (int i = 0; i < 9; ++i) {
      std::optional<Picture> p = Gump(base + i);
      ASSERT_TRUE(p) << std::hex << base + i;
      parts.push_back(*p);
    }
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const Picture& p = parts[size_t(row * 3 + col)];
        EXPECT_EQ(p.width, col == 1 ? 32 : 10) << std::hex << base << " part " << row * 3 + col;
        EXPECT_EQ(p.height, row == 1 ? 32 : 10) << std::hex << base << " part " << row * 3 + col;
        for (uint16_t pixel : p.pixels) ASSERT_NE(pixel, 0) << "a hole in a background part";
      }
    }
  }
}

TEST_F(DemoGumps, ButtonsFitWhereTheMessageBoxesPutThem) {
  std::optional<Picture> box = Gump(0x816), okay = Gump(0x81A), cancel = Gump(0x817);
  ASSERT_TRUE(box && okay && cancel);
  EXPECT_TRUE(box->Inside(65, 75, okay->width, okay->height));
  EXPECT_TRUE(box->Inside(65, 75, cancel->width, cancel->height));
  // The tall box sits at (121, 102) and its button at (282, 292) on the screen.
  std::optional<Picture> tall = Gump(0x474), tallButton = Gump(0x47B);
  ASSERT_TRUE(tall && tallButton);
  EXPECT_TRUE(tall->Inside(282 - 121, 292 - 102, tallButton->width, tallButton->height));
  // The death menu's button at (20, 20) and its two lines of text fit its 280 x 100.
  std::optional<Picture> dead = Gump(0x13BA);
  ASSERT_TRUE(dead);
  EXPECT_LE(20 + dead->width, 60);
}

TEST_F(DemoGumps, StatesOfAButtonDifferAndRoundButtonsHaveTransparentCorners) {
  for (int first : {0x817, 0x81A, 0x478, 0x47B}) {
    std::optional<Picture> up = Gump(first), down = Gump(first + 1), hover = Gump(first + 2);
    ASSERT_TRUE(up && down && hover) << std::hex << first;
    EXPECT_NE(up->pixels, down->pixels) << std::hex << first;
    EXPECT_NE(up->pixels, hover->pixels) << std::hex << first;
  }
  for (std::pair<int, int> pair :
       {std::pair{0x983, 0x984}, {0x985, 0x986}, {0x98B, 0x98C}, {0x13BA, 0x13BB}}) {
    std::optional<Picture> a = Gump(pair.first), b = Gump(pair.second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->pixels, b->pixels) << std::hex << pair.first;
  }
  std::optional<Picture> round = Gump(0x13BA);
  ASSERT_TRUE(round);
  EXPECT_EQ(round->At(0, 0), 0);
  EXPECT_EQ(round->At(19, 19), 0);
  EXPECT_NE(round->At(10, 10), 0);
}

// A sign's text goes into the item area (30, 30)..(270, 170) that the container table
// gives gump 7, or 20 pixels in from the picture's edges: both lie on one pale panel
// that dark ink reads on, framed by darker wood.
TEST_F(DemoGumps, SignBoardHasAPaleWritingPanelWhereTheTextGoes) {
  std::optional<Picture> sign = Gump(0x0007);
  ASSERT_TRUE(sign);
  ASSERT_TRUE(sign->Inside(30, 30, 241, 141));
  auto brightness = [](uint16_t p) { return ((p >> 10) & 31) + ((p >> 5) & 31) + (p & 31); };
  for (int y = 20; y < sign->height - 20; y += 4) {
    for (int x = 20; x < sign->width - 20; x += 4) {
      ASSERT_GE(brightness(sign->At(x, y)), 48) << x << "," << y;
    }
  }
  EXPECT_LT(brightness(sign->At(12, 100)), 40);  // the frame
  EXPECT_EQ(sign->At(0, 0), 0);                  // a rounded corner
  EXPECT_NE(sign->At(150, 0), 0);
}

}  // namespace
}  // namespace kv::tools_test
