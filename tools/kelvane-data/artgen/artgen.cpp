/*
 * Runs one whole generation: a single ArtSet seeded from the caller collects every family's art,
 * then the indexed files and tables are written into outDir. Each stage goes through Step, which
 * times it and logs the duration on the data log. The order matters: every Add call must fill the
 * set before its indexed files are written. The radar colours can only be written after the art
 * entries have filled them.
 */
#include "artgen.h"

#include <chrono>
#include <functional>

#include "art_set.h"
#include "common/log.h"
#include "families.h"
#include "tables.h"
#include "tutorial_pictures.h"

namespace kv::artgen {
namespace {

// Runs one generation step and reports its time on the data log.
void Step(const char* what, const std::function<void()>& run) {
  // steady_clock is monotonic, so a change of wall-clock time cannot distort the measurement.
  auto start = std::chrono::steady_clock::now();
  // An exception from run passes straight through, so a failing step logs no time.
  run();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  log::Write(log::Category::Data, "artgen: %s took %.1f ms", what, ms);
}

}  // namespace

void WriteArtFiles(const std::string& outDir, uint32_t seed) {
  ArtSet set(seed);
  Step("land", [&] {
    AddLandArt(set);
    AddTextures(set);
  });
  Step("buildings", [&] { AddBuildingArt(set); });
  Step("nature", [&] { AddNatureArt(set); });
  Step("furniture", [&] { AddFurnitureArt(set); });
  Step("items", [&] {
    AddItemArt(set);
    AddCursorArt(set);
  });
  Step("gumps", [&] {
    AddBackgroundGumps(set);
    AddLoginGumps(set);
    AddWindowGumps(set);
    AddBookGumps(set);
    AddSpellArt(set);
    AddContainerGumps(set);
    AddPaperdollGumps(set);
    AddSignGumps(set);
  });
  Step("animations", [&] { AddAnimations(set); });
  Step("fonts", [&] { WriteFonts(set, outDir); });
  Step("indexed files", [&] {
    // Each IndexedFile is written as a pair: an index file and its data file.
    set.art.Write(outDir, "artidx.mul", "art.mul");
    set.textures.Write(outDir, "texidx.mul", "texmaps.mul");
    set.gumps.Write(outDir, "gumpidx.mul", "gumpart.mul");
    set.anims.Write(outDir, "anim.idx", "anim.mul");
  });
  Step("tables", [&] {
    // Reads the radar colours that PutLand and PutStatic recorded in the earlier steps.
    WriteRadarColours(set, outDir);
    WriteHues(outDir);
    WritePalette(outDir);
    WriteAnimData(outDir);
    WriteAnimInfo(outDir);
    WriteLights(outDir);
    WriteSkills(outDir);
  });
  Step("tutorial", [&] { WriteTutorialPictures(set.text(), outDir); });
  // Sounds take the raw seed directly, not a stream from the set.
  Step("sounds", [&] { WriteSounds(outDir, seed); });
}

}  // namespace kv::artgen
