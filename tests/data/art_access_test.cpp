/*
 * Tests the art lookups that go through FileManager on a SyntheticInstall. Land, static, texture
 * and gump entries are read from index and data files, UpdateArt writes or removes art, and table
 * patches reach animation data, hues and fonts. The fixture points DataOptions at the install's
 * two directories and collects message boxes in RecordingBoxes, so tests check both results and
 * what was shown.
 */
#include <gtest/gtest.h>

#include "data/art.h"
#include "data/art_access.h"
#include "data/data_install.h"
#include "data/pictures/picture_builders.h"
#include "data/pictures/recording_boxes.h"

namespace kv::data {
namespace {

using testing::ByteVector;
using testing::IndexBytes;

class ArtAccessTest : public ::testing::Test {
 protected:
  DataOptions Options() {
    DataOptions options;
    options.installDir = install.hd();
    options.cdRomDataPath = install.cd();
    return options;
  }
  testing::SyntheticInstall install;
  test::RecordingBoxes boxes;
};

TEST_F(ArtAccessTest, LandFallsBackToEntryZeroAndGumpSizesComeFromTheIndex) {
  // Entry 1's offset of −1 marks it missing. The third value of each record is the extra field,
  // which for a gump holds its size: 0x0064 is 100 and 0x0032 is 50.
  install.Write(FileId::ArtIdx, IndexBytes({{0, 4, 0}, {-1, 0, 0}, {4, 2, 0}}));
  install.Write(FileId::Art, {'l', 'a', 'n', 'd', 'x', 'y'});
  install.Write(FileId::GumpIdx, IndexBytes({{-1, 0, 0x00640032}, {0, 4, 0x00640032}}));
  install.Write(FileId::GumpArt, {0, 0, 0, 0});
  FileManager files(Options());
  ASSERT_FALSE(files.OpenAll());
  EXPECT_EQ(GetLandArt(files, 1).bytes.size(), 4u);  // missing: entry 0
  EXPECT_EQ(GetLandArt(files, 2).bytes.size(), 2u);
  // Entry 16384 gives empty bytes instead of the entry-0 fallback. No texture files were written,
  // so texture 0 is empty.
  EXPECT_TRUE(GetLandArt(files, 16384).bytes.empty());
  EXPECT_TRUE(GetTexture(files, 0).bytes.empty());
  EXPECT_EQ(GetGumpSize(files, 1), (GumpSize{100, 50}));
  // Gump 0 is missing and gump 7 is past the index, so both sizes are 0 by 0.
  EXPECT_EQ(GetGumpSize(files, 0), (GumpSize{0, 0}));
  EXPECT_EQ(GetGumpSize(files, 7), (GumpSize{0, 0}));
}

TEST_F(ArtAccessTest, UpdateArtWritesRemovesAndRefuses) {
  FileManager files(Options());
  ASSERT_FALSE(files.OpenAll());

  // An entry above 65535 is refused with a single message box, whose text and title are checked
  // exactly.
  EXPECT_EQ(UpdateArt(files, boxes, 65536, 0, {}).outcome, ArtUpdate::Refused);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0],
            (std::pair<std::string, std::string>{
                "Tried to update art less than 0 or greater then 65535.", "damn art bug"}));

  ByteVector land(2100, 7);
  // The 2100 bytes given for land are stored as 2048, while 100 bytes are too few and are refused.
  EXPECT_EQ(UpdateArt(files, boxes, 3, 0, land).outcome, ArtUpdate::LandWritten);
  EXPECT_EQ(files.GetEntry(FileId::ArtIdx, FileId::Art, 3).bytes.size(), 2048u);
  EXPECT_EQ(UpdateArt(files, boxes, 4, 0, ByteVector(100)).outcome, ArtUpdate::Refused);

  // A static of height 2 whose first u32 says 6: 6 + 2 x 2 + 8 = 18 bytes.
  ByteVector tile = test::EncodeStaticArt(1, {{{0, {5}}}, {}});
  tile[0] = 6;
  ASSERT_EQ(tile.size(), 26u);
  // Entries from kFirstStaticArtEntry on are statics. GetStaticArt takes the number without that
  // base.
  EXPECT_EQ(UpdateArt(files, boxes, kFirstStaticArtEntry + 9, 0, tile).outcome,
            ArtUpdate::StaticWritten);
  EXPECT_EQ(GetStaticArt(files, 9).bytes.size(), 18u);
  tile[0] = 200;  // claims more than it holds
  EXPECT_EQ(UpdateArt(files, boxes, kFirstStaticArtEntry + 9, 0, tile).outcome, ArtUpdate::Refused);

  // Passing −1 as the second argument removes entry 3 and shows no new message, so the box count
  // stays at one.
  EXPECT_EQ(UpdateArt(files, boxes, 3, -1, {}).outcome, ArtUpdate::Removed);
  EXPECT_TRUE(files.GetEntry(FileId::ArtIdx, FileId::Art, 3).bytes.empty());
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(ArtAccessTest, TablePatchesReachAnimationDataHuesAndFonts) {
  // Each patch group starts with four header bytes. Byte 65 of its first entry is the count, so
  // group 3's entry 24 gets 70, which is clamped to 64.
  ByteVector animGroup(4 + 8 * kAnimDataEntryBytes, 0);
  animGroup[4 + 65] = 70;
  ByteVector hueGroup(4 + 8 * kHueEntryBytes, 0);
  hueGroup[4 + 88] = 0x22;  // hue 2's first ramp colour (group 0)
  ByteVector font = test::EncodeFontGlyphs({{'Q', {2, 2, 0}}});
  install.WritePatches({{31, 3, animGroup}, {32, 0, hueGroup}, {33, 4, font}});
  FileManager files(Options());
  ASSERT_FALSE(files.OpenAll());
  files.LoadPatches();

  AnimDataTable animData;
  HueTable hues;
  // The adjustments run before the patch, which then replaces hues 0 to 7 with the group's bytes
  // as stored.
  hues.ApplyAdjustments();
  AsciiFonts fonts;
  ApplyTablePatches(files, &animData, &hues, &fonts);
  EXPECT_EQ(animData.Entry(24)->count, 64);
  EXPECT_EQ(hues.Entry(2)->colors[0], 0x22);
  EXPECT_EQ(hues.Entry(1)->colors[0], 0);  // copied as stored, unadjusted
  EXPECT_TRUE(fonts.HasGlyph(4, 'Q'));
}

}  // namespace
}  // namespace kv::data
