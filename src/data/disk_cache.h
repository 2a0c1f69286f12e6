#pragma once
// The disk cache: chunks of files read from the CD, kept in a writable area (the
// mapped "cache.kv"). From byte 0 the area holds a header of six u32 list ends
// (used head/tail, free head/tail, spare head/tail), N descriptors of six u32
// (size, file, offset, next, prev, key) and the data area. Every descriptor is in
// exactly one list: used (most recently used first), free (extents in ascending
// offset order, never two adjacent) or spare (describing nothing). Chunks are found
// through 17 x 4096 in-memory chains of nodes taken from a pool of N nodes.
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"

namespace kv::data {

class DiskCache {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  static constexpr uint32_t kChainsPerFile = 4096;
  static constexpr uint32_t kFiles = 17;
  static constexpr uint32_t kRecordBytes = 24;

  enum class List : uint32_t { Used = 0, Free = 1, Spare = 2 };

  struct Descriptor {
    uint32_t size;
    uint32_t file;
    uint32_t offset;
    uint32_t next;
    uint32_t prev;
    uint32_t key;
  };

  // Whether an area of `areaSize` bytes holds the header, `descriptorCount`
  // descriptors and a data area of at least one byte, all at u32 offsets.
  static bool CanHold(uint64_t areaSize, uint32_t descriptorCount);
  static uint64_t DataAreaStart(uint32_t descriptorCount) {
    return (uint64_t(descriptorCount) + 1) * kRecordBytes;
  }

  // Lays out an empty cache over `area` (CanHold must be true): descriptor 0 is the
  // one free extent, descriptors 1..N-1 are spare.
  DiskCache(MutableBytes area, uint32_t descriptorCount);
  // Forgets every chunk: the area's header and descriptors are laid out again as by the
  // constructor (the data bytes are left as they are), the chains emptied in place.
  void Clear();

  // The chunk held for (file, key), made the most recently used; nullopt on a miss.
  std::optional<MutableBytes> Find(uint32_t file, uint32_t key);
  // Room for a new chunk of `size` (> 0) bytes for (file, key), which must not be
  // cached yet. Evicts least recently used chunks until it fits; nullopt when it
  // does not fit even into the emptied cache (the caching error).
  std::optional<MutableBytes> Insert(uint32_t file, uint32_t key, uint32_t size);
  // Forgets the chunk of (file, key), if any, and frees its bytes.
  void Invalidate(uint32_t file, uint32_t key);

  // Views for tests and invariant checks.
  Descriptor descriptor(uint32_t d) const;
  std::vector<uint32_t> Walk(List list) const;
  uint32_t dataAreaSize() const { return dataAreaSize_; }
  uint32_t descriptorCount() const { return descriptorCount_; }
  // Checks the lists and chains against each other; false on any broken link.
  bool Consistent() const;

 private:
  struct Node {
    uint32_t file;
    uint32_t key;
    uint32_t descriptor;
    uint32_t pinned;
    uint32_t next;
    uint32_t prev;
  };

  uint32_t Field(uint32_t d, int field) const;
  void SetField(uint32_t d, int field, uint32_t value);
  uint32_t Head(List list) const;
  uint32_t Tail(List list) const;
  void SetHead(List list, uint32_t d);
  void SetTail(List list, uint32_t d);
  void Unlink(List list, uint32_t d);
  void LinkBetween(List list, uint32_t before, uint32_t after, uint32_t d);
  void PushFront(List list, uint32_t d);
  void MakeSpare(uint32_t d);

  uint32_t Chain(uint32_t file, uint32_t key) const;
  uint32_t FindNode(uint32_t file, uint32_t key) const;
  void AddNode(uint32_t file, uint32_t key, uint32_t d);
  void RemoveNode(uint32_t node);

  uint32_t FirstFit(uint32_t size) const;
  bool EvictOne();
  uint32_t Release(uint32_t d);
  uint32_t Carve(uint32_t extent, uint32_t size);
  MutableBytes DataOf(uint32_t d);
  // Nodes on all chains together (stops counting past the descriptor count).
  uint64_t ChainedNodeCount() const;

  static constexpr uint32_t kChainBlock = 64;
  static constexpr uint32_t kChainBlocks = kFiles * kChainsPerFile / kChainBlock;

  MutableBytes area_;
  uint32_t descriptorCount_ = 0;
  uint32_t dataAreaSize_ = 0;
  std::vector<Node> nodes_;
  std::vector<uint32_t> chains_;
  // The blocks of chains that may hold a node: a chain gets its first node only in
  // AddNode, which marks its block, so every unmarked block is all empty. Clear and the
  // consistency check then visit the marked blocks alone.
  std::bitset<kChainBlocks> marked_;
  std::vector<uint32_t> markedBlocks_;
  uint32_t freeNodes_ = kNone;
};

}  // namespace kv::data
