/*
 * TempInstallDir creates a new directory under the system temporary path when it is built and
 * deletes it with all its contents when destroyed. Write and Read move raw bytes in and out of
 * files in it, and Exists checks for a name.
 */
#pragma once
// A temporary install directory for configuration files, removed afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace kv::config::testing {

class TempInstallDir {
 public:
  TempInstallDir() {
    std::random_device random;
    // Two random numbers in the name make it unlikely that two runs share a directory.
    path_ = std::filesystem::temp_directory_path() /
            ("kv-config-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempInstallDir() {
    // The error_code overload reports failure instead of throwing, and that failure is dropped
    // here.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted so that two objects never delete the same directory.
  TempInstallDir(const TempInstallDir&) = delete;
  TempInstallDir& operator=(const TempInstallDir&) = delete;

  // The trailing slash lets callers append a file name directly.
  std::string dir() const { return path_.string() + "/"; }

  void Write(const std::string& name, std::string_view bytes) const {
    // Binary mode keeps CR LF bytes exactly as given.
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace kv::config::testing
