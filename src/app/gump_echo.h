#pragma once
// --echo-gumps: every window the client opens or closes, one line each on stdout, so
// end-to-end tests can wait for a window and read where it is:
//   [Gump] open <kind> <serial as 0x hex> <x> <y> <w> <h> "<title or first text>"
//   [Gump] close <kind> <serial>
// <kind> is the gump's class name. The title is quoted, with '"' and '\' escaped and
// control characters written as \xNN, so a line never breaks.
// It also remembers which kinds have opened and closed, for input scripts that wait for a window.
#include <cstdint>
#include <cstdio>
#include <set>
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
  bool HasOpened(std::string_view kind) const { return opened_.find(kind) != opened_.end(); }
  bool HasClosed(std::string_view kind) const { return closed_.find(kind) != closed_.end(); }

  static std::string OpenedLine(std::string_view kind, uint32_t serial, int x, int y, int width,
                                int height, std::string_view title);
  static std::string ClosedLine(std::string_view kind, uint32_t serial);

 private:
  void Print(const std::string& line);

  std::FILE* out_;
  std::set<std::string, std::less<>> opened_, closed_;
};

}  // namespace kv::app
