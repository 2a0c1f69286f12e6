#pragma once
// A small set of object serials kept sorted in one array: what a client knows of the
// world is a few dozen serials, looked up often and copied with the session, so one
// block beats a hash node apiece. Walking it visits the serials in ascending order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::server {

class SerialSet {
 public:
  bool contains(uint32_t serial) const {
    return std::binary_search(serials_.begin(), serials_.end(), serial);
  }
  void insert(uint32_t serial) {
    auto it = std::lower_bound(serials_.begin(), serials_.end(), serial);
    if (it == serials_.end() || *it != serial) serials_.insert(it, serial);
  }
  // 1 when `serial` was there, as the standard sets count.
  size_t erase(uint32_t serial) {
    auto it = std::lower_bound(serials_.begin(), serials_.end(), serial);
    if (it == serials_.end() || *it != serial) return 0;
    serials_.erase(it);
    return 1;
  }
  void clear() { serials_.clear(); }
  size_t size() const { return serials_.size(); }
  bool empty() const { return serials_.empty(); }
  std::vector<uint32_t>::const_iterator begin() const { return serials_.begin(); }
  std::vector<uint32_t>::const_iterator end() const { return serials_.end(); }

 private:
  std::vector<uint32_t> serials_;
};

}  // namespace kv::server
