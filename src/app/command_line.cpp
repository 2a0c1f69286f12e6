/*
 * Turns the argument list into a CommandLine. Flags set booleans, and options take the argument
 * that follows them as their value. Parsing stops at the first problem and reports it in `error`,
 * keeping whatever was set before it. Given twice, the later value of an option wins.
 */
#include "app/command_line.h"

#include <cstdlib>

namespace kv::app {

namespace {

// On success `i` is left on the value, so the loop's increment moves past it; when the option is
// the last argument there is no value and nothing is taken.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value) {
  if (i + 1 >= args.size()) return false;
  value = args[++i];
  return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  CommandLine& o = parsed.options;
  // args holds only the arguments; an argument that matches nothing is an error, not a file name.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--echo-journal") {
      o.echoJournal = true;
    } else if (arg == "--echo-gumps") {
      o.echoGumps = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--dump-world") {
      o.dumpWorld = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--home" || arg == "--screenshot" || arg == "--run-for" ||
               arg == "--input-script" || arg == "--audio-out" || arg == "--record" ||
               arg == "--replay" || arg == "--replay-speed") {
      if (!TakeValue(args, i, value)) {
        parsed.error = arg + " needs a value";
        return parsed;
      }
      if (arg == "--home") {
        o.home = value;
      } else if (arg == "--audio-out") {
        o.audioOut = value;
      } else if (arg == "--record") {
        o.record = value;
      } else if (arg == "--replay") {
        o.replay = value;
      } else if (arg == "--replay-speed") {
        char* end = nullptr;
        const double speed = std::strtod(value.c_str(), &end);
        // The whole text must be a number: "2x" leaves `end` on 'x', and "" leaves it at the
        // start. The `!(speed > 0)` form rejects zero and negatives as well as NaN.
        if (end == value.c_str() || *end != '\0' || !(speed > 0)) {
          parsed.error = "--replay-speed needs a positive number, not '" + value + "'";
          return parsed;
        }
        o.replaySpeed = speed;
      } else if (arg == "--input-script") {
        o.inputScript = value;
      } else if (arg == "--screenshot") {
        o.screenshot = value;
      } else {
        char* end = nullptr;
        double seconds = std::strtod(value.c_str(), &end);
        if (end == value.c_str() || *end != '\0' || seconds < 0) {
          parsed.error = "--run-for needs a number of seconds, not '" + value + "'";
          return parsed;
        }
        o.runForSeconds = seconds;
      }
    } else {
      parsed.error = "unknown argument '" + arg + "'";
      return parsed;
    }
  }
  // Checked after the loop, so the order of the two options does not matter; the parsed options
  // are still returned along with the error.
  if (o.record && o.replay) parsed.error = "--record and --replay cannot go together";
  return parsed;
}

// Every option the parser accepts is listed here; new options need to be added to both.
std::string UsageText() {
  return "usage: kelvane [--home DIR] [--headless] [--run-for SECONDS] [--echo-journal]\n"
         "               [--echo-gumps] [--screenshot FILE.png] [--trace] [--dump-world]\n"
         "               [--input-script FILE] [--audio-out FILE.wav] [--record FILE]\n"
         "               [--replay FILE [--replay-speed N]] [--version] [--help]\n"
         "  --home DIR         install directory (default: $KELVANE_HOME, else the\n"
         "                     executable's directory)\n"
         "  --headless         no window; everything else runs, drawing included\n"
         "  --run-for S        leave after S seconds as if the window had been closed\n"
         "  --echo-journal     print every journal and system line to stdout\n"
         "  --echo-gumps       print every window opened or closed to stdout\n"
         "  --screenshot F     save the screen as a PNG file at exit\n"
         "  --trace            log every message sent or received to stderr\n"
         "  --dump-world       print a summary of the world model at exit\n"
         "  --input-script F   headless only: keys, typed text and the pointer at given\n"
         "                     times (see the README)\n"
         "  --audio-out F      mix the sound effects without a sound card and write\n"
         "                     everything heard as a WAV file at exit (no music)\n"
         "  --record F         write what the servers sent and what the player did to F as\n"
         "                     the session goes (never the password; see docs/recording.md)\n"
         "  --replay F         play a recording back without a network, sending nothing;\n"
         "                     the client leaves at its end\n"
         "  --replay-speed N   replay N times faster (default 1)\n"
         "  --version          print the version and exit\n"
         "  --help             print this text and exit\n"
         "Close the window, press Alt+F4 or send SIGINT/SIGTERM to leave.\n";
}

}  // namespace kv::app
