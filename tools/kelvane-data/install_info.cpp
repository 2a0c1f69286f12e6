/*
 * Answers the info command for an install directory. With the check flag it only runs the install
 * check, printing each problem and a summary. Otherwise it opens the data files and loads the
 * patches and tile data. It then prints either a table of files with the tile data and overview
 * status, or, when any detail was requested, only the requested land tile, static tile, map cell
 * with its statics, and multi, in that order.
 */
#include "install_info.h"

#include <iomanip>
#include <sstream>

#include "data/file_manager.h"
#include "data/install_check.h"
#include "data/map_reader.h"
#include "data/multi_reader.h"
#include "data/overview_map.h"
#include "data/statics_reader.h"
#include "data/tile_data.h"
#include "data/tile_flags.h"
#include "platform/files.h"

namespace kv::demo {
namespace {

std::string Hex(uint32_t value) {
  std::ostringstream text;
  // Pads to at least four hex digits, so 1000 prints as 0x03E8; larger values print wider.
  text << "0x" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << value;
  return text.str();
}

void PrintFiles(data::FileManager& files, std::ostream& out) {
  out << std::left << std::setw(16) << "file" << std::right << std::setw(12) << "bytes"
      << std::setw(10) << "records"
      << "  from\n";
  for (const data::DataFileInfo& info : data::kDataFiles) {
    out << std::left << std::setw(16) << info.name << std::right << std::setw(12)
        << files.FileSize(info.id) << std::setw(10);
    // Files without a fixed record size show a dash in place of a record count.
    if (info.recordSize > 0) {
      out << files.RecordCount(info.id);
    } else {
      out << "-";
    }
    out << "  " << (files.onHardDisk(info.id) ? "HD" : "CD") << "\n";
  }
  out << "table patches: " << files.TablePatches().size() << "\n";
}

void PrintLand(const data::TileData& tiles, uint32_t id, std::ostream& out) {
  const data::LandTileData& land = tiles.Land(id);
  out << "land " << Hex(id) << " \"" << land.Name() << "\" flags "
      << data::TileFlagNames(land.flags) << " texture " << land.textureId << "\n";
}

void PrintStatic(const data::TileData& tiles, uint32_t id, std::ostream& out) {
  const data::StaticTileData& tile = tiles.Static(id);
  out << "static " << Hex(id) << " \"" << tile.Name() << "\" flags "
      << data::TileFlagNames(tile.flags) << " height " << int(tile.height) << " weight "
      << int(tile.weight) << " quality " << int(tile.quality) << " anim " << tile.animId << "\n";
}

void PrintCell(data::FileManager& files, const data::TileData& tiles, int x, int y,
               std::ostream& out) {
  data::MapReader map = data::MapReader::FromFiles(files);
  std::array<int8_t, 4> corners = map.CornerZ(x, y);
  int z = map.LandZ(x, y);
  out << "cell " << x << "," << y << ": land " << Hex(map.LandTile(x, y)) << " z " << z
      << " corners " << int(corners[0]) << "," << int(corners[1]) << "," << int(corners[2]) << ","
      << int(corners[3]) << (map.IsFlat(x, y, z) ? " flat" : " not flat") << "\n  ";
  PrintLand(tiles, map.LandTile(x, y), out);
  // The land lines above are printed for any coordinates, but statics are read only for cells
  // inside the map.
  if (!data::InsideMap(x, y)) return;
  for (const data::StaticRecord& record : data::ReadStaticsBlock(files, x / 8, y / 8)) {
    // The block's statics are filtered down to the requested cell using its in-block offset.
    if (record.x != x % 8 || record.y != y % 8) continue;
    out << "  z " << int(record.z) << " hue " << record.hue << " ";
    PrintStatic(tiles, record.graphic, out);
  }
}

void PrintMulti(data::FileManager& files, uint32_t number, std::ostream& out) {
  std::optional<data::MultiDescription> multi = data::MultiComponents(files, number);
  if (!multi) {
    out << "multi " << Hex(number) << ": absent\n";
    return;
  }
  out << "multi " << Hex(number) << ": graphic " << Hex(multi->graphic) << ", "
      << multi->components.size() << " components\n";
  for (const data::MultiComponent& part : multi->components) {
    out << "  " << Hex(part.graphic) << " at " << part.x << "," << part.y << "," << part.z << "\n";
  }
}

int CheckInstall(const std::string& home, std::ostream& out) {
  data::InstallCheck check(home);
  check.Run();
  for (const data::InstallProblem& problem : check.problems()) out << problem.Line() << "\n";
  out << check.Summary() << "\n";
  // The exit status is 0 only when the check found no problems.
  return check.clean() ? 0 : 1;
}

}  // namespace

int ShowInstallInfo(const InfoRequest& request, std::ostream& out, std::ostream& err) {
  if (request.check) return CheckInstall(request.home, out);
  data::DataOptions options;
  options.installDir = request.home;
  data::FileManager files(options);
  // OpenAll returns a value only on failure; the message goes to err and the status is 1.
  if (std::optional<data::DataError> failed = files.OpenAll()) {
    err << failed->title << ": " << failed->text << "\n";
    return 1;
  }
  // Patches are loaded first because their table patches are passed to LoadTileData.
  files.LoadPatches();
  // Existence is checked on its own so that the summary can report whether tiledata.mul was
  // present.
  bool haveTiles = platform::FileExists(platform::JoinPath(request.home, data::kTileDataFileName));
  data::TileData tiles = data::LoadTileData(request.home, files.TablePatches());

  // Any detail request suppresses the summary, and several details can be printed together in one
  // run.
  bool detail = request.landId || request.staticId || request.cell || request.multi;
  if (!detail) {
    out << "install " << request.home << "\n";
    PrintFiles(files, out);
    out << "tiledata.mul: " << (haveTiles ? "loaded" : "missing") << "\n";
    std::optional<data::OverviewImage> overview =
        data::OverviewImage::Load(platform::JoinPath(request.home, data::kOverviewFileName));
    if (overview) {
      out << "mzarizup.rle: " << overview->width() << " x " << overview->height() << ", "
          << overview->LandPixelCount() << " land pixels\n";
    } else {
      out << "mzarizup.rle: missing or unreadable\n";
    }
  }
  if (request.landId) PrintLand(tiles, *request.landId, out);
  if (request.staticId) PrintStatic(tiles, *request.staticId, out);
  if (request.cell) PrintCell(files, tiles, request.cell->first, request.cell->second, out);
  if (request.multi) PrintMulti(files, *request.multi, out);
  files.CloseAll();
  return 0;
}

}  // namespace kv::demo
