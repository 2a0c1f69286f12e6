#include "data/disk_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kv::data {
namespace {

using List = DiskCache::List;
constexpr uint32_t kNone = DiskCache::kNone;

// Eight descriptors and a data area of 1000 bytes starting at (8 + 1) * 24 = 216.
constexpr uint32_t kDescriptors = 8;
constexpr uint32_t kStart = 216;
constexpr uint32_t kEnd = kStart + 1000;

class DiskCacheTest : public ::testing::Test {
 protected:
  DiskCacheTest() : area_(kEnd, 0xEE), cache_(area_, kDescriptors) {}

  uint32_t Header(int slot) const { return LoadLE32(area_.data() + 4 * slot); }

  bool Insert(uint32_t key, uint32_t size) { return cache_.Insert(4, key, size).has_value(); }
  bool Has(uint32_t key) { return cache_.Find(4, key).has_value(); }
  uint32_t OffsetOf(uint32_t key) {
    auto chunk = cache_.Find(4, key);
    return chunk ? uint32_t(chunk->data() - area_.data()) : kNone;
  }
  std::vector<std::pair<uint32_t, uint32_t>> FreeExtents() const {
    std::vector<std::pair<uint32_t, uint32_t>> extents;
    for (uint32_t d : cache_.Walk(List::Free)) {
      extents.emplace_back(cache_.descriptor(d).offset, cache_.descriptor(d).size);
    }
    return extents;
  }
  std::vector<uint32_t> UsedKeys() const {
    std::vector<uint32_t> keys;
    for (uint32_t d : cache_.Walk(List::Used)) keys.push_back(cache_.descriptor(d).key);
    return keys;
  }

  std::vector<uint8_t> area_;
  DiskCache cache_;
};

TEST_F(DiskCacheTest, FreshCacheIsOneFreeExtentAndSpareDescriptorsInTheFile) {
  EXPECT_EQ(Header(0), kNone);  // used head
  EXPECT_EQ(Header(1), kNone);  // used tail
  EXPECT_EQ(Header(2), 0u);     // free head
  EXPECT_EQ(Header(3), 0u);     // free tail
  EXPECT_EQ(Header(4), 1u);     // spare head
  EXPECT_EQ(Header(5), kDescriptors - 1);
  EXPECT_EQ(LoadLE32(area_.data() + 24), 1000u);       // descriptor 0 size
  EXPECT_EQ(LoadLE32(area_.data() + 24 + 8), kStart);  // descriptor 0 offset
  EXPECT_EQ(cache_.Walk(List::Spare), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(cache_.Consistent());
}

TEST_F(DiskCacheTest, AllocatesFirstFitFromTheUpperEndAndTakesAnExactFitWhole) {
  ASSERT_TRUE(Insert(1, 100));
  EXPECT_EQ(OffsetOf(1), kEnd - 100);
  EXPECT_EQ(FreeExtents(), (std::vector<std::pair<uint32_t, uint32_t>>{{kStart, 900}}));
  ASSERT_TRUE(Insert(2, 900));
  EXPECT_EQ(OffsetOf(2), kStart);
  EXPECT_TRUE(FreeExtents().empty());
  // The exact fit used the free extent's own descriptor: one spare was taken in all.
  EXPECT_EQ(cache_.Walk(List::Spare).size(), kDescriptors - 2);
  EXPECT_TRUE(cache_.Consistent());
}

TEST_F(DiskCacheTest, EvictsTheLeastRecentlyUsedChunkAndHitsRefreshAge) {
  ASSERT_TRUE(Insert(1, 300));
  ASSERT_TRUE(Insert(2, 300));
  ASSERT_TRUE(Insert(3, 300));
  EXPECT_EQ(UsedKeys(), (std::vector<uint32_t>{3, 2, 1}));
  ASSERT_TRUE(Has(1));  // 1 is now the most recently used, 2 the least
  EXPECT_EQ(UsedKeys(), (std::vector<uint32_t>{1, 3, 2}));
  ASSERT_TRUE(Insert(4, 300));
  EXPECT_FALSE(Has(2));
  EXPECT_EQ(UsedKeys(), (std::vector<uint32_t>{4, 1, 3}));
  // Making room takes the least recently used chunk first: 3, not 1.
  ASSERT_TRUE(Insert(5, 400));
  EXPECT_EQ(UsedKeys(), (std::vector<uint32_t>{5, 4, 1}));
  EXPECT_TRUE(cache_.Consistent());
}

TEST_F(DiskCacheTest, EvictsUntilASpareDescriptorExists) {
  std::vector<uint8_t> area((3 + 1) * 24 + 1000, 0);
  DiskCache cache(area, 3);  // descriptor 0 free, 1 and 2 spare
  ASSERT_TRUE(cache.Insert(0, 1, 100));
  ASSERT_TRUE(cache.Insert(0, 2, 100));
  // Room enough, but no descriptor to describe a split: chunks go until one is freed.
  ASSERT_TRUE(cache.Insert(0, 3, 100));
  EXPECT_FALSE(cache.Find(0, 1));
  EXPECT_TRUE(cache.Find(0, 3));
  EXPECT_TRUE(cache.Consistent());
}

TEST_F(DiskCacheTest, ARequestLargerThanTheDataAreaEmptiesTheCacheAndFails) {
  ASSERT_TRUE(Insert(1, 200));
  ASSERT_TRUE(Insert(2, 200));
  EXPECT_FALSE(Insert(3, 1001));
  EXPECT_TRUE(UsedKeys().empty());
  EXPECT_EQ(FreeExtents(), (std::vector<std::pair<uint32_t, uint32_t>>{{kStart, 1000}}));
  EXPECT_TRUE(cache_.Consistent());
  // The whole data area in one chunk still fits.
  EXPECT_TRUE(Insert(3, 1000));
}

TEST_F(DiskCacheTest, InvalidateForgetsTheChunkAndLeavesOthers) {
  ASSERT_TRUE(Insert(1, 100));
  ASSERT_TRUE(Insert(2, 100));
  cache_.Invalidate(4, 1);
  cache_.Invalidate(4, 77);  // not cached: nothing happens
  EXPECT_FALSE(Has(1));
  EXPECT_TRUE(Has(2));
  EXPECT_TRUE(cache_.Consistent());
}

// Cleared, a used cache is the freshly laid out one: the same header and descriptors
// as a new cache over a fresh area, no chunk found, and the whole data area free again.
TEST_F(DiskCacheTest, ClearLaysTheEmptyCacheOutAgain) {
  for (uint32_t key = 0; key < 12; ++key) ASSERT_TRUE(Insert(key, 90 + key));
  cache_.Invalidate(4, 11);
  cache_.Clear();
  std::vector<uint8_t> fresh(kEnd, 0xEE);
  DiskCache expected(fresh, kDescriptors);
  EXPECT_TRUE(std::equal(area_.begin(), area_.begin() + kStart, fresh.begin()));
  EXPECT_TRUE(cache_.Consistent());
  for (uint32_t key = 0; key < 12; ++key) EXPECT_FALSE(Has(key)) << key;
  EXPECT_TRUE(UsedKeys().empty());
  EXPECT_EQ(FreeExtents(), (std::vector<std::pair<uint32_t, uint32_t>>{{kStart, 1000}}));
  ASSERT_TRUE(Insert(3, 1000));  // the whole data area in one chunk
  EXPECT_EQ(OffsetOf(3), kStart);
}

// Chunks of several files, in chains far apart, are all forgotten, and a second round
// of the same chunks is found again after its own Clear.
TEST_F(DiskCacheTest, ClearForgetsChunksOfEveryFileAndChain) {
  const std::pair<uint32_t, uint32_t> chunks[] = {{0, 0}, {9, 4095}, {16, 1000}, {4, 70}};
  for (int round = 0; round < 2; ++round) {
    for (auto [file, key] : chunks) ASSERT_TRUE(cache_.Insert(file, key, 50).has_value());
    for (auto [file, key] : chunks) EXPECT_TRUE(cache_.Find(file, key).has_value());
    EXPECT_TRUE(cache_.Consistent());
    cache_.Clear();
    for (auto [file, key] : chunks) EXPECT_FALSE(cache_.Find(file, key).has_value()) << key;
    EXPECT_TRUE(cache_.Consistent());
  }
}

// Release: four chunks of 100 bytes sit at the top, A highest, D lowest, above the
// free extent [216, 816). Each case frees some of them and names the free list.
struct ReleaseCase {
  const char* name;
  std::vector<uint32_t> released;  // keys: 1 = A [1116,1216), 2 = B, 3 = C, 4 = D [816,916)
  std::vector<std::pair<uint32_t, uint32_t>> freeExtents;
};

// Test names stay readable and stable (no bytes of pointers in them).
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseTest : public DiskCacheTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, MergesWithTheFreeExtentsItTouches) {
  for (uint32_t key = 1; key <= 4; ++key) ASSERT_TRUE(Insert(key, 100));
  for (uint32_t key : GetParam().released) cache_.Invalidate(4, key);
  EXPECT_EQ(FreeExtents(), GetParam().freeExtents);
  EXPECT_TRUE(cache_.Consistent());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseTest,
    ::testing::Values(ReleaseCase{"GrowsThePrecedingExtent", {4}, {{216, 700}}},
                      ReleaseCase{"LinksBetweenWithoutTouching", {2}, {{216, 600}, {1016, 100}}},
                      ReleaseCase{"LinksAtTheTail", {1}, {{216, 600}, {1116, 100}}},
                      ReleaseCase{"JoinsPrecedingAndFollowing", {4, 2, 3}, {{216, 900}}},
                      // A preceding extent that does not touch must not keep the released chunk
                      // from joining the one that follows it.
                      ReleaseCase{
                          "JoinsTheFollowingExtentPastAGap", {2, 3}, {{216, 600}, {916, 200}}},
                      ReleaseCase{"EverythingBecomesOneExtent", {1, 3, 2, 4}, {{216, 1000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskCacheTest, ReleaseWithNoPrecedingExtentMovesTheFollowingOneDown) {
  ASSERT_TRUE(Insert(1, 600));  // [616, 1216)
  ASSERT_TRUE(Insert(2, 400));  // the exact fit [216, 616): nothing is free now
  ASSERT_TRUE(FreeExtents().empty());
  cache_.Invalidate(4, 1);
  cache_.Invalidate(4, 2);
  EXPECT_EQ(FreeExtents(), (std::vector<std::pair<uint32_t, uint32_t>>{{kStart, 1000}}));
  EXPECT_TRUE(cache_.Consistent());
}

TEST(DiskCacheLayout, RefusesAnAreaThatCannotHoldItsDescriptors) {
  EXPECT_FALSE(DiskCache::CanHold(24 * 9, 8));  // no data byte left
  EXPECT_TRUE(DiskCache::CanHold(24 * 9 + 1, 8));
  EXPECT_FALSE(DiskCache::CanHold(1ull << 33, 8));  // offsets are u32
  EXPECT_FALSE(DiskCache::CanHold(1000, 1));        // no descriptor to split with
}

}  // namespace
}  // namespace kv::data
