#include "data/light_shapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace kv::data {
namespace {

struct Pair {
  std::vector<uint8_t> index;
  std::vector<uint8_t> data;

  // An entry with the size in the extra as gump art keeps it: width high, height low.
  void Add(int width, int height, std::vector<uint8_t> levels) {
    Record(int32_t(data.size()), int32_t(levels.size()),
           int32_t((uint32_t(width) << 16) | uint32_t(height)));
    data.insert(data.end(), levels.begin(), levels.end());
  }
  void Record(int32_t offset, int32_t length, int32_t extra) {
    const size_t at = index.size();
    index.resize(at + 12);
    StoreLE32(&index[at], uint32_t(offset));
    StoreLE32(&index[at + 4], uint32_t(length));
    StoreLE32(&index[at + 8], uint32_t(extra));
  }
  LightShapes Parse() const { return LightShapes::Parse(index, data); }
};

TEST(LightShapes, EntriesAreLightNumbersReadRowByRow) {
  Pair files;
  files.Record(-1, 0, 0);  // light 0: none
  files.Add(3, 2, {0, 5, 0, 7, 31, 9});
  const LightShapes shapes = files.Parse();
  EXPECT_EQ(shapes.Find(0), nullptr);
  ASSERT_NE(shapes.Find(1), nullptr);
  const LightShape& shape = *shapes.Find(1);
  EXPECT_EQ(shape.width, 3);
  EXPECT_EQ(shape.height, 2);
  EXPECT_EQ(shape.At(1, 0), 5);
  EXPECT_EQ(shape.At(1, 1), 31);
  EXPECT_EQ(shape.At(2, 1), 9);
  EXPECT_EQ(shapes.Find(2), nullptr);
  EXPECT_EQ(shapes.Find(-1), nullptr);
}

// A damaged entry is left out alone; its neighbours still load.
TEST(LightShapes, BadEntriesAreSkippedOneByOne) {
  Pair files;
  files.Add(2, 2, {1, 2, 3, 4});
  files.Add(4, 4, {1, 2, 3});                // shorter than its size
  files.Record(0, 4, int32_t(0xFFFF0002u));  // negative width
  files.Record(2, 4000, (2 << 16) | 2);      // reaches past the data file
  files.Record(0, 4, 0);                     // no size
  files.Add(1, 1, {200});                    // a level past the darkest is the darkest
  const LightShapes shapes = files.Parse();
  EXPECT_NE(shapes.Find(0), nullptr);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(shapes.Find(n), nullptr) << n;
  ASSERT_NE(shapes.Find(5), nullptr);
  EXPECT_EQ(shapes.Find(5)->At(0, 0), LightShapes::kMaxLevel);
  EXPECT_EQ(shapes.count(), 2u);
}

TEST(LightShapes, MissingFilesGiveNoShapes) {
  EXPECT_EQ(LightShapes::Load("/nonexistent/install").count(), 0u);
  EXPECT_EQ(LightShapes::Parse({}, {}).count(), 0u);
}

}  // namespace
}  // namespace kv::data
