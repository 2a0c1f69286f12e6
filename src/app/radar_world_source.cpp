/*
 * Gives the radar what it reads from the running client. The viewer comes from the player's place
 * and death state, with lights from the environment session when one was given. Map cells are
 * decoded from Map0 records, and statics come through the data files. The colours are read once,
 * at construction, and then served by reference.
 */
#include "app/radar_world_source.h"

#include "platform/files.h"

namespace kv::app {
namespace {

// Only the first 65,536 colours are used; a larger file is refused.
constexpr size_t kColourFileLimit = size_t(1) << 20;

// Any read status other than Ok, including a file over the 1 MiB limit, yields default colours.
gumps::RadarColours ReadColours(const std::string& installDir) {
  const platform::RegularFileRead read =
      platform::ReadRegularFile(platform::JoinPath(installDir, "radarcol.mul"), kColourFileLimit);
  if (read.status != platform::FileReadStatus::Ok) return {};
  return gumps::RadarColours::Parse(read.bytes);
}

}  // namespace

RadarWorldSource::RadarWorldSource(data::FileManager& files, const std::string& installDir,
                                   WorldSession& world, const EnvironmentSession* environment)
    : files_(files), world_(world), environment_(environment), colours_(ReadColours(installDir)) {}

std::optional<gumps::RadarViewer> RadarWorldSource::Viewer() const {
  const world::WorldManager& world = world_.world();
  // With no player there is no viewer, so the radar has no point to centre on.
  if (!world.hasPlayer()) return std::nullopt;
  gumps::RadarViewer viewer;
  viewer.x = world.player().x;
  viewer.y = world.player().y;
  viewer.ghost = world_.context().state.dead;
  // `environment_` may be null, and then both lights keep RadarViewer's defaults.
  if (environment_) {
    viewer.globalLight = environment_->globalLight();
    viewer.personalLight = environment_->personalLight();
  }
  return viewer;
}

std::optional<gumps::MapBlockCells> RadarWorldSource::MapBlock(int blockX, int blockY) const {
  // Out-of-range block coordinates are refused before any record number is computed from them.
  if (blockX < 0 || blockY < 0 || blockX >= data::kMapBlocksX || blockY >= data::kMapBlocksY) {
    return std::nullopt;
  }
  const Bytes block = files_.GetRecord(data::FileId::Map0, data::MapBlockNumber(blockX, blockY));
  // A record shorter than a full block is refused rather than read past its end.
  if (block.size() < data::kMapBlockBytes) return std::nullopt;
  gumps::MapBlockCells cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    // Cells follow a 4-byte block header at 3 bytes each: a little-endian 16-bit value, then a
    // signed byte. For example, cell 2 starts at byte 10.
    const uint8_t* cell = block.data() + 4 + i * 3;
    cells[i] = data::MapCell{LoadLE16(cell), int8_t(cell[2])};
  }
  return cells;
}

std::vector<data::StaticRecord> RadarWorldSource::StaticsBlock(int blockX, int blockY) const {
  return data::ReadStaticsBlock(files_, blockX, blockY);
}

}  // namespace kv::app
