#pragma once
// The table of sound names (index = sound id), hashed into buckets so a name finds its
// id without a scan.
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
  std::vector<std::string> names_;
  // Each bucket lists its ids in table order.
  std::array<std::vector<uint16_t>, kBuckets> buckets_;
};

}  // namespace kv::audio
