#pragma once
// Where a program finds the generated demo install. Tests get the one that ctest's
// `demo_install` fixture writes for their build tree (KV_DEMO_INSTALL_DIR); programs
// run outside ctest (benchmarks) use $KV_DEMO_INSTALL when set, else generate one of
// their own into a scratch directory that goes away when they end.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generate.h"

namespace kv::demo_install {

class ScratchDemoInstall {
 public:
  ScratchDemoInstall() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvdemoXXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    root_ = pattern;
    std::string error;
    if (demo::GenerateInstall(root_ + "/install", 1, &error)) dir_ = root_ + "/install";
  }
  ~ScratchDemoInstall() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  ScratchDemoInstall(const ScratchDemoInstall&) = delete;
  ScratchDemoInstall& operator=(const ScratchDemoInstall&) = delete;

  // Empty when no install could be written.
  const std::string& dir() const { return dir_; }

 private:
  std::string root_;
  std::string dir_;
};

inline std::string Directory() {
#ifdef KV_DEMO_INSTALL_DIR
  return KV_DEMO_INSTALL_DIR;
#else
  if (const char* dir = std::getenv("KV_DEMO_INSTALL")) return dir;
  static const ScratchDemoInstall install;
  return install.dir();
#endif
}

}  // namespace kv::demo_install
