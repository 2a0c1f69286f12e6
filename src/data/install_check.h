#pragma once
// Verifies an install before it is used: every table file present, every index entry
// inside its data file, the records each format can check on its own, and the files
// read whole at start-up. Data that decodes to nothing otherwise shows only as a
// missing picture or a blank text; this names the file and the entry at fault.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "data/data_files_table.h"
#include "data/install_problem.h"

namespace kv::data {

class InstallCheck {
 public:
  // Table files are looked for in `installDir`, then in `cdDir` when it is set, as the
  // data-file manager opens them; every other file lives in `installDir`.
  explicit InstallCheck(std::string installDir, std::string cdDir = {});

  // Runs every check; problems() then holds what was found.
  void Run();

  // One entry per line to show. A file with many faulty entries lists the first few
  // and then one line that counts the rest.
  const InstallProblems& problems() const { return listed_; }
  // Every problem found, the unlisted ones included.
  size_t problemCount() const { return count_; }
  bool clean() const { return count_ == 0; }
  // One line: "install check: no problems" or the count and the files at fault.
  std::string Summary() const;

 private:
  void CheckTableFiles();
  void CheckIndexedPair(FileId indexFile, Bytes index, Bytes data);
  void CheckEntry(FileId indexFile, uint32_t entry, Bytes index, Bytes data);
  void CheckFixedRecords(FileId file, uint64_t size);
  void Add(std::string_view file, std::string text);
  void AddAll(const InstallProblems& found);
  void ListUnlisted();

  std::string installDir_;
  std::string cdDir_;
  InstallProblems listed_;
  size_t count_ = 0;
  // Per file at fault, in the order first found: how many of its problems were found.
  std::vector<std::pair<std::string, size_t>> perFile_;
};

}  // namespace kv::data
