#pragma once
// The patch file "verdata.mul": a u32 count, then entries of five i32 (file, block,
// offset, length, extra) whose replacement bytes lie inside the patch file itself.
// Entries for data files override single records; entries of the four table kinds
// replace groups of the in-memory tables, which their readers apply in file order.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "data/data_files_table.h"
#include "data/index_record.h"

namespace kv::data {

enum class TableKind : uint32_t {
  TileData = 30,  // block < 512: land group; block 512..1023: static group block - 512
  AnimData = 31,  // entries 8 * block .. 8 * block + 7
  Hues = 32,      // hues 8 * block .. 8 * block + 7
  Font = 33,      // ASCII font number block, whole
};

// Payload sizes of a table group, after its 4-byte group header.
inline constexpr size_t kLandGroupBytes = 32 * 26;
inline constexpr size_t kStaticGroupBytes = 32 * 37;
inline constexpr size_t kAnimDataGroupBytes = 8 * 68;
inline constexpr size_t kHueGroupBytes = 8 * 88;
inline constexpr uint32_t kTileDataGroupsPerSection = 512;

struct TablePatch {
  TableKind kind;
  uint32_t block;
  // The group's records without their 4-byte header, exactly one group long; for a
  // font, the whole entry. Points into the mapped patch file.
  Bytes bytes;
};

class PatchTable {
 public:
  static constexpr uint32_t kChainsPerFile = 1024;
  static constexpr uint32_t kEntryBytes = 20;

  PatchTable();
  // Reads every entry of `patchFile`, which must stay mapped while the table is used.
  // Entries whose bytes lie outside the file hide their record; table groups that do
  // not fit are dropped.
  static PatchTable Parse(Bytes patchFile);

  // The replacement of `block` of `file`: the last such entry of the patch file.
  // nullopt when nothing replaces it; empty bytes when the record is hidden.
  std::optional<Entry> Find(FileId file, uint32_t block) const;

  std::span<const TablePatch> tablePatches() const { return tablePatches_; }
  std::vector<TablePatch> TablePatchesOf(TableKind kind) const;
  size_t recordPatchCount() const { return nodes_.size(); }

 private:
  struct Node {
    uint32_t block;
    uint32_t offset;
    uint32_t length;
    int32_t extra;
    int32_t next;
  };

  void AddRecordPatch(uint32_t file, const Node& node);
  void AddTablePatch(Bytes patchFile, TableKind kind, uint32_t block, uint32_t offset,
                     uint32_t length);

  Bytes file_;
  std::vector<Node> nodes_;
  // The chain heads of each data file, made when the file's first entry arrives: most
  // patch files touch few of the files.
  std::array<std::vector<int32_t>, kDataFileCount> heads_;
  std::vector<TablePatch> tablePatches_;
};

}  // namespace kv::data
