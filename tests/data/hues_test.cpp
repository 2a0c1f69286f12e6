#include <gtest/gtest.h>

#include "data/hues.h"
#include "data/palette.h"
#include "data/pictures/picture_builders.h"

namespace kv::data {
namespace {

using test::ByteVector;

struct HueSpec {
  uint16_t firstColour;  // ramp colour i is firstColour + i
  uint16_t tableStart, tableEnd;
};

// A "hues.mul" image where hue number n (1-based) follows specs[n - 1] and the rest are zero.
ByteVector HuesFile(const std::vector<HueSpec>& specs) {
  ByteVector b;
  for (int i = 0; i < kHueCount; ++i) {
    if (i % kHuesPerGroup == 0) test::Put32(b, 0xABCD);
    HueSpec s = size_t(i) < specs.size() ? specs[size_t(i)] : HueSpec{0, 0, 0};
    for (int c = 0; c < 32; ++c) test::Put16(b, s.firstColour ? uint16_t(s.firstColour + c) : 0);
    test::Put16(b, s.tableStart);
    test::Put16(b, s.tableEnd);
    b.insert(b.end(), 20, 'h');
  }
  return b;
}

HueTable Loaded(const std::vector<HueSpec>& specs) {
  HueTable t;
  t.Load(HuesFile(specs));
  return t;
}

TEST(Hues, FullAndPartialHueing) {
  const HueTable t = Loaded({{0x100, 1, 1}, {0x200, 1, 1}});
  const uint16_t grey = 0x4210, red = 0x7C00;
  EXPECT_EQ(t.Apply(2, grey), 0x200 + 16);
  EXPECT_EQ(t.Apply(2 | kPartialHueBit, grey), 0x200 + 16);
  EXPECT_EQ(t.Apply(2, red), 0x200 + 31);
  EXPECT_EQ(t.Apply(2 | kPartialHueBit, red), red);
  EXPECT_EQ(t.Apply(2, 0), 0);
  EXPECT_EQ(t.Apply(0, grey), grey);
  EXPECT_EQ(t.Apply(3001, grey), grey);
}

TEST(Hues, LoadingLeavesNoZeroOrHighBitRampColours) {
  ByteVector file = HuesFile({{0, 5, 5}, {0x7FF0, 0, 0}});
  HueTable t;
  t.Load(file);
  for (int h = 1; h <= kHueCount; ++h)
    for (uint16_t c : t.Entry(uint16_t(h))->colors) ASSERT_TRUE(c != 0 && !(c & 0x8000)) << h;
  EXPECT_EQ(t.Entry(2)->colors[0], 0x7FF0);
  EXPECT_EQ(t.Entry(2)->colors[16], 1);  // 0x8000 had bit 15

  HueTable missing;
  missing.LoadHues("/nonexistent/hues.mul");
  EXPECT_EQ(missing.Entry(1)->colors[0], 1);
}

TEST(Hues, NearestHueTakesDarkestLowestAmongTheFirstThousand) {
  std::vector<HueSpec> specs(1200, HueSpec{0x100, 0, 0});
  specs[4] = {0x100, 1, 0x0421};  // hue 5: (1, 1, 1)
  specs[6] = {0x100, 0, 0x0001};  // hue 7: (0, 0, 1), nearest to black
  specs[8] = {0x100, 2, 0x0001};  // hue 9: equally near, higher number
  specs[1100] = {0x100, 1, 0};    // beyond hue 1000: ignored
  const HueTable t = Loaded(specs);
  EXPECT_EQ(t.NearestHue(0), 7);
  EXPECT_EQ(t.NearestHue(0x7FFF), 5);
  EXPECT_EQ(HueTable().NearestHue(0), 0);
  EXPECT_EQ(t.ResolveConfiguredColour(-33), 33);
  EXPECT_EQ(t.ResolveConfiguredColour(0), 0);
  EXPECT_EQ(t.ResolveConfiguredColour(0x0421), 5);
}

TEST(Hues, PatchGroupsAreCopiedAsStored) {
  HueTable t = Loaded({});
  ByteVector group;
  for (int i = 0; i < kHuesPerGroup; ++i) {
    for (int c = 0; c < 32; ++c) test::Put16(group, uint16_t(i * 100 + c));
    test::Put16(group, 0);
    test::Put16(group, 0);
    group.insert(group.end(), 20, 0);
  }
  t.ApplyPatchGroup(1, group);
  EXPECT_EQ(t.Entry(9)->colors[0], 0);      // hue 9 = entry 8, the group's first
  EXPECT_EQ(t.Entry(16)->colors[31], 731);  // the group's last
  t.ApplyPatchGroup(375, group);            // past the table: ignored
  t.ApplyPatchGroup(2, ByteVector(10));     // too short: ignored
  EXPECT_EQ(t.Entry(17)->colors[0], 1);

  // A later adjustment reaches the patched hues as it reaches every hue, even when the
  // file it follows covers only the first group.
  HueTable reloaded = t;
  reloaded.Load(Bytes(HuesFile({{0x300, 1, 1}})).first(4 + kHuesPerGroup * 88));
  EXPECT_EQ(reloaded.Entry(1)->colors[0], 0x300);
  EXPECT_EQ(reloaded.Entry(9)->colors[0], 1);  // 0 as patched
  EXPECT_EQ(reloaded.Entry(16)->colors[31], 731);
}

TEST(Palette, ReadsTriplesAndRefusesShortFiles) {
  ByteVector file(768);
  file[765] = 1, file[766] = 2, file[767] = 3;
  auto palette = ParsePalette(file);
  ASSERT_TRUE(palette);
  EXPECT_EQ((*palette)[255].blue, 3);
  file.pop_back();
  EXPECT_FALSE(ParsePalette(file));
}

}  // namespace
}  // namespace kv::data
