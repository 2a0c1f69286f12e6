// The store that windows leave their pictures in for the next window to take over.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "gump_fixture.h"
#include "gumps/picture_store.h"

namespace kv::gumps::test {
namespace {

TEST(PictureStore, GivesBackTheKeptMemoryClearedWhenItIsLargeEnough) {
  struct Case {
    const char* what;
    int keptWidth, keptHeight;
    int width, height;
    bool reused;
  };
  const Case cases[] = {
      {"the same size", 64, 48, 64, 48, true},
      {"smaller", 64, 48, 30, 20, true},
      {"larger", 64, 48, 65, 48, false},
      {"nothing kept", 0, 0, 10, 10, false},
  };
  for (const Case& c : cases) {
    PictureStore store;
    Bitmap given = Solid(c.keptWidth, c.keptHeight, 0x7FFF);
    const uint16_t* memory = given.pixels.data();
    store.Give(std::move(given));
    const Bitmap taken = store.Take(c.width, c.height);
    EXPECT_EQ(taken.width, c.width) << c.what;
    EXPECT_EQ(taken.height, c.height) << c.what;
    ASSERT_EQ(taken.pixels.size(), size_t(c.width) * size_t(c.height)) << c.what;
    EXPECT_EQ(taken.pixels.data() == memory, c.reused) << c.what;
    EXPECT_TRUE(std::ranges::all_of(taken.pixels, [](uint16_t p) { return p == 0; })) << c.what;
  }
  // Four are kept, the smallest going first; a picture comes from the smallest that fits.
  PictureStore store;
  std::map<int, const uint16_t*> memoryOf;
  for (int side : {10, 50, 20, 40, 30}) {
    Bitmap given = Solid(side, side, 1);
    memoryOf[side] = given.pixels.data();
    store.Give(std::move(given));
  }
  EXPECT_EQ(store.Take(5, 5).pixels.data(), memoryOf[20]);
  EXPECT_EQ(store.Take(25, 25).pixels.data(), memoryOf[30]);
  EXPECT_EQ(store.Take(50, 50).pixels.data(), memoryOf[50]);
  // The smallest (10 by 10) went when the fifth came.
  EXPECT_EQ(store.Take(10, 10).pixels.data(), memoryOf[40]);
}

}  // namespace
}  // namespace kv::gumps::test
