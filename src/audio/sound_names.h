#pragma once
// The table of sound names (index = sound id), hashed into buckets so a name finds its
// id without a scan. Built once per process.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::audio {

class SoundNames {
 public:
  static constexpr int kBuckets = 293;

  SoundNames();
  // The id of `name`; -1 when no sound has it.
  int LookupName(std::string_view name) const;
  std::string_view Name(uint16_t id) const;
  static int Hash(std::string_view name);

 private:
  struct Table {
    std::vector<std::string> names;
    // Each bucket lists its ids in table order.
    std::array<std::vector<uint16_t>, kBuckets> buckets;
  };
  // The table never changes, so every manager shares the one made on first use.
  static const Table& Shared();

  const Table* table_;
};

}  // namespace kv::audio
