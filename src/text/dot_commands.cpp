/*
 * Runs the first word of a command-mode line through a fixed table of eight words and their
 * handlers, passing the rest of the line as the argument. RunDotCommand strips leading blanks and
 * one dot, lowercases the word, and searches the table in order. On a match it may echo the
 * command as a system line before calling the handler. Handlers either print a system line through
 * the context's outlet or build a request in a local buffer of kCommandBytes and send it; several
 * words are recognised but do nothing.
 */
#include "text/dot_commands.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "net/requests/other_requests.h"

namespace kv::text {
namespace {

constexpr uint8_t kActionCommand = 0xC7;
constexpr uint8_t kHelpValue = 0;
constexpr size_t kCommandBytes = 320;

using Action = void (*)(std::string_view argument, DotCommandContext& context);

void Nothing(std::string_view, DotCommandContext&) {}

void Where(std::string_view, DotCommandContext& context) {
  // Before the player is placed, nothing is shown, not even a partial position.
  if (!context.place) return;
  // Copied into a std::string because snprintf needs a NUL-terminated text, which a string_view
  // need not be.
  const std::string map(context.mapName);
  char text[160];
  // snprintf cuts a long map name to fit the 160-byte buffer rather than writing past it.
  std::snprintf(text, sizeof text, "You are at: %d %d %d in %s.", context.place->x,
                context.place->y, context.place->z, map.c_str());
  context.outlet.SystemMessage(text);
}

void Act(std::string_view argument, DotCommandContext& context) {
  std::array<uint8_t, kCommandBytes> buffer{};
  context.outlet.Send(net::BuildCommand(buffer, kActionCommand, argument));
}

void HelpMe(std::string_view argument, DotCommandContext& context) {
  std::array<uint8_t, kCommandBytes> buffer{};
  context.outlet.Send(net::BuildHelpRequest(buffer, kHelpValue, argument));
}

void Version(std::string_view, DotCommandContext& context) {
  context.outlet.SystemMessage("KV Version " + std::string(context.version) + ".");
}

struct Command {
  std::string_view word;
  Action action;
};

constexpr std::array<Command, 8> kCommands = {{
    {"who", Nothing},
    {"where", Where},
    {"query", Nothing},
    {"fullscreen", Nothing},
    {"action", Act},
    {"helpme", HelpMe},
    {"version", Version},
    {"a", Nothing},
}};

}  // namespace

bool RunDotCommand(std::string_view line, DotCommandContext& context) {
  // Example: "  .Where now" gives start 2; the dot is dropped to leave "Where now", end is 5, word
  // "where", argument "now". Only one blank is skipped, so ".act  x" gives the argument " x".
  const size_t start = line.find_first_not_of(' ');
  line = start == std::string_view::npos ? std::string_view() : line.substr(start);
  if (!line.empty() && line.front() == '.') line.remove_prefix(1);
  const size_t end = line.find(' ');
  std::string word(line.substr(0, end));
  for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view argument =
      end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
  for (const Command& command : kCommands) {
    // Whole-word match after lowercasing, so "a" matches only "a" and never acts as a prefix of
    // "action".
    if (command.word != word) continue;
    if (context.echo) {
      context.outlet.SystemMessage("." + word + " " + std::string(argument));
    }
    command.action(argument, context);
    return true;
  }
  // An unknown word is neither echoed nor sent.
  return false;
}

}  // namespace kv::text
