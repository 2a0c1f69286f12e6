/*
 * Parses the patch file into two indexes over its bytes. Record patches go into per-file hash
 * chains that Find walks, and table-group patches are kept in file order as slices of their group
 * payload. Parse reads the entries once. Afterwards the table only hands out spans into the patch
 * file, so that file's bytes must outlive the table.
 */
#include "data/patches.h"

#include "common/log.h"

namespace kv::data {
namespace {

constexpr size_t kGroupHeaderBytes = 4;

// Whether [offset, offset + length) lies inside a file of `size` bytes.
bool Within(uint64_t offset, uint64_t length, uint64_t size) {
  // Subtracts only after offset <= size holds, so nothing wraps: offset 10, length 5 and size 12
  // fail because 5 > 2.
  return offset <= size && length <= size - offset;
}

// Payload size of a table group; 0 when the block names no group.
size_t GroupBytes(TableKind kind, uint32_t block, uint32_t length) {
  switch (kind) {
    case TableKind::TileData:
      if (block < kTileDataGroupsPerSection) return kLandGroupBytes;
      if (block < 2 * kTileDataGroupsPerSection) return kStaticGroupBytes;
      return 0;
    case TableKind::AnimData:
      return kAnimDataGroupBytes;
    case TableKind::Hues:
      return kHueGroupBytes;
    case TableKind::Font:
      // A font entry has no group size of its own, so its payload is the entry's whole length.
      return length;
  }
  return 0;
}

}  // namespace

PatchTable::PatchTable() = default;

PatchTable PatchTable::Parse(Bytes patchFile) {
  PatchTable table;
  table.file_ = patchFile;
  Reader reader(patchFile, Endian::Little);
  uint32_t count = reader.U32();
  // A count larger than the file holds is cut to the entries that are there.
  uint64_t present = reader.remaining() / kEntryBytes;
  // Each entry takes 20 bytes after the 4-byte count, so a 104-byte file holds 5 entries whatever
  // the count says.
  if (count > present) {
    log::Write(log::Category::Data, "verdata.mul: %u entries announced, %llu present", count,
               static_cast<unsigned long long>(present));
    count = uint32_t(present);
  }
  table.nodes_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t file = reader.U32();
    uint32_t block = reader.U32();
    uint32_t offset = reader.U32();
    uint32_t length = reader.U32();
    int32_t extra = reader.I32();
    // Entries that name neither a data file nor one of the four table kinds are skipped without a
    // log line.
    if (file < kDataFileCount) {
      table.AddRecordPatch(file, Node{block, offset, length, extra, -1});
    } else if (file >= uint32_t(TableKind::TileData) && file <= uint32_t(TableKind::Font)) {
      table.AddTablePatch(patchFile, TableKind(file), block, offset, length);
    }
  }
  return table;
}

void PatchTable::AddRecordPatch(uint32_t file, const Node& node) {
  std::vector<int32_t>& heads = heads_[file];
  if (heads.empty()) heads.assign(kChainsPerFile, -1);
  // kChainsPerFile is a power of two, so the mask keeps the low 10 bits: block 1025 goes to chain
  // 1.
  const size_t chain = node.block & (kChainsPerFile - 1);
  nodes_.push_back(node);
  // New nodes go to the head of their chain, so Find meets the latest entry for a block first and
  // a later entry overrides an earlier one.
  nodes_.back().next = heads[chain];
  heads[chain] = int32_t(nodes_.size() - 1);
}

void PatchTable::AddTablePatch(Bytes patchFile, TableKind kind, uint32_t block, uint32_t offset,
                               uint32_t length) {
  size_t header = kind == TableKind::Font ? 0 : kGroupHeaderBytes;
  size_t payload = GroupBytes(kind, block, length);
  // A non-font entry must hold its 4-byte header plus one full group and lie inside the file.
  // Bytes beyond one group are not kept.
  if (payload == 0 || length < header + payload || !Within(offset, length, patchFile.size())) {
    log::Write(log::Category::Data, "verdata.mul: table group %u/%u dropped", uint32_t(kind),
               block);
    return;
  }
  tablePatches_.push_back({kind, block, patchFile.subspan(offset + header, payload)});
}

std::optional<Entry> PatchTable::Find(FileId file, uint32_t block) const {
  if (!IsValid(file) || heads_[Index(file)].empty()) return std::nullopt;
  const std::vector<int32_t>& heads = heads_[Index(file)];
  for (int32_t n = heads[block & (kChainsPerFile - 1)]; n >= 0; n = nodes_[size_t(n)].next) {
    const Node& node = nodes_[size_t(n)];
    if (node.block != block) continue;
    // Length 0 deletes the record; bytes outside the patch file hide it as well.
    if (node.length == 0 || !Within(node.offset, node.length, file_.size())) {
      // Empty bytes that still carry the node's extra, distinct from nullopt, which means no
      // patch.
      return Entry{{}, node.extra};
    }
    return Entry{file_.subspan(node.offset, node.length), node.extra};
  }
  return std::nullopt;
}

std::vector<TablePatch> PatchTable::TablePatchesOf(TableKind kind) const {
  std::vector<TablePatch> result;
  for (const TablePatch& patch : tablePatches_) {
    if (patch.kind == kind) result.push_back(patch);
  }
  return result;
}

}  // namespace kv::data
