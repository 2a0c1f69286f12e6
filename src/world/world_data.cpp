/*
 * Backs the world data with the data files: the map reader is built once in the constructor, while
 * each statics block or multi request reads the files again.
 */
#include "world/world_data.h"

#include "data/file_manager.h"

namespace kv::world {

FileWorldData::FileWorldData(data::FileManager& files, const data::TileData& tiles)
    : files_(files), tiles_(tiles), map_(data::MapReader::FromFiles(files)) {}

std::vector<data::StaticRecord> FileWorldData::StaticsBlock(int blockX, int blockY) {
  return data::ReadStaticsBlock(files_, blockX, blockY);
}

std::optional<data::MultiDescription> FileWorldData::Multi(uint32_t number) {
  return data::MultiComponents(files_, number);
}

}  // namespace kv::world
