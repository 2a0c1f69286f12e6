#pragma once
// Loads the player's window layout on entering the world and saves it on leaving and
// at exit. Records of windows this client cannot open (yet) are kept and written back
// unchanged, so a layout is never lost by a session that did not show those windows.
#include <cstdint>
#include <string>
#include <vector>

#include "gumps/desktop_file.h"

namespace kv::gumps {

class GumpManager;

class DesktopStore {
 public:
  explicit DesktopStore(std::string installDir) : installDir_(std::move(installDir)) {}

  // Reads the slot's file; a file of another character (serial) is ignored.
  void Load(int slot, uint32_t serial, GumpManager& manager);
  // Writes the layout of the slot last loaded; false when nothing was written.
  bool Save(const GumpManager& manager) const;
  // What Save would write.
  Desktop Current(const GumpManager& manager) const;
  bool loaded() const { return slot_ >= 0; }
  void Forget() { slot_ = -1; }

 private:
  std::string Path() const;

  std::string installDir_;
  int slot_ = -1;
  uint32_t serial_ = 0;
  std::vector<DesktopRecord> kept_;
};

}  // namespace kv::gumps
