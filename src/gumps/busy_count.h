#pragma once
// How many things keep the pointer showing the busy cursor (a waiting gump of the busy
// kind, for one). The cursor shows the busy shape while the count is above 0.
namespace kv::gumps {

class BusyCount {
 public:
  void Raise() { ++count_; }
  // Never below 0.
  void Lower() {
    if (count_ > 0) --count_;
  }
  int count() const { return count_; }
  bool busy() const { return count_ > 0; }

 private:
  int count_ = 0;
};

}  // namespace kv::gumps
