#pragma once
// The texts the movement code shows.
#include <cstdint>
#include <string_view>

namespace kv::world::movement::texts {

// The colours of texts the client says over the player itself.
inline constexpr uint16_t kClientTextHue = 946;
inline constexpr uint16_t kClientTextFont = 3;

inline constexpr std::string_view kOuch = "ouch!";
inline constexpr std::string_view kMovesPerTileZero = "MovesPerTile()==0";
inline constexpr std::string_view kMovesPerTileTitle = "UpdateMovement:";
inline constexpr std::string_view kGetZValDirection =
    "Someone tried to call GetZVal with theDir not between 0 and 7";
inline constexpr std::string_view kGetZValTitle = "Bugger";
inline constexpr std::string_view kPathfinding = "Pathfinding!";
inline constexpr std::string_view kCantGetThere = "Can't get there";
inline constexpr std::string_view kOutOfMemory = "Failed to calloc memory.";
inline constexpr std::string_view kOutOfMemoryTitle = "Oops.";
// printf formats: the goal of a server's path request, before and after the search.
inline constexpr const char* kPathGoalFormat = "%d %d %d";
inline constexpr const char* kPathfindingToFormat = "Pathfinding to %d, %d, %d.";
inline constexpr std::string_view kNowFollowing = "Now following.";
inline constexpr std::string_view kStoppedFollowing = "Stopped following.";
inline constexpr std::string_view kNotFollowing = "Not following.";

}  // namespace kv::world::movement::texts
