/*
 * A test fixture that creates a unique directory under the system temp directory and removes it,
 * with everything in it, when the fixture is destroyed. path() ends in '/', so File can append a
 * name directly. If mkdtemp fails, path_ stays empty and the destructor removes nothing.
 */
#pragma once
// A scratch directory removed with everything in it when the test ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kv::platform::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvplatformXXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why it is given the string's own
    // buffer.
    if (::mkdtemp(pattern.data())) path_ = pattern + "/";
  }
  ~TempDir() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }  // ends in '/'
  std::string File(const std::string& name) const { return path_ + name; }
  size_t EntryCount() const {
    size_t count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(path_)) ++count;
    return count;
  }

 private:
  std::string path_;
};

}  // namespace kv::platform::testing
