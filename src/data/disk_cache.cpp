/*
 * Runs the cache.kv area as a least-recently-used store of byte chunks keyed by (file, key). The
 * list heads and descriptors live in the area itself as little-endian u32 words reached through
 * Field and Head/Tail, while the lookup chains and their node pool live only in memory. Insert
 * takes the first free extent that fits, using it whole or splitting off its upper end, and evicts
 * from the used tail until something fits. Release returns bytes and merges neighbours, and Find
 * and Insert keep the used list in recency order.
 */
#include "data/disk_cache.h"

#include <algorithm>

namespace kv::data {
namespace {

enum Field : int { kSize = 0, kFile = 1, kOffset = 2, kNext = 3, kPrev = 4, kKey = 5 };

}  // namespace

// Example: 2 descriptors put the data area at (2+1)*24 = 72, so the area needs at least 73 bytes;
// the upper limit keeps every offset and end representable in u32.
bool DiskCache::CanHold(uint64_t areaSize, uint32_t descriptorCount) {
  // Descriptor 0 starts as the free extent; splitting it needs at least one spare.
  return descriptorCount >= 2 && areaSize <= 0xFFFFFFFFull &&
         DataAreaStart(descriptorCount) < areaSize;
}

// With 1,000,000 bytes and 4000 descriptors the data area starts at 4001*24 = 96024 and is 903976
// bytes long.
DiskCache::DiskCache(MutableBytes area, uint32_t descriptorCount)
    : area_(area),
      descriptorCount_(descriptorCount),
      dataAreaSize_(uint32_t(area.size() - DataAreaStart(descriptorCount))),
      nodes_(descriptorCount),
      chains_(size_t(kFiles) * kChainsPerFile, kNone) {
  Clear();
}

void DiskCache::Clear() {
  const uint32_t descriptorCount = descriptorCount_;
  // Only blocks marked by AddNode can hold a non-empty chain, so resetting those is enough and
  // avoids touching all 17*4096 chain heads.
  for (uint32_t block : markedBlocks_) {
    std::fill_n(chains_.begin() + std::ptrdiff_t(block * kChainBlock), kChainBlock, kNone);
  }
  marked_.reset();
  markedBlocks_.clear();
  std::fill(nodes_.begin(), nodes_.end(), Node{});
  SetHead(List::Used, kNone);
  SetTail(List::Used, kNone);
  SetHead(List::Free, 0);
  SetTail(List::Free, 0);
  SetHead(List::Spare, 1);
  SetTail(List::Spare, descriptorCount - 1);
  SetField(0, kSize, dataAreaSize_);
  SetField(0, kFile, 0);
  SetField(0, kOffset, uint32_t(DataAreaStart(descriptorCount)));
  SetField(0, kNext, kNone);
  SetField(0, kPrev, kNone);
  SetField(0, kKey, 0);
  for (uint32_t d = 1; d < descriptorCount; ++d) {
    SetField(d, kSize, 0);
    SetField(d, kFile, 0);
    SetField(d, kOffset, 0);
    SetField(d, kNext, d + 1 < descriptorCount ? d + 1 : kNone);
    SetField(d, kPrev, d > 1 ? d - 1 : kNone);
    SetField(d, kKey, 0);
  }
  for (uint32_t n = 0; n < descriptorCount; ++n) {
    nodes_[n].next = n + 1 < descriptorCount ? n + 1 : kNone;
  }
  freeNodes_ = 0;
}

// Descriptor d starts after the 24-byte header at 24*(d+1), and field f lies 4*f bytes further, so
// kKey of descriptor 0 is at byte 44.
uint32_t DiskCache::Field(uint32_t d, int field) const {
  return LoadLE32(area_.data() + kRecordBytes * (size_t(d) + 1) + 4 * size_t(field));
}

void DiskCache::SetField(uint32_t d, int field, uint32_t value) {
  StoreLE32(area_.data() + kRecordBytes * (size_t(d) + 1) + 4 * size_t(field), value);
}

// The header holds one 8-byte (head, tail) pair per list, in List order.
uint32_t DiskCache::Head(List list) const { return LoadLE32(area_.data() + 8 * size_t(list)); }
uint32_t DiskCache::Tail(List list) const { return LoadLE32(area_.data() + 8 * size_t(list) + 4); }
void DiskCache::SetHead(List list, uint32_t d) { StoreLE32(area_.data() + 8 * size_t(list), d); }
void DiskCache::SetTail(List list, uint32_t d) {
  StoreLE32(area_.data() + 8 * size_t(list) + 4, d);
}

// d must be on `list`; the list's head or tail moves when d sat at an end, and d is left with no
// links.
void DiskCache::Unlink(List list, uint32_t d) {
  uint32_t prev = Field(d, kPrev);
  uint32_t next = Field(d, kNext);
  if (prev == kNone)
    SetHead(list, next);
  else
    SetField(prev, kNext, next);
  if (next == kNone)
    SetTail(list, prev);
  else
    SetField(next, kPrev, prev);
  SetField(d, kNext, kNone);
  SetField(d, kPrev, kNone);
}

void DiskCache::LinkBetween(List list, uint32_t before, uint32_t after, uint32_t d) {
  SetField(d, kPrev, before);
  SetField(d, kNext, after);
  if (before == kNone)
    SetHead(list, d);
  else
    SetField(before, kNext, d);
  if (after == kNone)
    SetTail(list, d);
  else
    SetField(after, kPrev, d);
}

void DiskCache::PushFront(List list, uint32_t d) { LinkBetween(list, kNone, Head(list), d); }

void DiskCache::MakeSpare(uint32_t d) {
  SetField(d, kSize, 0);
  SetField(d, kOffset, 0);
  PushFront(List::Spare, d);
}

// The low 12 bits of the key pick one of the file's 4096 chains: file 3, key 4100 goes to chain
// 3*4096 + 4 = 12292.
uint32_t DiskCache::Chain(uint32_t file, uint32_t key) const {
  return (key & (kChainsPerFile - 1)) + file * kChainsPerFile;
}

uint32_t DiskCache::FindNode(uint32_t file, uint32_t key) const {
  if (file >= kFiles) return kNone;
  for (uint32_t n = chains_[Chain(file, key)]; n != kNone; n = nodes_[n].next) {
    if (nodes_[n].file == file && nodes_[n].key == key) return n;
  }
  return kNone;
}

// A block is marked on its first insertion only, so markedBlocks_ lists each block once until
// Clear.
void DiskCache::AddNode(uint32_t file, uint32_t key, uint32_t d) {
  // There are as many nodes as descriptors, so a used descriptor always finds one.
  uint32_t n = freeNodes_;
  freeNodes_ = nodes_[n].next;
  const uint32_t chain = Chain(file, key);
  if (!marked_[chain / kChainBlock]) {
    marked_.set(chain / kChainBlock);
    markedBlocks_.push_back(chain / kChainBlock);
  }
  uint32_t& head = chains_[chain];
  nodes_[n] = Node{file, key, d, 0, head, kNone};
  if (head != kNone) nodes_[head].prev = n;
  head = n;
}

void DiskCache::RemoveNode(uint32_t n) {
  Node& node = nodes_[n];
  if (node.prev == kNone)
    chains_[Chain(node.file, node.key)] = node.next;
  else
    nodes_[node.prev].next = node.next;
  if (node.next != kNone) nodes_[node.next].prev = node.prev;
  node.next = freeNodes_;
  node.prev = kNone;
  freeNodes_ = n;
}

MutableBytes DiskCache::DataOf(uint32_t d) {
  return area_.subspan(Field(d, kOffset), Field(d, kSize));
}

// A hit moves the descriptor to the front of the used list, so the tail stays the least recently
// used chunk for EvictOne.
std::optional<MutableBytes> DiskCache::Find(uint32_t file, uint32_t key) {
  uint32_t n = FindNode(file, key);
  if (n == kNone) return std::nullopt;
  uint32_t d = nodes_[n].descriptor;
  if (Head(List::Used) != d) {
    Unlink(List::Used, d);
    PushFront(List::Used, d);
  }
  return DataOf(d);
}

uint32_t DiskCache::FirstFit(uint32_t size) const {
  for (uint32_t f = Head(List::Free); f != kNone; f = Field(f, kNext)) {
    if (Field(f, kSize) >= size) return f;
  }
  return kNone;
}

// Takes `size` bytes from the upper end of free extent `extent` into a spare descriptor.
uint32_t DiskCache::Carve(uint32_t extent, uint32_t size) {
  // The caller has checked that the spare list is not empty.
  uint32_t d = Head(List::Spare);
  Unlink(List::Spare, d);
  uint32_t extentSize = Field(extent, kSize);
  SetField(d, kSize, size);
  // Taking the upper end leaves the extent's offset unchanged, so the free list stays sorted: an
  // extent at 96024 of 903976 bytes and size 100 give the chunk offset 999900 and leave 903876
  // free.
  SetField(d, kOffset, Field(extent, kOffset) + extentSize - size);
  SetField(extent, kSize, extentSize - size);
  return d;
}

std::optional<MutableBytes> DiskCache::Insert(uint32_t file, uint32_t key, uint32_t size) {
  if (file >= kFiles || size == 0) return std::nullopt;
  uint32_t d = kNone;
  // Each pass either places the chunk or evicts one used chunk, so the loop ends at the latest
  // when the used list is empty and EvictOne returns false.
  while (d == kNone) {
    uint32_t extent = FirstFit(size);
    // An exact fit turns the free extent's own descriptor into the chunk and needs no spare.
    if (extent != kNone && Field(extent, kSize) == size) {
      Unlink(List::Free, extent);
      d = extent;
    } else if (extent != kNone && Head(List::Spare) != kNone) {
      // Splitting needs a spare descriptor; when none is left, the next branch evicts instead.
      d = Carve(extent, size);
    } else if (!EvictOne()) {
      return std::nullopt;
    }
  }
  // File and key are stored in the descriptor so EvictOne can find its chain node again.
  PushFront(List::Used, d);
  SetField(d, kFile, file);
  SetField(d, kKey, key);
  AddNode(file, key, d);
  return DataOf(d);
}

// Drops the least recently used chunk's node, unlinks it and returns its bytes through Release;
// false only when nothing is cached.
bool DiskCache::EvictOne() {
  uint32_t d = Tail(List::Used);
  if (d == kNone) return false;
  uint32_t n = FindNode(Field(d, kFile), Field(d, kKey));
  if (n != kNone) RemoveNode(n);
  Unlink(List::Used, d);
  Release(d);
  return true;
}

void DiskCache::Invalidate(uint32_t file, uint32_t key) {
  uint32_t n = FindNode(file, key);
  if (n == kNone) return;
  uint32_t d = nodes_[n].descriptor;
  Unlink(List::Used, d);
  RemoveNode(n);
  Release(d);
}

// Returns descriptor d's bytes to the free list, merged with the free extents it
// touches on either side so that no two free extents are ever adjacent.
uint32_t DiskCache::Release(uint32_t d) {
  // f becomes the first free extent above d's offset and p the one before it (the free tail when f
  // is kNone), so d's bytes belong between p and f.
  uint32_t offset = Field(d, kOffset);
  uint32_t f = Head(List::Free);
  while (f != kNone && Field(f, kOffset) <= offset) f = Field(f, kNext);
  uint32_t p = f != kNone ? Field(f, kPrev) : Tail(List::Free);
  uint32_t end = offset + Field(d, kSize);

  // Example: p = [100,200), d = [200,300), f = [300,400): p grows to 200 bytes, then to 300
  // covering [100,400), and d and f become spare.
  if (p != kNone && Field(p, kOffset) + Field(p, kSize) == offset) {
    SetField(p, kSize, Field(p, kSize) + Field(d, kSize));
    MakeSpare(d);
    if (f != kNone && Field(p, kOffset) + Field(p, kSize) == Field(f, kOffset)) {
      SetField(p, kSize, Field(p, kSize) + Field(f, kSize));
      Unlink(List::Free, f);
      MakeSpare(f);
    }
    return p;
  }
  // Only the right neighbour touches: f is moved down to start at d's offset and d becomes spare.
  if (f != kNone && end == Field(f, kOffset)) {
    SetField(f, kOffset, offset);
    SetField(f, kSize, Field(f, kSize) + Field(d, kSize));
    MakeSpare(d);
    return f;
  }
  // Touching neither neighbour, d itself becomes a free extent in its sorted place.
  LinkBetween(List::Free, p, f, d);
  return d;
}

DiskCache::Descriptor DiskCache::descriptor(uint32_t d) const {
  return {Field(d, kSize), Field(d, kFile), Field(d, kOffset),
          Field(d, kNext), Field(d, kPrev), Field(d, kKey)};
}

std::vector<uint32_t> DiskCache::Walk(List list) const {
  std::vector<uint32_t> result;
  // At most descriptorCount_+1 entries are collected, so a list with a cycle still ends and
  // Consistent then sees a repeated descriptor.
  for (uint32_t d = Head(list); d != kNone && result.size() <= descriptorCount_;
       d = Field(d, kNext)) {
    result.push_back(d);
  }
  return result;
}

bool DiskCache::Consistent() const {
  std::vector<uint8_t> seen(descriptorCount_, 0);
  uint64_t usedCount = 0;
  uint64_t freeBytes = 0;
  uint64_t usedBytes = 0;
  for (List list : {List::Used, List::Free, List::Spare}) {
    uint32_t prev = kNone;
    uint64_t lastEnd = 0;
    std::vector<uint32_t> walk = Walk(list);
    for (uint32_t d : walk) {
      // seen catches a descriptor on two lists or twice on one, and the prev check proves the
      // backward links match the forward ones.
      if (d >= descriptorCount_ || seen[d] || Field(d, kPrev) != prev) return false;
      seen[d] = 1;
      prev = d;
      uint64_t start = Field(d, kOffset);
      uint64_t end = start + Field(d, kSize);
      // Spare descriptors have offset and size 0, so only used and free ones are checked against
      // the data area.
      if (list != List::Spare && (start < DataAreaStart(descriptorCount_) || end > area_.size()))
        return false;
      if (list == List::Free) {
        // Ascending, never touching: a gap separates every two free extents.
        if (lastEnd != 0 && start <= lastEnd) return false;
        lastEnd = end;
        freeBytes += Field(d, kSize);
      }
      if (list == List::Used) {
        ++usedCount;
        usedBytes += Field(d, kSize);
        // Each used chunk must be reachable through its chain, by a node naming this very
        // descriptor.
        uint32_t n = FindNode(Field(d, kFile), Field(d, kKey));
        if (n == kNone || nodes_[n].descriptor != d) return false;
      }
    }
    if (Tail(list) != prev) return false;
  }
  for (uint8_t s : seen) {
    if (!s) return false;
  }
  // Equal node and used counts show no chained node is left over, and the used and free sizes must
  // add up to the whole data area.
  return ChainedNodeCount() == usedCount && freeBytes + usedBytes == dataAreaSize_;
}

uint64_t DiskCache::ChainedNodeCount() const {
  uint64_t count = 0;
  for (uint32_t block : markedBlocks_) {
    for (uint32_t c = block * kChainBlock; c < (block + 1) * kChainBlock; ++c) {
      // Counting stops once it passes descriptorCount_, which bounds a cycled chain and still
      // makes the comparison fail.
      for (uint32_t n = chains_[c]; n != kNone && count <= descriptorCount_; n = nodes_[n].next)
        ++count;
    }
  }
  return count;
}

}  // namespace kv::data
