#pragma once
// --echo-gumps: every window the client opens or closes, one line each on stdout, so
// end-to-end tests can wait for a window and read where it is:
//   [Gump] open <kind> <serial as 0x hex> <x> <y> <w> <h> "<title or first text>"
//   [Gump] close <kind> <serial>
// <kind> is the gump's class name. The title is quoted, with '"' and '\' escaped and
// control characters written as \xNN, so a line never breaks.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kv::app {

class GumpEcho {
 public:
  // Lines go to `out`; nullptr prints nothing (the flag is off).
  explicit GumpEcho(std::FILE* out = nullptr) : out_(out) {}

  void Opened(std::string_view kind, uint32_t serial, int x, int y, int width, int height,
              std::string_view title);
  void Closed(std::string_view kind, uint32_t serial);

  static std::string OpenedLine(std::string_view kind, uint32_t serial, int x, int y, int width,
                                int height, std::string_view title);
  static std::string ClosedLine(std::string_view kind, uint32_t serial);

 private:
  void Print(const std::string& line);

  std::FILE* out_;
};

}  // namespace kv::app
