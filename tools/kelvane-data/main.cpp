// kelvane-data: builds installs of the game data files and reports on them.
//   kelvane-data generate --out DIR [--seed N]
//   kelvane-data info --home DIR [--land ID] [--static ID] [--cell X Y] [--multi N]
//   kelvane-data info --check --home DIR
//   kelvane-data iff FILE
//   kelvane-data --help | --version
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "generate.h"
#include "iff_dump.h"
#include "install_info.h"
#if __has_include("artgen/export.h")
#include "artgen/export.h"  // kelvane-data export --home DIR --out DIR KIND RANGE
#define KV_DATA_EXPORT 1
#endif

namespace {

// The same text serves Usage on stderr and Help on stdout.
constexpr const char* kUsage =
    "usage:\n"
    "  kelvane-data generate --out DIR [--seed N]\n"
    "  kelvane-data info --home DIR [--land ID] [--static ID] [--cell X Y] [--multi N]\n"
    "  kelvane-data info --check --home DIR\n"
    "  kelvane-data iff FILE\n"
    "  kelvane-data --help | --version\n"
    "  generate        write a complete demo install into DIR (a fixed world for each seed;\n"
    "                  DIR/demo-generator.txt records the generator's version)\n"
    "  info            report on the install in DIR: file sizes, and the land tile,\n"
    "                  static tile, map cell or multi asked for; with --check, verify\n"
    "                  every data file and name each problem (status 1 when any)\n"
    "  iff             list the FORMs and CHUNKs of an IFF file (the language texts)\n"
    "  --version       print the program's and the demo generator's versions\n"
    "IDs may be decimal or 0x-prefixed hexadecimal.\n";

// A mistaken command line: the usage on stderr and status 2.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

int Help() {
  std::cout << kUsage;
  return 0;
}

int Version() {
  std::cout << "kelvane-data " << KV_PROJECT_VERSION << "\n"
            << "demo generator " << kv::demo::kGeneratorVersion << "\n";
  return 0;
}

// Base 0 lets strtoll take decimal, 0x-prefixed hexadecimal and also 0-prefixed octal, so "010"
// reads as 8. The whole text must be consumed, so "12x" and "" are rejected.
bool ParseNumber(const std::string& text, long long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 0);
  return end && *end == 0;
}

// Options may come in any order, and a repeated one keeps its last value. An unknown word, a flag
// without its value or a missing --out gives the usage and status 2, while a failed generation
// prints its error and returns 1.
int Generate(const std::vector<std::string>& args) {
  std::string out;
  long long seed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i] == "--seed" && i + 1 < args.size()) {
      if (!ParseNumber(args[++i], &seed)) return Usage();
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  std::string error;
  // The seed is converted to 32 bits, so only its low 32 bits choose the world.
  if (!kv::demo::GenerateInstall(out, uint32_t(seed), &error)) {
    std::cerr << "kelvane-data: " << error << "\n";
    return 1;
  }
  std::cout << "demo install written to " << out << "\n";
  return 0;
}

int Info(const std::vector<std::string>& args) {
  kv::demo::InfoRequest request;
  for (size_t i = 0; i < args.size(); ++i) {
    long long a = 0, b = 0;
    // Consumes the next argument when there is one. It returns false when none is left or when
    // that argument is not a number, so the option falls through to the usage branch.
    auto next = [&](long long* value) {
      return i + 1 < args.size() && ParseNumber(args[++i], value);
    };
    if (args[i] == "--home" && i + 1 < args.size()) {
      request.home = args[++i];
    } else if (args[i] == "--check") {
      request.check = true;
    } else if (args[i] == "--land" && next(&a)) {
      request.landId = uint32_t(a);
    } else if (args[i] == "--static" && next(&a)) {
      request.staticId = uint32_t(a);
    } else if (args[i] == "--cell" && next(&a) && next(&b)) {
      request.cell = std::pair<int, int>(int(a), int(b));
    } else if (args[i] == "--multi" && next(&a)) {
      request.multi = uint32_t(a);
    } else {
      return Usage();
    }
  }
  // --home is the only option required here; --check and the query options are not checked against
  // each other.
  if (request.home.empty()) return Usage();
  return kv::demo::ShowInstallInfo(request, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // The program name is left out; the first remaining word picks the command, and the rest go to
  // its handler.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") return Help();
  if (command == "--version") return Version();
  if (command == "generate") return Generate(args);
  if (command == "info") return Info(args);
  if (command == "iff") {
    // iff takes exactly one argument, the file to list.
    if (args.size() != 1) return Usage();
    return kv::demo::DumpIff(args[0], std::cout, std::cerr);
  }
#ifdef KV_DATA_EXPORT
  // Export receives the untrimmed argc and argv, with the program name and the command word
  // included. It exists only in builds where the artgen header was found.
  if (command == "export") return kv::artgen::RunExport(argc, argv);
#endif
  return Usage();
}
