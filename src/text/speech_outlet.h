#pragma once
// Where speech and typed commands go: requests to the server and system lines to the
// journal.
#include <string_view>

#include "common/bytes.h"

namespace kv::text {

class SpeechOutlet {
 public:
  virtual ~SpeechOutlet() = default;
  virtual void Send(Bytes message) = 0;
  virtual void SystemMessage(std::string_view text) = 0;
};

}  // namespace kv::text
