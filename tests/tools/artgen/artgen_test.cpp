/*
 * Generates a full set of art and data files once per suite, with seed 7, into a directory under
 * the temp path, then reads them back through the client's data readers. Pair holds an index file
 * and a data file. Each index record is 12 bytes, three little-endian 32-bit values: offset,
 * length and an extra word. Entry turns a record into a byte view or an empty view. The tests
 * check that the pictures decode, that named gumps exist and are large enough for container areas,
 * that cursors carry hot spots, that animation actions are present, table and font sizes, the
 * export command's return codes, and that regenerating with the same seed gives identical files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "artgen.h"
#include "common/bytes.h"
#include "data/anim_action.h"
#include "data/animation.h"
#include "data/art.h"
#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/gump_art.h"
#include "data/hues.h"
#include "data/texture_map.h"
#include "export.h"
#include "platform/files.h"

namespace kv::artgen {
namespace {

namespace fs = std::filesystem;

// A missing file records a test failure but returns an empty vector, so the caller can go on.
std::vector<uint8_t> Read(const fs::path& dir, const char* name) {
  auto bytes = platform::ReadWholeFile((dir / name).string());
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes ? *bytes : std::vector<uint8_t>{};
}

struct Pair {
  std::vector<uint8_t> index, data;
  // Integer division drops any partial trailing record; Load checks separately that the size is a
  // multiple of 12.
  size_t Count() const { return index.size() / 12; }
  // Empty for an absent entry; fails the test for a record outside the data file.
  Bytes Entry(size_t n, int32_t* extra = nullptr) const {
    if (n >= Count()) return {};
    const uint8_t* rec = index.data() + 12 * n;
    int32_t offset = int32_t(LoadLE32(rec)), length = int32_t(LoadLE32(rec + 4));
    if (extra) *extra = int32_t(LoadLE32(rec + 8));
    // A negative offset marks an absent entry.
    if (offset < 0) return {};
    // The sum is taken in 64 bits so offset + length cannot overflow. A negative length converts
    // to a huge value and fails the check as well.
    EXPECT_LE(uint64_t(offset) + uint64_t(length), data.size()) << "entry " << n;
    if (uint64_t(offset) + uint64_t(length) > data.size()) return {};
    return Bytes(data.data() + offset, size_t(length));
  }
};

class ArtgenTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory is kept through a static pointer because it is shared by every test in the
    // suite. The process id keeps concurrent runs of the test binary apart.
    dir_ =
        new fs::path(fs::temp_directory_path() / ("kv-artgen-test-" + std::to_string(::getpid())));
    fs::create_directories(*dir_);
    // The files are generated once for all tests. TheSameSeedGivesTheSameBytes regenerates them
    // with the same seed 7.
    WriteArtFiles(dir_->string(), 7);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static Pair Load(const char* index, const char* data) {
    Pair p{Read(*dir_, index), Read(*dir_, data)};
    EXPECT_EQ(p.index.size() % 12, 0u) << index;
    return p;
  }
  static fs::path* dir_;
};
fs::path* ArtgenTest::dir_ = nullptr;

TEST_F(ArtgenTest, EveryPictureDecodes) {
  Pair art = Load("artidx.mul", "art.mul");
  ASSERT_FALSE(art.Entry(0).empty()) << "land entry 0 is the fallback of missing land";
  int land = 0, statics = 0;
  for (size_t n = 0; n < art.Count(); ++n) {
    Bytes e = art.Entry(n);
    if (e.empty()) continue;
    // Entries below kFirstStaticArtEntry are land tiles read with LandArt; the rest are statics,
    // whose own id is n minus that constant.
    if (n < data::kFirstStaticArtEntry) {
      EXPECT_TRUE(data::LandArt::Parse(e).has_value()) << n;
      ++land;
    } else {
      auto s = data::StaticArt::Decode(e);
      ASSERT_TRUE(s.has_value()) << "static " << n - data::kFirstStaticArtEntry;
      EXPECT_GT(s->runCount(), 0u);
      ++statics;
    }
  }
  EXPECT_GT(land, 30);
  EXPECT_GT(statics, 200);

  Pair gumps = Load("gumpidx.mul", "gumpart.mul");
  int count = 0;
  for (size_t n = 0; n < gumps.Count(); ++n) {
    int32_t extra = 0;
    // Gump parsing needs the index record's extra word, so Entry copies it out alongside the
    // bytes.
    Bytes e = gumps.Entry(n, &extra);
    if (e.empty()) continue;
    EXPECT_TRUE(data::GumpArt::Parse(e, extra).has_value()) << "gump " << n;
    ++count;
  }
  EXPECT_GT(count, 150);

  Pair tex = Load("texidx.mul", "texmaps.mul");
  // Texture entries 1 to 6 must all be present. A missing one yields an empty view, which Parse is
  // expected to reject.
  for (size_t n = 1; n <= 6; ++n) {
    int32_t extra = 0;
    Bytes e = tex.Entry(n, &extra);
    EXPECT_TRUE(data::TextureMap::Parse(e, extra).has_value()) << "texture " << n;
  }
}

TEST_F(ArtgenTest, NamedGumpsExistAndContainerAreasFit) {
  Pair gumps = Load("gumpidx.mul", "gumpart.mul");
  for (uint32_t id :
       {0x816u, 0x81Au, 0x474u, 0x7D0u,  0x7D2u,  12u,   13u,   50500u, 0x802u, 0x803u,  0x804u,
        0x8ACu, 0x866u, 0x870u, 0x1388u, 0x1389u, 5010u, 5011u, 0x98Bu, 0x98Cu, 0x13BAu, 0x13ECu}) {
    int32_t extra = 0;
    // These gumps have no size check here; they only have to be present.
    EXPECT_FALSE(gumps.Entry(id, &extra).empty()) << "gump " << id;
  }
  // The client's item area of each container gump (right and bottom inclusive).
  const struct {
    uint32_t gump;
    int right, bottom;
  } areas[] = {{7, 270, 170},    {9, 124, 196},    {0x3C, 186, 159},  {0x3D, 137, 128},
               {0x3E, 142, 148}, {0x3F, 182, 123}, {0x40, 152, 125},  {0x41, 145, 116},
               {0x42, 162, 178}, {0x43, 184, 124}, {0x44, 170, 100},  {0x47, 148, 138},
               {0x48, 154, 94},  {0x49, 162, 178}, {0x4A, 162, 178},  {0x4B, 184, 124},
               {0x4C, 196, 184}, {0x4D, 140, 68},  {0x4E, 196, 152},  {0x4F, 196, 152},
               {0x51, 154, 94},  {0x52, 110, 62},  {0x91A, 282, 210}, {0x92E, 282, 210}};
  for (const auto& a : areas) {
    int32_t extra = 0;
    ASSERT_FALSE(gumps.Entry(a.gump, &extra).empty()) << "container gump " << a.gump;
    // The picture's width and height come from the extra word, so the container check needs no
    // decoding of the picture itself.
    data::GumpSize size = data::GumpSizeFromExtra(extra);
    // Right and bottom are inclusive pixel positions, so a picture of width w fits a right edge up
    // to w.
    EXPECT_GE(size.width, a.right) << a.gump;
    // Gump 0x91A alone is allowed a height up to 20 pixels less than its area's bottom.
    EXPECT_GE(size.height + (a.gump == 0x91A ? 20 : 0), a.bottom) << a.gump;
  }
}

TEST_F(ArtgenTest, CursorGraphicsCarryTheirHotSpot) {
  Pair art = Load("artidx.mul", "art.mul");
  // In the 5-5-5 colour layout, 0x03E0 sets only the five green bits.
  constexpr uint16_t kGreen = 0x03E0;
  for (uint32_t id = 0x2053; id <= 0x2079; ++id) {
    // Cursor ids are static ids, so they are offset by the first static entry.
    auto cursor = data::StaticArt::Decode(art.Entry(data::kFirstStaticArtEntry + id));
    ASSERT_TRUE(cursor.has_value()) << std::hex << id;
    // x: the first green pixel inside the top row's first run.
    int hx = -1;
    auto top = cursor->Row(0);
    ASSERT_FALSE(top.empty());
    // The hot-spot column is the run's x plus the index of its first green pixel. For example, a
    // run starting at x = 2 with green at index 1 gives hx = 3.
    for (int i = 0; i < top[0].count && hx < 0; ++i)
      if (cursor->RunPixels(top[0])[i] == kGreen) hx = top[0].x + i;
    // y: the first row whose first run starts with a green pixel.
    int hy = -1;
    for (int y = 0; y < cursor->height() && hy < 0; ++y) {
      auto runs = cursor->Row(y);
      // A row counts only if its first run's first pixel is green.
      if (!runs.empty() && cursor->RunPixels(runs[0])[0] == kGreen) hy = y;
    }
    // Requiring at least 1 keeps row 0 and column 0 from serving as the hot spot. A value of -1
    // means no green pixel was found.
    EXPECT_GE(hx, 1) << std::hex << id;
    EXPECT_GE(hy, 1) << std::hex << id;
    EXPECT_LT(hy, cursor->height()) << std::hex << id;
  }
}

TEST_F(ArtgenTest, HumanBodiesHoldEveryActionTheClientPlays) {
  Pair anim = Load("anim.idx", "anim.mul");
  // action, frames the client shows of it
  const int kUsed[][2] = {{0, 10},  {1, 10}, {2, 10}, {3, 10}, {4, 1},  {7, 1},  {8, 1},
                          {15, 10}, {21, 5}, {22, 5}, {23, 5}, {24, 5}, {25, 1}, {28, 7}};
  // 4 bodies × 14 actions × 8 directions gives 448 lookups, and each must have at least the frame
  // count the client shows.
  for (int body : {400, 401, 500, 505})
    for (const auto& [action, frames] : kUsed)
      for (int dir = 0; dir < 8; ++dir) {
        auto ref = data::AnimEntryFor(body, action, dir);
        ASSERT_TRUE(ref.has_value());
        auto entry = data::AnimEntry::Parse(anim.Entry(ref->entry));
        ASSERT_TRUE(entry.has_value()) << body << " " << action << " " << dir;
        ASSERT_GE(int(entry->frameCount()), frames);
        // Every frame of the entry must decode, not only the shown ones.
        for (uint32_t f = 0; f < entry->frameCount(); ++f) EXPECT_TRUE(entry->Frame(f).has_value());
      }
  // Creatures of the three groups.
  for (int body : {1, 30, 200, 217})
    for (int dir : {3, 5, 7}) {
      auto walk = data::AnimEntryFor(body, 0, dir);
      ASSERT_TRUE(walk.has_value());
      auto entry = data::AnimEntry::Parse(anim.Entry(walk->entry));
      ASSERT_TRUE(entry.has_value()) << body;
      auto frame = entry->Frame(0);
      ASSERT_TRUE(frame.has_value());
      // The first walk frame must be at least 10 pixels on its longer side.
      EXPECT_GE(std::max(frame->width, frame->height), 10) << body;
    }
}

TEST_F(ArtgenTest, TablesAndFontsLoad) {
  std::vector<uint8_t> hues = Read(*dir_, "hues.mul");
  // The hue file holds exactly 375 groups of kHueFileGroupBytes each.
  EXPECT_EQ(hues.size(), size_t(375) * data::kHueFileGroupBytes);
  data::HueTable table;
  table.Load(hues);
  // The lookup for 0x7C00, red only in 5-5-5, must not return 0.
  EXPECT_NE(table.NearestHue(0x7C00), 0);

  data::AsciiFonts fonts;
  ASSERT_TRUE(fonts.Load(Read(*dir_, "fonts.mul")));
  for (int f : {0, 1, 3, 5, 6, 9, 10}) {
    ASSERT_TRUE(fonts.HasFont(f)) << f;
    // The range 'A' to 'z' also covers the six punctuation codes between 'Z' and 'a'.
    for (int code = 'A'; code <= 'z'; ++code)
      EXPECT_TRUE(fonts.HasGlyph(f, uint8_t(code))) << f << " " << code;
  }
  for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"}) {
    std::vector<uint8_t> file = Read(*dir_, name);
    data::UnicodeFont font(file);
    auto a = font.Glyph('A');
    ASSERT_TRUE(a.has_value()) << name;
    EXPECT_GT(a->width, 0);
    EXPECT_TRUE(font.Glyph(0x416).has_value()) << name;  // a Cyrillic letter
  }
  EXPECT_EQ(Read(*dir_, "palette.mul").size(), 768u);
  // One 16-bit colour for each of 65536 ids.
  EXPECT_EQ(Read(*dir_, "radarcol.mul").size(), 65536u * 2);
  EXPECT_EQ(Read(*dir_, "animinfo.mul").size(), 2000u);
  // 2048 × (4 + 8 × 68) = 2048 × 548 = 1,122,304 bytes.
  EXPECT_EQ(Read(*dir_, "animdata.mul").size(), size_t(2048) * (4 + 8 * 68));

  Pair sounds = Load("soundidx.mul", "sound.mul");
  EXPECT_EQ(sounds.Count(), 654u);
  for (uint32_t id : {0x2Du, 0x51u, 0x55u}) {
    Bytes s = sounds.Entry(id);
    ASSERT_GT(s.size(), 40u) << id;
    // After the 40-byte header, the size must be a whole number of 4-byte frames.
    EXPECT_EQ((s.size() - 40) % 4, 0u) << "16-bit stereo frames";
  }
  Pair skills = Load("skills.idx", "skills.mul");
  EXPECT_GE(skills.Count(), 40u);
  Pair lights = Load("lightidx.mul", "light.mul");
  int32_t extra = 0;
  Bytes lamp = lights.Entry(1, &extra);
  // The extra word packs two 16-bit factors whose product must equal the byte count. For example,
  // 0x00200010 gives 32 × 16 = 512 bytes.
  EXPECT_EQ(lamp.size(), size_t(extra >> 16) * size_t(extra & 0xFFFF));
}

TEST_F(ArtgenTest, ExportWritesPicturesAndRefusesBadArguments) {
  fs::path out = *dir_ / "pictures";
  // argv points into the strings of args, which live until RunExport returns because args is the
  // lambda's own parameter.
  auto run = [](std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunExport(int(argv.size()), argv.data());
  };
  std::string home = dir_->string(), outDir = out.string();
  EXPECT_EQ(
      run({"kelvane-data", "export", "--home", home, "--out", outDir, "static", "0x2053-0x2054"}),
      0);
  // The range 0x2053-0x2054 is inclusive, so both pictures are written.
  EXPECT_TRUE(fs::exists(out / "static_0x2053.png"));
  EXPECT_TRUE(fs::exists(out / "static_0x2054.png"));
  EXPECT_EQ(run({"kelvane-data", "export", "--home", home, "--out", outDir, "anim", "400:0:3",
                 "--sheet", "walk"}),
            0);
  EXPECT_TRUE(fs::exists(out / "walk.png"));
  EXPECT_EQ(run({"kelvane-data", "export", "--home", home, "--out", outDir, "gump", "12", "--hue",
                 "0x3EA", "--scale", "2"}),
            0);
  // File names use four hex digits: gump 12 becomes gump_0x000c.
  EXPECT_TRUE(fs::exists(out / "gump_0x000c.png"));
  // Scale 9 is rejected with status 1. So are the unknown kind "sprites", the reversed range 9-3
  // and a home directory that does not exist.
  EXPECT_EQ(run({"kelvane-data", "export", "--home", home, "--out", outDir, "gump", "12", "--scale",
                 "9"}),
            1);
  EXPECT_EQ(run({"kelvane-data", "export", "--home", home, "--out", outDir, "sprites", "1"}), 1);
  EXPECT_EQ(run({"kelvane-data", "export", "--home", home, "--out", outDir, "gump", "9-3"}), 1);
  EXPECT_EQ(run({"kelvane-data", "export", "--home", (*dir_ / "nowhere").string(), "--out", outDir,
                 "land", "3"}),
            1);
}

TEST_F(ArtgenTest, TheSameSeedGivesTheSameBytes) {
  fs::path again = *dir_ / "again";
  fs::create_directories(again);
  WriteArtFiles(again.string(), 7);
  // Only the suite directory's top-level regular files are compared. The pictures/ and again/
  // subdirectories are skipped by the is_regular_file test.
  for (const auto& entry : fs::directory_iterator(*dir_)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().filename().string();
    EXPECT_EQ(Read(*dir_, name.c_str()), Read(again, name.c_str())) << name;
  }
}

}  // namespace
}  // namespace kv::artgen
