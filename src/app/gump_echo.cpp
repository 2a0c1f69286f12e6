/*
 * Formats one line per window opened or closed and records each kind seen. The kind sets always
 * fill. The lines are written only when an output stream was given.
 */
#include "app/gump_echo.h"

namespace kv::app {

namespace {

std::string Hex(uint32_t serial) {
  char text[16];
  // Always eight upper-case hex digits. For example, serial 0x1A2B prints as 0x00001A2B.
  std::snprintf(text, sizeof text, "0x%08X", unsigned(serial));
  return text;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    auto byte = uint8_t(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(byte));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace

std::string GumpEcho::OpenedLine(std::string_view kind, uint32_t serial, int x, int y, int width,
                                 int height, std::string_view title) {
  return "[Gump] open " + std::string(kind) + " " + Hex(serial) + " " + std::to_string(x) + " " +
         std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height) + " " +
         Quoted(title);
}

std::string GumpEcho::ClosedLine(std::string_view kind, uint32_t serial) {
  return "[Gump] close " + std::string(kind) + " " + Hex(serial);
}

void GumpEcho::Opened(std::string_view kind, uint32_t serial, int x, int y, int width, int height,
                      std::string_view title) {
  // The transparent comparator lets find take the string_view as it is, so a std::string is built
  // only for a new kind.
  if (opened_.find(kind) == opened_.end()) opened_.emplace(kind);
  if (out_) Print(OpenedLine(kind, serial, x, y, width, height, title));
}

void GumpEcho::Closed(std::string_view kind, uint32_t serial) {
  if (closed_.find(kind) == closed_.end()) closed_.emplace(kind);
  if (out_) Print(ClosedLine(kind, serial));
}

void GumpEcho::Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  // Flushed after every line, so a test reading the pipe sees each line at once.
  std::fflush(out_);
}

}  // namespace kv::app
