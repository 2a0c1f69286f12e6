/*
 * Holds the texts and window titles the start-up checks show to the player, plus two name strings
 * kept with them. Nothing here runs; it only defines constants.
 */
#pragma once
// The start-up checks' message texts and titles, as the player sees them.

namespace kv::app::texts {

// Each text is a pointer to a string literal with static storage, so it can be stored or passed
// freely.
inline constexpr const char* kNotInstalled =
    "Kelvane Online does not appear to be installed correctly on your system.\n\n"
    "Please re-install KV by running the setup.exe program located on your KV CD-ROM";
inline constexpr const char* kAnotherInstance = "Another instance of KV is already running.";
inline constexpr const char* kPatcherRunning = "An instance of KV Patch is already running.";
inline constexpr const char* kColourMode =
    "ERROR: Kelvane Online requires that Windows be in 16-bit color mode in order to run.\n\n"
    "Please go to the Windows Display Settings in the Control Panel and change the color "
    "setting before attempting to run KV.";
inline constexpr const char* kErrorTitle = "ERROR";
inline constexpr const char* kColourModeTitle = "Error: Color Mode";
inline constexpr const char* kConfigTitle = "Configuration";
inline constexpr const char* kClientLockName = "KvClientApp";
inline constexpr const char* kPatcherLockName = "KvPatchApp";

}  // namespace kv::app::texts
