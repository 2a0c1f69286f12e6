/*
 * Holds the command-line options that were parsed, and any parse error. An absent runForSeconds
 * means no time limit. replaySpeed is a multiplier that defaults to 1 and is used only with
 * replay.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kv::app {

struct CommandLine {
  std::optional<std::string> home;
  bool headless = false;
  std::optional<double> runForSeconds;
  bool echoJournal = false;
  bool echoGumps = false;
  std::optional<std::string> screenshot;
  bool trace = false;
  bool dumpWorld = false;
  std::optional<std::string> inputScript;
  std::optional<std::string> audioOut;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  double replaySpeed = 1;
  bool version = false;
  bool help = false;
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the arguments were understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace kv::app
