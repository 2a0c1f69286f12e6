#pragma once
// One handler per server message id. The login phase and the world register theirs;
// a handler receives exactly one message, id first, valid only during the call. The
// length field of a variable message stays big-endian: read it with
// kv::Reader(message, Endian::Big).
#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace kv::net {

class Dispatcher {
 public:
  using Handler = std::function<void(std::span<const uint8_t> message)>;

  // Replaces any earlier handler of `id`. A handler must not replace itself while it runs.
  void Register(uint8_t id, Handler handler);
  void Unregister(uint8_t id);
  bool HasHandler(uint8_t id) const;
  // Calls the handler of message[0]; ids below 0x11 never reach a handler, and ids
  // without one are ignored. True when a handler ran.
  bool Dispatch(std::span<const uint8_t> message) const;

 private:
  std::array<Handler, 256> handlers_;
};

}  // namespace kv::net
