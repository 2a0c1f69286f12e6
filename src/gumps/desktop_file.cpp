#include "gumps/desktop_file.h"

#include <array>

namespace kv::gumps {
namespace {

const std::array<std::vector<int>, 12>& Layouts() {
  static const std::array<std::vector<int>, 12> layouts = {{
      {4, 4, 1},                 // 0 paperdoll: x, y, minimized
      {4, 4, 1},                 // 1 status
      {4, 4, 1, 2, 2},           // 2 text: x, y, minimized, width, height
      {},                        // 3 never written
      {4, 4, 1, 2, 2},           // 4 skills
      {},                        // 5 never written
      {4, 4, 1},                 // 6 options
      {4, 4, 1},                 // 7 fighting style
      {4, 4, 1},                 // 8 spell icon: x, y, spell number
      {4, 4},                    // 9 chat sub-window
      {4, 4, 4, 4, 4, 4, 4, 4},  // 10 chat: x, y, w, h, two layout values, minimized, open
      {4, 4, 4, 4, 4, 4},        // 11 game area: corner, window left/top, width, height
  }};
  return layouts;
}

}  // namespace

std::string DesktopFileName(int slot) {
  if (slot < 0 || slot > 4) return {};
  return "desktop.kv" + std::to_string(slot + 1);
}

const std::vector<int>& DesktopFieldWidths(uint8_t type) {
  static const std::vector<int> none;
  return type < Layouts().size() ? Layouts()[type] : none;
}

std::optional<Desktop> ParseDesktop(Bytes file) {
  Reader r(file, Endian::Little);
  Desktop desktop;
  desktop.serial = r.U32();
  if (!r.ok()) return std::nullopt;
  while (r.remaining() > 0) {
    DesktopRecord record;
    record.type = r.U8();
    const std::vector<int>& widths = DesktopFieldWidths(record.type);
    if (widths.empty()) break;
    for (int width : widths) {
      record.values.push_back(width == 4   ? int32_t(r.U32())
                              : width == 2 ? int32_t(r.U16())
                                           : int32_t(r.U8()));
    }
    if (!r.ok()) break;
    desktop.records.push_back(std::move(record));
  }
  return desktop;
}

std::string SerializeDesktop(const Desktop& desktop) {
  std::string out;
  auto put = [&out](uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
  };
  put(desktop.serial, 4);
  for (const DesktopRecord& record : desktop.records) {
    const std::vector<int>& widths = DesktopFieldWidths(record.type);
    if (widths.empty() || widths.size() != record.values.size()) continue;
    put(record.type, 1);
    for (size_t i = 0; i < widths.size(); ++i) put(uint32_t(record.values[i]), widths[i]);
  }
  return out;
}

}  // namespace kv::gumps
