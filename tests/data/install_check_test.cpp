// The install check on the demo install, on copies of it with each kind of damage, and
// the per-format entry checks on hand-made records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/index_record.h"
#include "data/install_check.h"
#include "data/install_entry_checks.h"
#include "data/pictures/picture_builders.h"

namespace kv::data {
namespace {

namespace fs = std::filesystem;
using test::ByteVector;

// Every test reads the undamaged demo install from this path, either directly or as the target of
// the links DamagedInstall makes.
const std::string kDemo = KV_DEMO_INSTALL_DIR;

// A scratch copy of the demo install made of links to its files, so that a test can
// replace or remove single files without copying the large map.
class DamagedInstall {
 public:
  // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so pattern.data() must be
  // writable, and on success pattern names the new directory. Each demo file then gets a link of
  // the same name there.
  DamagedInstall() {
    std::string pattern = (fs::temp_directory_path() / "kvcheckXXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    for (const fs::directory_entry& file : fs::directory_iterator(kDemo))
      fs::create_symlink(file.path(), fs::path(dir_) / file.path().filename());
  }
  // The error_code overload keeps the destructor from throwing. remove_all deletes the links
  // themselves, not the demo files they point to.
  ~DamagedInstall() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Copying is deleted so that only one object owns the directory and removes it.
  DamagedInstall(const DamagedInstall&) = delete;
  DamagedInstall& operator=(const DamagedInstall&) = delete;

  const std::string& dir() const { return dir_; }
  // Reads from the demo install, not from the scratch copy, so the bytes are the undamaged ones
  // even after an earlier Write or Remove of the same name.
  ByteVector Read(const std::string& name) const {
    std::ifstream in(kDemo + "/" + name, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const ByteVector& bytes) {
    // The name is still a link into the demo install, and opening it for writing would follow the
    // link and overwrite the demo file. Removing the link first makes the stream create a new file
    // in the scratch directory.
    Remove(name);
    std::ofstream out(dir_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Deletes only the link or the written file. A name that is no longer there is not an error for
  // fs::remove.
  void Remove(const std::string& name) { fs::remove(dir_ + "/" + name); }

 private:
  std::string dir_;
};

// Run must be called before problems() or Summary() are read.
InstallCheck Checked(const std::string& dir) {
  InstallCheck check(dir);
  check.Run();
  return check;
}

// The listed lines of `file` that contain `words`.
int LinesAbout(const InstallCheck& check, const std::string& file, const std::string& words) {
  int lines = 0;
  for (const InstallProblem& problem : check.problems())
    lines += problem.file == file && problem.text.find(words) != std::string::npos;
  return lines;
}

// Used only as the failure message, so that a broken expectation shows the whole report.
std::string Listing(const InstallCheck& check) {
  std::string text;
  for (const InstallProblem& problem : check.problems()) text += problem.Line() + "\n";
  return text + check.Summary();
}

// The first index entry of `index` that names bytes, and its record.
uint32_t FirstPresentEntry(const ByteVector& index, IndexRecord* record) {
  // Only whole records are walked; a trailing partial record is dropped by the division.
  for (uint32_t e = 0; e < index.size() / kIndexRecordSize; ++e) {
    *record = *ParseIndexRecord(Bytes(index).subspan(e * kIndexRecordSize));
    // Entries with a negative offset or a zero length name no bytes and are passed over.
    if (record->offset >= 0 && record->length > 0) return e;
  }
  // The failure is non-fatal: the test goes on with entry 0.
  ADD_FAILURE() << "no entry";
  return 0;
}

TEST(InstallCheck, TheDemoInstallHasNoProblems) {
  InstallCheck check = Checked(kDemo);
  EXPECT_TRUE(check.clean()) << Listing(check);
  EXPECT_TRUE(check.problems().empty());
  EXPECT_EQ(check.Summary(), "install check: no problems");
}

TEST(InstallCheck, NamesEachDamagedTableFile) {
  DamagedInstall install;
  install.Write("anim.mul", {});
  // A gump entry pointing just short of the end of its data file, with its full length.
  ByteVector gumpIndex = install.Read("gumpidx.mul");
  IndexRecord gump;
  uint32_t gumpEntry = FirstPresentEntry(gumpIndex, &gump);
  uint64_t gumpData = fs::file_size(kDemo + "/gumpart.mul");
  // The offset is the record's first field. Moving it to 4 bytes before the end of gumpart.mul
  // while keeping the length makes the entry reach past the file, and the expected line quotes
  // that entry number and offset.
  StoreLE32(&gumpIndex[gumpEntry * kIndexRecordSize], uint32_t(gumpData - 4));
  install.Write("gumpidx.mul", gumpIndex);
  ByteVector art = install.Read("art.mul");
  // Halving art.mul cuts off many entries at once, which exercises the cap on listed lines below.
  art.resize(art.size() / 2);
  install.Write("art.mul", art);
  install.Remove("skills.mul");

  InstallCheck check = Checked(install.dir());
  const std::string listing = Listing(check);
  EXPECT_EQ(LinesAbout(check, "anim.mul", "empty, but anim.idx lists"), 1) << listing;
  EXPECT_EQ(LinesAbout(check, "gumpart.mul",
                       "gumpidx.mul entry " + std::to_string(gumpEntry) + " (offset " +
                           std::to_string(gumpData - 4)),
            1)
      << listing;
  EXPECT_GE(LinesAbout(check, "art.mul", "runs past the end of the file"), 1) << listing;
  EXPECT_EQ(LinesAbout(check, "skills.mul", "missing"), 1) << listing;
  // Of the many art entries cut off, a few are listed and one line counts the rest.
  EXPECT_LE(LinesAbout(check, "art.mul", ""), 9) << listing;
  EXPECT_EQ(LinesAbout(check, "art.mul", "more problems like the above"), 1) << listing;
  // Problems beyond the listed ones are counted but not kept as lines.
  EXPECT_GT(check.problemCount(), check.problems().size());
  for (const char* file : {"anim.mul", "gumpart.mul", "art.mul", "skills.mul"})
    EXPECT_NE(check.Summary().find(file), std::string::npos) << check.Summary();
}

TEST(InstallCheck, NamesDamagedSizesAndSideFiles) {
  DamagedInstall install;
  ByteVector statics = install.Read("staidx0.mul");
  statics.resize(statics.size() - kIndexRecordSize);
  install.Write("staidx0.mul", statics);
  ByteVector tiles = install.Read("tiledata.mul");
  tiles.resize(tiles.size() - 37);
  install.Write("tiledata.mul", tiles);
  ByteVector hues = install.Read("hues.mul");
  // Each group is a 4-byte header plus 8 hues of 88 bytes, so 100 groups are 70400 bytes holding
  // 800 hues.
  hues.resize(100 * (4 + 8 * 88));  // 100 groups of 8
  install.Write("hues.mul", hues);
  ByteVector fonts = install.Read("fonts.mul");
  fonts.resize(fonts.size() / 2);
  install.Write("fonts.mul", fonts);
  install.Remove("unifont.mul");
  ByteVector patches = install.Read("verdata.mul");
  // Giving the first entry a length equal to the whole file means it cannot fit after its offset
  // unless that offset is 0.
  StoreLE32(&patches[4 + 12], uint32_t(patches.size()));  // the first entry's length
  install.Write("verdata.mul", patches);

  InstallCheck check = Checked(install.dir());
  const std::string listing = Listing(check);
  EXPECT_EQ(LinesAbout(check, "staidx0.mul", "holds 393215 block entries, expected 393216"), 1)
      << listing;
  EXPECT_EQ(LinesAbout(check, "tiledata.mul", "16384 land and 16352 static records"), 1) << listing;
  EXPECT_EQ(LinesAbout(check, "hues.mul", "hold 800 of the 3000 hues"), 1) << listing;
  EXPECT_EQ(LinesAbout(check, "fonts.mul", "cut short"), 1) << listing;
  EXPECT_EQ(LinesAbout(check, "unifont.mul", "missing"), 1) << listing;
  EXPECT_EQ(LinesAbout(check, "verdata.mul", "entry 0 "), 1) << listing;
  // Exactly six: one line for each damaged file, with no follow-on problems.
  EXPECT_EQ(check.problemCount(), 6u) << listing;
}

TEST(InstallEntryChecks, RefuseRecordsThatDoNotDecode) {
  ByteVector staticArt = test::EncodeStaticArt(2, {{{0, {1, 2}}}});
  ByteVector staticCut(staticArt.begin(), staticArt.end() - 2);  // loses the end marker
  ByteVector gump = test::EncodeGump({{{5, 3}}});
  // One 1 x 1 frame with a single run, then a frame whose offset is 0.
  ByteVector anim = test::EncodeAnimEntry({}, {{0, 0, 1, 1, {{0, 0, {1}}}}, {.missing = true}});
  ByteVector animCut(anim.begin(), anim.end() - 1);  // the first frame loses its end marker
  struct Case {
    FileId file;
    uint32_t entry;
    ByteVector bytes;
    int32_t extra;
    bool decodes;
  };
  // Art entries from 16384 are checked as static art; lower ones are checked as raw bytes of a
  // fixed size. For gumps, `extra` carries width and height, and the gump is one row with a single
  // run of length 3, so only width 3 matches.
  for (const Case& c : std::initializer_list<Case>{
           {FileId::Art, 0, ByteVector(2024), 0, true},
           {FileId::Art, 0, ByteVector(2022), 0, false},
           {FileId::Art, 16384, staticArt, 0, true},
           {FileId::Art, 16384, staticCut, 0, false},
           {FileId::GumpArt, 1, gump, test::GumpExtra(3, 1), true},
           {FileId::GumpArt, 1, gump, test::GumpExtra(4, 1), false},
           {FileId::GumpArt, 1, gump, test::GumpExtra(0, 1), false},
           {FileId::Anim, 1, anim, 0, true},
           {FileId::Anim, 1, animCut, 0, false},
           {FileId::Anim, 1, ByteVector(515), 0, false},
           {FileId::TexMaps, 1, ByteVector(64 * 64 * 2), 0, true},
           {FileId::TexMaps, 1, ByteVector(64 * 64 * 2), 1, false},
           {FileId::Statics0, 1, ByteVector(14), 0, true},
           {FileId::Statics0, 1, ByteVector(15), 0, false},
           {FileId::Multi, 1, ByteVector(24), 0, true},
           {FileId::Multi, 1, ByteVector(20), 0, false},
       }) {
    // An empty fault means the record decodes; otherwise the text is printed with the failing
    // case.
    std::string fault = EntryFault(c.file, c.entry, c.bytes, c.extra);
    EXPECT_EQ(fault.empty(), c.decodes) << "file " << Index(c.file) << " entry " << c.entry
                                        << " of " << c.bytes.size() << " bytes: " << fault;
  }
}

}  // namespace
}  // namespace kv::data
