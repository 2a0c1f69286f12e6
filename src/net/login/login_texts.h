/*
 * Holds the login texts as compile-time constants, with reason tables for login and delete
 * refusals. ReasonOrDefault looks a reason byte up in a table and falls back to a given text. The
 * status lines are used exactly as written, trailing spaces included.
 */
#pragma once
// Every text the login sequence shows: status lines, refusals and failures.
#include <cstdint>
#include <string_view>

namespace kv::net::login::texts {

inline constexpr std::string_view kConnecting = "Connecting...";
inline constexpr std::string_view kVerifyingAccount = "Verifying Account... ";
inline constexpr std::string_view kEnteringWorld = "Entering Velmora... ";
inline constexpr std::string_view kCreatingCharacter = "Creating character... ";
inline constexpr std::string_view kDeletingCharacter = "Deleting character...";
inline constexpr std::string_view kChangingPassword = "Changing password...";

inline constexpr std::string_view kCouldNotConnect =
    "Couldn't connect to Kelvane Online.  Please try again in a few moments.";
inline constexpr std::string_view kServersDown =
    "The Kelvane Online servers are currently down, please try again in a few moments.";
inline constexpr std::string_view kServerFull =
    "The server you have selected is full, sorry for the inconvenience.  Please use another "
    "server or try again later.";
inline constexpr std::string_view kCouldNotAttach =
    "The client could not attach to the game server. It must have been taken down, please "
    "wait a few minutes and try again.";
inline constexpr std::string_view kUnreadableReply =
    "The server's reply could not be read.  Please try again in a few moments.";
inline constexpr std::string_view kNoCharacterToLogin = "No character to login with.";

inline constexpr std::string_view kServerListHeading =
    "Sorted by time zone.  Best service likely with first selection.";
inline constexpr std::string_view kUnknownServer = "Unknown Server";

// The reason byte of a login refusal (0x82) that sends the client back to the start.
inline constexpr uint8_t kReturnToStartReason = 254;

// Pairs a reason byte with its text. Entries are matched by the byte, not by their position in a
// table.
struct ReasonText {
  uint8_t reason;
  std::string_view text;
};

inline constexpr ReasonText kLoginRefusals[] = {
    {0,
     "This account doesn't exist. If you just created or updated your account on the web "
     "site, it may take a few minutes to be transmitted to Brannock."},
    {1, "Someone is already using this account."},
    {2,
     "This account has been blocked. Please visit the account page at "
     "www.kelvane-online.com/account for more information."},
    {3, "Your account credentials are invalid. Check your user ID and password and try again."},
};
inline constexpr std::string_view kLoginRefusedOther =
    "There is some problem communicating with Brannock. Please restart Kelvane Online and try "
    "again.";

inline constexpr ReasonText kDeleteRefusals[] = {
    {0, "That character password is invalid."},
    {1, "That character does not exist."},
    {2, "That character is being played right now."},
    {3,
     "That character is not old enough to delete. The character must be 7 days old before it "
     "can be deleted."},
    {4, "That character is currently queued for backup and cannot be deleted."},
};
inline constexpr std::string_view kDeleteRefusedOther = "Couldn't carry out your request.";

// Scans the table in order and returns the first entry whose byte matches. For kDeleteRefusals,
// reason 4 gives the backup-queue text and reason 7 gives `otherwise`. The returned views refer to
// constants, so they outlive any call.
template <size_t N>
constexpr std::string_view ReasonOrDefault(const ReasonText (&table)[N], uint8_t reason,
                                           std::string_view otherwise) {
  for (const ReasonText& entry : table) {
    if (entry.reason == reason) return entry.text;
  }
  return otherwise;
}

}  // namespace kv::net::login::texts
