#pragma once
// Whether a walker can step from one cell into the next and at which altitude: the
// same test the client makes before it asks, so that client and server agree.
#include <optional>
#include <vector>

#include "terrain.h"

namespace kv::server {

inline constexpr int kDirectionDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kDirectionDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct CellContents {
  std::optional<LandCell> land;  // nothing: outside the map
  std::vector<TileObject> objects;
};

// The altitude of a walker at `startZ` in `from` after a step in direction `dir`
// (0..7) into `to`; nothing when `to` cannot be entered.
std::optional<int> StepAltitude(const CellContents& from, const CellContents& to, int startZ,
                                int dir);

// Land ids the walk test passes over as if they were not there.
bool IsIgnoredLand(uint16_t id);

}  // namespace kv::server
