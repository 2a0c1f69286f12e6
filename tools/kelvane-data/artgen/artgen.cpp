#include "artgen.h"

#include "art_set.h"
#include "families.h"
#include "tables.h"

namespace kv::artgen {

void WriteArtFiles(const std::string& outDir, uint32_t seed) {
  ArtSet set(seed);
  AddLandArt(set);
  AddTextures(set);
  AddBuildingArt(set);
  AddNatureArt(set);
  AddFurnitureArt(set);
  AddItemArt(set);
  AddCursorArt(set);
  AddBackgroundGumps(set);
  AddLoginGumps(set);
  AddWindowGumps(set);
  AddBookGumps(set);
  AddContainerGumps(set);
  AddPaperdollGumps(set);

  set.art.Write(outDir, "artidx.mul", "art.mul");
  set.textures.Write(outDir, "texidx.mul", "texmaps.mul");
  set.gumps.Write(outDir, "gumpidx.mul", "gumpart.mul");
  set.anims.Write(outDir, "anim.idx", "anim.mul");
  WriteRadarColours(set, outDir);
}

}  // namespace kv::artgen
