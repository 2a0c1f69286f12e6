/*
 * Checks an installed data set and gathers its problems into a per-file capped list and a one-line
 * summary. Run resets the results and checks the table files first. It collects the side-file
 * checks into one list and adds that list after them. Only then does it append the overflow lines,
 * so these follow every listed problem. Each problem goes through Add, which counts it in the
 * total and in its file's tally.
 */
#include "data/install_check.h"

#include <algorithm>
#include <array>

#include "data/index_record.h"
#include "data/install_entry_checks.h"
#include "data/install_side_files.h"
#include "data/map_reader.h"
#include "platform/files.h"
#include "platform/mapped_file.h"

namespace kv::data {

namespace {

// Faulty entries listed one per line for each file; the rest are counted in one line.
constexpr size_t kListedPerFile = 8;
constexpr uint32_t kStaticsIndexEntries = uint32_t(kMapBlocksX) * kMapBlocksY;

std::string Name(FileId file) { return std::string(InfoOf(file).name); }

// The data file of an indexed pair is the file right after its index in the table.
FileId DataFileOf(FileId indexFile) { return FileId(Index(indexFile) + 1); }

bool IsIndexFile(FileId file) {
  return InfoOf(file).recordSize == int32_t(kIndexRecordSize) && Index(file) + 1 < kDataFileCount &&
         InfoOf(DataFileOf(file)).recordSize == kVariableRecords;
}

}  // namespace

InstallCheck::InstallCheck(std::string installDir, std::string cdDir)
    : installDir_(std::move(installDir)), cdDir_(std::move(cdDir)) {}

void InstallCheck::Run() {
  listed_.clear();
  perFile_.clear();
  count_ = 0;
  CheckTableFiles();
  InstallProblems side;
  CheckTileDataFile(installDir_, side);
  CheckHuesFile(installDir_, side);
  CheckAsciiFontsFile(installDir_, side);
  CheckUnicodeFontFiles(installDir_, side);
  CheckAnimTableFiles(installDir_, side);
  CheckPaletteFile(installDir_, side);
  CheckPatchFile(installDir_, side);
  AddAll(side);
  ListUnlisted();
}

void InstallCheck::CheckTableFiles() {
  // Every file is opened in the first loop, so the second loop has both the index and the data of
  // a pair mapped when it checks them.
  std::array<platform::MappedFile, kDataFileCount> files;
  std::array<bool, kDataFileCount> present{};
  for (const DataFileInfo& info : kDataFiles) {
    size_t i = Index(info.id);
    // Tries the install directory first, and the CD directory only when one is set and the file is
    // missing from the install.
    present[i] = files[i].OpenReadOnly(platform::JoinPath(installDir_, info.name)) ||
                 (!cdDir_.empty() && files[i].OpenReadOnly(platform::JoinPath(cdDir_, info.name)));
    if (!present[i]) {
      Add(info.name, cdDir_.empty() ? "missing" : "missing from both the install and the CD");
    }
  }
  for (const DataFileInfo& info : kDataFiles) {
    size_t i = Index(info.id);
    // Files without a fixed record size get no size checks.
    if (!present[i] || info.recordSize <= 0) continue;
    CheckFixedRecords(info.id, files[i].size());
    if (IsIndexFile(info.id) && present[i + 1])
      CheckIndexedPair(info.id, files[i].bytes(), files[i + 1].bytes());
  }
}

void InstallCheck::CheckFixedRecords(FileId file, uint64_t size) {
  const uint64_t recordSize = uint64_t(InfoOf(file).recordSize);
  // The map file must have its exact size; once that check fails, no other check is run on it.
  if (file == FileId::Map0 && size != kMapFileBytes) {
    Add(Name(file), std::to_string(size) + " bytes, expected " + std::to_string(kMapFileBytes) +
                        " (768 x 512 blocks of 196 bytes)");
    return;
  }
  if (size % recordSize != 0) {
    Add(Name(file), std::to_string(size) + " bytes are not whole " + std::to_string(recordSize) +
                        "-byte records");
  }
  if (file == FileId::StaIdx0 && size / recordSize != kStaticsIndexEntries) {
    Add(Name(file), "holds " + std::to_string(size / recordSize) + " block entries, expected " +
                        std::to_string(kStaticsIndexEntries) + " (one per map block)");
  }
}

void InstallCheck::CheckIndexedPair(FileId indexFile, Bytes index, Bytes data) {
  const uint32_t entries = uint32_t(index.size() / kIndexRecordSize);
  const FileId dataFile = DataFileOf(indexFile);
  uint32_t listedEntries = 0;
  for (uint32_t e = 0; e < entries; ++e) {
    // Since e stays below index.size() / kIndexRecordSize, each subspan is at least one record
    // long, so the parse always yields a value.
    IndexRecord record = *ParseIndexRecord(index.subspan(size_t(e) * kIndexRecordSize));
    if (record.offset >= 0 && record.length != 0) ++listedEntries;
  }
  // A single problem stands for an empty data file, in place of one problem per listed entry.
  if (data.empty() && listedEntries > 0) {
    Add(Name(dataFile), "empty, but " + Name(indexFile) + " lists " +
                            std::to_string(listedEntries) + " entries in it");
    return;
  }
  if (listedEntries == 0 && NeedsEntries(dataFile)) {
    Add(Name(dataFile), "holds no entries (" + Name(indexFile) +
                            " lists none): nothing of it "
                            "can be drawn");
    return;
  }
  for (uint32_t e = 0; e < entries; ++e) CheckEntry(indexFile, e, index, data);
}

void InstallCheck::CheckEntry(FileId indexFile, uint32_t entry, Bytes index, Bytes data) {
  IndexRecord record = *ParseIndexRecord(index.subspan(size_t(entry) * kIndexRecordSize));
  // Negative offsets mark absent entries, and these are not checked.
  if (record.offset < 0) return;
  const FileId dataFile = DataFileOf(indexFile);
  const std::string where = Name(indexFile) + " entry " + std::to_string(entry) + " (offset " +
                            std::to_string(record.offset) + ", length " +
                            std::to_string(record.length) + ")";
  if (record.length < 0) {
    Add(Name(dataFile), where + " has a negative length");
  } else if (!LiesWithin(record, data.size())) {
    Add(Name(dataFile),
        where + " runs past the end of the file (" + std::to_string(data.size()) + " bytes)");
  } else if (record.length > 0) {
    std::string fault = EntryFault(
        dataFile, entry, data.subspan(size_t(record.offset), size_t(record.length)), record.extra);
    if (!fault.empty()) Add(Name(dataFile), "entry " + std::to_string(entry) + ": " + fault);
  }
}

void InstallCheck::Add(std::string_view file, std::string text) {
  ++count_;
  // The linear search keeps files in first-seen order, and Summary names them in that order.
  auto found = std::find_if(perFile_.begin(), perFile_.end(),
                            [&](const auto& counted) { return counted.first == file; });
  if (found == perFile_.end()) {
    perFile_.emplace_back(std::string(file), 0);
    found = perFile_.end() - 1;
  }
  // Example: with 11 problems in one file, the first 8 are listed, and ListUnlisted later adds "3
  // more problems like the above".
  if (++found->second <= kListedPerFile) listed_.push_back({std::string(file), std::move(text)});
}

void InstallCheck::AddAll(const InstallProblems& found) {
  for (const InstallProblem& problem : found) Add(problem.file, problem.text);
}

void InstallCheck::ListUnlisted() {
  for (const auto& [file, count] : perFile_) {
    if (count <= kListedPerFile) continue;
    listed_.push_back({file, std::to_string(count - kListedPerFile) + " more problems like the "
                                                                      "above"});
  }
}

std::string InstallCheck::Summary() const {
  // Example: two problems in two files give "install check: 2 problems in " followed by both
  // names, separated by a comma.
  if (count_ == 0) return "install check: no problems";
  std::string text =
      "install check: " + std::to_string(count_) + (count_ == 1 ? " problem in " : " problems in ");
  for (size_t i = 0; i < perFile_.size(); ++i) {
    if (i > 0) text += ", ";
    text += perFile_[i].first;
  }
  return text;
}

}  // namespace kv::data
