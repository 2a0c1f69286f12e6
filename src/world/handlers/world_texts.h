/*
 * Holds the player-facing strings as inline constexpr views, so each has one definition across
 * translation units and needs no allocation. They are grouped by the server message that shows
 * them, and the lift rejection texts form an array indexed by the rejection reason, 0 to 4.
 * Spacing and line breaks inside a text are part of what is shown, such as the two spaces after
 * some full stops and the newlines in the character texts.
 */
#pragma once
// The texts the world messages show, exactly as the player reads them.
#include <array>
#include <string_view>

namespace kv::world::handlers::texts {

inline constexpr std::string_view kWelcome = "Welcome to Kelvane Online!";
// Shown in a message box with kErrorTitle as its title.
inline constexpr std::string_view kZChangeForNonPlayer = "Z change received for non-player object";
inline constexpr std::string_view kErrorTitle = "Error";

// Error popup (0x53).
inline constexpr std::string_view kIncorrectPassword =
    "You entered an incorrect password.  Closing...";
// A shorter form of kIncorrectPassword.
inline constexpr std::string_view kIncorrectPasswordShort = "Incorrect password.";
inline constexpr std::string_view kCharacterGone =
    "This character does not exist anymore.  You will have to recreate it.";
// Its newline is followed by a space, so the second line starts indented by one space.
inline constexpr std::string_view kCharacterGoneClosing = "Character does not exist.\n Closing...";
inline constexpr std::string_view kCharacterExists = "This character already exists.\nPlaying...";
inline constexpr std::string_view kAnotherCharacterOnline =
    "Another character from this account is currently online in this world.  You must either "
    "log in as that character or wait for it to time out.";
inline constexpr std::string_view kSynchronisationError =
    "An error has occurred in the synchronization between the login servers and this world.  "
    "Please close your client and try again.";
inline constexpr std::string_view kIdleWarning =
    "You have been idle for too long.  If you do not do anything in the next minute, you will "
    "be logged out.";
inline constexpr std::string_view kCouldNotAttach =
    "The client could not attach to the game server. It must have been taken down, please wait "
    "a few minutes and try again.";

// Lift rejected (0x27), by reason.
inline constexpr std::array<std::string_view, 5> kLiftRejected = {
    "You can not pick that up.",
    "That is too far away.",
    "That is out of sight.",
    "That item does not belong to you.  You'll have to steal it.",
    "You are already holding an item.",
};

// Following (0x15) and groups (0x39).
inline constexpr std::string_view kNoLongerFollowing = "No longer following.";
inline constexpr std::string_view kNowFollowing = "Now following.";
inline constexpr std::string_view kIllegalGroup = "Illegal group.";
inline constexpr std::string_view kRemovedFromGroup = "Removed from group.";
// Spoken over the player when the group message names the player as leader.
inline constexpr std::string_view kNowGrouped = "Now grouped.";

// Speech (0x1C, 0xAE): the journal form of a system line.
inline constexpr std::string_view kSystemPrefix = "[System]: ";

// Sequences (0x7B).
inline constexpr std::string_view kAlreadySequencing = "already sequencing!";
inline constexpr std::string_view kNotSequencing = "not sequencing!";

// Map command 8 (0x56).
inline constexpr std::string_view kEditDenied = "Request to edit denied.";

}  // namespace kv::world::handlers::texts
