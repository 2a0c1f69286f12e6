#pragma once
// Where system lines go ("KV Version 1.25.35.", "Welcome to Kelvane Online!"): the
// journal and the world view. Lower subsystems print through this interface.
#include <cstdint>
#include <string_view>

namespace kv {

class SystemLineSink {
 public:
  virtual ~SystemLineSink() = default;
  virtual void PrintSystemMessage(std::string_view text) = 0;
};

}  // namespace kv
