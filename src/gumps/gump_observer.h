#pragma once
// Told of every top-level gump opened and closed (--echo-gumps, message boxes on stderr).
namespace kv::gumps {

class CGump;

class GumpObserver {
 public:
  virtual ~GumpObserver() = default;
  virtual void Opened(const CGump& gump) = 0;
  virtual void Closed(const CGump& gump) = 0;
};

}  // namespace kv::gumps
