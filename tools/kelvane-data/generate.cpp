/*
 * Builds the demo world from a seed and writes every file of a demo install into one directory.
 * GenerateInstall creates the directory, builds the world once, then runs each writer and collects
 * a table of step results; the first failed step is the one named in the error. When the pictures
 * generator is compiled in, it runs after the data files. The version stamp is written last.
 */
#include "generate.h"

#include <exception>
#include <filesystem>

#include "demo_build.h"
#include "demo_multi.h"
#include "demo_patches.h"
#include "demo_skills.h"
#include "demo_tiles.h"
#include "install_files.h"
#include "language_files.h"
#include "music_files.h"

#ifdef KV_HAVE_ARTGEN
#include "artgen/artgen.h"
#endif

namespace kv::demo {
namespace {

// Every builder that takes random draws from one shared stream, so reordering them changes the
// world a seed produces. BuildNature comes last because Plantable reads the land and the reserved
// cells that the earlier builders leave behind.
DemoWorld BuildWorld(uint32_t seed) {
  Random random(seed);
  DemoWorld world;
  BuildTerrain(world, random);
  BuildTown(world);
  BuildBridge(world);
  BuildCave(world);
  BuildKeep(world, random);
  BuildNature(world, random);
  return world;
}

bool WriteMultis(const std::string& dir) {
  // Only the house entry is filled. Sizing the vector to kHouseMulti + 1 gives every lower number
  // an empty entry, which WriteIndexedPair writes as absent.
  std::vector<std::vector<uint8_t>> entries(kHouseMulti + 1);
  entries[kHouseMulti] = SerializeMulti(HouseMultiRecords());
  return WriteIndexedPair(dir, "multi.idx", "multi.mul", entries);
}

bool WriteSkillGroups(const std::string& dir) {
  return WriteFile(dir, "skillgrp.mul", demo::DemoSkillGroupFile());
}

bool WriteGeneratorStamp(const std::string& dir, std::string* error) {
  // The stamp is the version number followed by a newline.
  std::string stamp = std::to_string(kGeneratorVersion) + "\n";
  if (WriteFile(dir, kGeneratorStampName,
                Bytes(reinterpret_cast<const uint8_t*>(stamp.data()), stamp.size()))) {
    return true;
  }
  *error = std::string("cannot write ") + kGeneratorStampName + " in " + dir;
  return false;
}

}  // namespace

bool GenerateInstall(const std::string& outDir, uint32_t seed, std::string* error) {
  std::error_code created;
  // The error_code overload reports failure through the code instead of throwing. A directory that
  // already exists is not an error.
  std::filesystem::create_directories(outDir, created);
  if (created) {
    *error = "cannot create " + outDir + ": " + created.message();
    return false;
  }
  DemoWorld world = BuildWorld(seed);
  struct Step {
    const char* what;
    bool ok;
  };
  // Every writer runs while the array is being initialized, in list order, before any result is
  // checked. A failure does not stop the later writes; only the first failing name is reported.
  const Step steps[] = {
      {"placeholder media", WritePlaceholderMedia(outDir)},
      {"skillgrp.mul", WriteSkillGroups(outDir)},
      {"map0.mul", WriteMap(outDir, world)},
      {"statics", WriteStatics(outDir, world)},
      {"tiledata.mul", WriteFile(outDir, "tiledata.mul", SerializeTileData(MakeDemoTiles()))},
      {"multi", WriteMultis(outDir)},
      {"verdata.mul", WriteFile(outDir, "verdata.mul", SerializePatchFile(DemoPatches(world)))},
      {"mzarizup.rle", WriteFile(outDir, "mzarizup.rle", MakeOverviewImage(world))},
      {"world tables", WriteWorldTables(outDir)},
      {"configuration", WriteConfigFiles(outDir)},
      {"speech and macro files", WriteSpeechFiles(outDir)},
      {"language texts", WriteLanguageFiles(outDir)},
      {"music", WriteMusic(outDir)},
  };
  for (const Step& step : steps) {
    if (!step.ok) {
      *error = std::string("cannot write ") + step.what + " in " + outDir;
      return false;
    }
  }
#ifdef KV_HAVE_ARTGEN
  // Failures from artgen arrive as exceptions and are turned into the same false-plus-message
  // result as the other steps.
  try {
    artgen::WriteArtFiles(outDir, seed);
  } catch (const std::exception& failure) {
    *error = std::string("pictures: ") + failure.what();
    return false;
  }
#endif
  // Last, so that only a complete install carries the stamp.
  return WriteGeneratorStamp(outDir, error);
}

}  // namespace kv::demo
