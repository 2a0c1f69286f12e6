#pragma once
// What the radar reads, from the running client: the player's place and the light of
// the moment, the map and statics through the data files, and "radarcol.mul" from the
// install, read once (a missing or unreadable file leaves every colour 0).
#include <string>

#include "app/environment_session.h"
#include "app/world_session.h"
#include "data/file_manager.h"
#include "gumps/radar_source.h"

namespace kv::app {

class RadarWorldSource final : public gumps::RadarSource {
 public:
  // Every part must outlive the source.
  RadarWorldSource(data::FileManager& files, const std::string& installDir, WorldSession& world,
                   const EnvironmentSession* environment);

  std::optional<gumps::RadarViewer> Viewer() const override;
  std::optional<gumps::MapBlockCells> MapBlock(int blockX, int blockY) const override;
  std::vector<data::StaticRecord> StaticsBlock(int blockX, int blockY) const override;
  const gumps::RadarColours& Colours() const override { return colours_; }

 private:
  data::FileManager& files_;
  WorldSession& world_;
  const EnvironmentSession* environment_;
  gumps::RadarColours colours_;
};

}  // namespace kv::app
