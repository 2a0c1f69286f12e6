/*
 * Tests the animation code. AnimEntryFor maps a body, action and direction to a stored entry and a
 * mirror flag. ChooseAction and AutomaticAction pick the action and frame for a subject. AnimEntry
 * parses a palette followed by frames of pixel runs, and FrameRect and FrameHit place a frame
 * around an anchor point. AnimDataTable and AnimInfoTable supply defaults until loaded data or
 * patches replace them. All frame bytes come from the test encoders.
 */
#include <gtest/gtest.h>

#include "data/anim_action.h"
#include "data/anim_data.h"
#include "data/animation.h"
#include "data/pictures/picture_builders.h"

namespace kv::data {
namespace {

using test::AnimFrameSpec;
using test::ByteVector;

TEST(AnimIndex, GroupsSlotsAndMirroring) {
  struct Case {
    int body, action, direction;
    uint32_t entry;
    bool mirrored;
  };
  // Each action takes five entries, one per stored direction. Body 1, action 21, direction 5 gives
  // 110 per body below 200 (22 actions × 5), plus 21 × 5 for the action, plus slot 2. Directions
  // 3, 4 and 7 are stored in slots 0, 1 and 4, while directions 2 and 0 are drawn mirrored from
  // slots 1 and 3.
  for (const Case& c : std::initializer_list<Case>{
           {400, 0, 3, 35000, false},
           {400, 0, 2, 35001, true},
           {400, 0, 7, 35004, false},
           {400, 0, 0, 35003, true},
           {400, 0, 4, 35001, false},
           {201, 2, 4, 22076, false},
           {1, 21, 5, 110 + 105 + 2, false},
       }) {
    auto ref = AnimEntryFor(c.body, c.action, c.direction);
    ASSERT_TRUE(ref) << c.body;
    EXPECT_EQ(*ref, (AnimEntryRef{c.entry, c.mirrored})) << c.body << "/" << c.direction;
  }
  // Body 1000 and direction 8 both give no entry.
  EXPECT_FALSE(AnimEntryFor(1000, 0, 0));
  EXPECT_FALSE(AnimEntryFor(10, 22, 0));  // bodies below 200 store 22 actions
  EXPECT_FALSE(AnimEntryFor(400, 0, 8));
}

TEST(ChooseAction, WalkCycleExplicitActionsAndAliasBodies) {
  AnimSubject walker{.body = 400, .direction = 3, .moving = true};
  std::vector<int> frames;
  // With no explicit action, each counter tick moves the frame on by one. Counter 9 is back at
  // frame 0.
  for (uint32_t counter = 0; counter < 10; ++counter)
    frames.push_back(ChooseAction(walker, counter, {}, 0).frame);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));

  // An explicit action of 40 without bit 0x80 leaves action 0 at frame 0. With 0x80 set, the low
  // bits, 12, become the action and the last argument, 3, becomes its frame.
  AnimChoice explicitFar = ChooseAction(walker, 5, 40, 3);
  EXPECT_EQ(explicitFar.action, 0);
  EXPECT_EQ(explicitFar.frame, 0);
  AnimChoice explicitNear = ChooseAction(walker, 5, 0x80 | 12, 3);
  EXPECT_EQ(explicitNear.action, 12);
  EXPECT_EQ(explicitNear.frame, 3);

  AnimSubject alias{.body = 0x193, .direction = 3};
  AnimChoice standing = ChooseAction(alias, 7, {}, 0);
  EXPECT_EQ(standing.action, 4);
  EXPECT_EQ(standing.entry->entry, 35000u + 175 + 4 * 5);
}

// AutomaticAction returns an action and its frame count, chosen from the body number, movement,
// mount, war stance and what layers 1 and 2 hold. Mounted with a light gives 28 rather than 25,
// and running while holding gives 3 rather than 2.
TEST(ChooseAction, ActionTable) {
  struct Case {
    const char* what;
    AnimSubject s;
    ActionChoice expected;
  };
  const uint16_t torch = 400;  // a light whose animId equals the body
  const std::vector<Case> cases = {
      {"animal runs", {.body = 5, .moving = true, .running = true}, {19, 10}},
      {"animal trots", {.body = 7, .moving = true, .running = true}, {0, 10}},
      {"animal idles", {.body = 15}, {8, 6}},
      {"animal stands", {.body = 20}, {1, 1}},
      {"monster runs", {.body = 160, .moving = true, .running = true}, {1, 10}},
      {"monster stands", {.body = 300}, {2, 1}},
      {"creature walks", {.body = 300, .moving = true}, {0, 5}},
      {"0x23E stands", {.body = 0x23E, .mounted = true}, {0, 10}},
      {"mounted with light",
       {.body = 400, .mounted = true, .layer2AnimId = torch, .layer2LightSource = true},
       {28, 7}},
      {"mounted", {.body = 400, .mounted = true}, {25, 1}},
      {"war with light",
       {.body = 400, .warStance = true, .layer2AnimId = torch, .layer2LightSource = true},
       {2, 10}},
      {"war two-handed", {.body = 400, .warStance = true, .layer1AnimId = 0x274}, {8, 1}},
      {"war", {.body = 400, .warStance = true, .layer2AnimId = 0x250}, {7, 1}},
      {"light", {.body = 400, .layer2AnimId = torch, .layer2LightSource = true}, {0, 10}},
      {"light of another body",
       {.body = 401, .layer2AnimId = torch, .layer2LightSource = true},
       {4, 1}},
      {"rides fast", {.body = 400, .moving = true, .running = true, .mounted = true}, {24, 5}},
      {"rides", {.body = 400, .moving = true, .mounted = true}, {23, 5}},
      {"runs empty-handed", {.body = 400, .moving = true, .running = true}, {2, 10}},
      {"runs holding",
       {.body = 400, .moving = true, .running = true, .layer2AnimId = 0x250},
       {3, 10}},
      {"war walk", {.body = 400, .moving = true, .warStance = true}, {15, 10}},
      {"walks with list A", {.body = 400, .moving = true, .layer2AnimId = 0x3E0}, {0, 10}},
      {"walks holding", {.body = 400, .moving = true, .layer2AnimId = 0x250}, {1, 10}},
  };
  for (const Case& c : cases) {
    ActionChoice got = AutomaticAction(c.s);
    EXPECT_EQ(got.action, c.expected.action) << c.what;
    EXPECT_EQ(got.frames, c.expected.frames) << c.what;
  }
}

// Entry i holds i × 3, so palette entry 2 reads 6.
std::vector<uint16_t> Palette() {
  std::vector<uint16_t> p(256);
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t(i * 3);
  return p;
}

TEST(AnimFrames, RunsRectanglesAndHits) {
  AnimFrameSpec frame{.centreX = 3,
                      .centreY = 10,
                      .width = 8,
                      .height = 12,
                      .runs = {{-2, -5, {1, 2, 3}}, {0, 1, {4}}}};
  // The second frame is encoded as missing, so Frame(1) fails, and Frame(2) is past the frame
  // count.
  ByteVector bytes = test::EncodeAnimEntry(Palette(), {frame, AnimFrameSpec{.missing = true}});
  auto entry = AnimEntry::Parse(bytes);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->frameCount(), 2u);
  EXPECT_EQ(entry->palette()[2], 6);
  EXPECT_FALSE(entry->Frame(1));
  EXPECT_FALSE(entry->Frame(2));
  auto f = entry->Frame(0);
  ASSERT_TRUE(f);

  const Point anchor{100, 200};
  // Left is 100 − 3 = 97, right is 97 + 8 = 105, top is 200 − 10 − 12 = 178, and bottom is the
  // anchor's 200. Mirrored, the centre is measured from the right, so left is 100 − (8 − 3) = 95.
  EXPECT_EQ(FrameRect(&*f, anchor, false), (Rect{97, 178, 105, 200}));
  EXPECT_EQ(FrameRect(&*f, anchor, true), (Rect{95, 178, 103, 200}));
  // A null frame gives an empty rectangle at the anchor.
  EXPECT_EQ(FrameRect(nullptr, anchor, false), (Rect{100, 200, 100, 200}));

  // The first run starts at offset (−2, −5) and has three pixels, so it covers x 98 to 100 on row
  // 195. The second run's single pixel lands at (100, 201).
  EXPECT_TRUE(FrameHit(*f, anchor, false, 98, 195));
  EXPECT_TRUE(FrameHit(*f, anchor, false, 100, 195));
  EXPECT_FALSE(FrameHit(*f, anchor, false, 101, 195));
  EXPECT_TRUE(FrameHit(*f, anchor, true, 99, 195));  // mirrored: 100 + 2 - 3 .. 101
  EXPECT_TRUE(FrameHit(*f, anchor, true, 101, 195));
  EXPECT_FALSE(FrameHit(*f, anchor, true, 98, 195));
  EXPECT_TRUE(FrameHit(*f, anchor, false, 100, 201));
  EXPECT_FALSE(FrameHit(*f, anchor, false, 100, 300));
}

TEST(AnimFrames, EndMarkerFirstAndBrokenFrames) {
  ByteVector bytes = test::EncodeAnimEntry(Palette(), {AnimFrameSpec{.width = 1, .height = 1}});
  auto entry = AnimEntry::Parse(bytes);
  ASSERT_TRUE(entry);
  auto f = entry->Frame(0);
  ASSERT_TRUE(f);
  AnimRun run;
  // A frame with no runs starts with the end marker, so Next yields nothing and no point hits.
  EXPECT_FALSE(f->Runs().Next(run));
  EXPECT_FALSE(FrameHit(*f, {0, 0}, false, 0, 0));

  ByteVector full = test::EncodeAnimEntry(Palette(), {AnimFrameSpec{.runs = {{0, 0, {1, 2}}}}});
  // Every cut past byte 512 either fails to parse or has frame 0 refused, so no frame is read
  // beyond the bytes given.
  for (size_t cut = full.size() - 1; cut > 512; --cut) {
    const ByteVector truncated(full.begin(), full.begin() + long(cut));
    auto e = AnimEntry::Parse(truncated);
    if (e) {
      EXPECT_FALSE(e->Frame(0)) << cut;
    }
  }
  ByteVector lyingCount = full;
  // Byte 512 comes right after the 256 two-byte palette colours. Setting it to 0xFF claims more
  // frames than the bytes hold, and Parse refuses the whole entry.
  lyingCount[512] = 0xFF;
  EXPECT_FALSE(AnimEntry::Parse(lyingCount));
}

TEST(AnimData, DefaultsClampAndPatches) {
  AnimDataTable table;
  EXPECT_EQ(table.Entry(5)->interval, 8);
  EXPECT_EQ(table.Entry(16384), nullptr);

  ByteVector file;
  test::Put32(file, 0);
  for (int i = 0; i < 64; ++i) file.push_back(uint8_t(i));
  // After the 64 frame bytes of entry 0 come four more. The second of these, at byte 65, is the
  // count: 200 is clamped to 64. The third sets the interval to 3.
  file.insert(file.end(), {0, 200, 3, 1});
  table.Load(file);
  EXPECT_EQ(table.Entry(0)->frames[63], 63);
  EXPECT_EQ(table.Entry(0)->count, 64);
  EXPECT_EQ(table.Entry(0)->interval, 3);
  EXPECT_EQ(table.Entry(1)->interval, 8);  // beyond the short file

  ByteVector group(8 * kAnimDataEntryBytes, 0);
  // Group 2 of eight entries covers entries 16 to 23, so slot 7 is entry 23. Its count byte of 99
  // is clamped to 64.
  group[7 * kAnimDataEntryBytes + 65] = 99;
  table.ApplyPatchGroup(2, group);
  EXPECT_EQ(table.Entry(23)->count, 64);
}

TEST(AnimInfo, DefaultsAndTiming) {
  AnimInfoTable info;
  // Before Load, the timing defaults to 4, or 2 when the last flag is set.
  EXPECT_EQ(info.TimingValue(10, false, 0, false), 4);
  EXPECT_EQ(info.TimingValue(10, false, 0, true), 2);
  info.Load(ByteVector{1, 2, 7, 3});
  EXPECT_EQ(info.TimingValue(1, false, 0, false), 7);
  // After Load, index 1 reads 7. The case with both flags set and 23 adds 2 × 2 to it, while index
  // 2 keeps its default of 2.
  EXPECT_EQ(info.TimingValue(1, true, 23, true), 7 + 2 * 2);
  EXPECT_EQ(info.TimingValue(2, false, 0, true), 2);
}

}  // namespace
}  // namespace kv::data
