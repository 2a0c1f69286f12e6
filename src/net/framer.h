#pragma once
// Cuts a buffer of received bytes into messages by the length table and hands each to
// a sink, with the server's pause: message 0x33 with a non-zero byte 1 holds every
// following message back until 0x33 with byte 1 = 0 releases them in order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/frame_buffer.h"

namespace kv::net {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Every message as it is framed, held back or not.
  virtual void OnFramed(std::span<const uint8_t> message) = 0;
  // A message for its handler. False when the handler replaced the stream (a new
  // connection): framing stops at once and touches nothing further.
  virtual bool Deliver(std::span<const uint8_t> message) = 0;
};

enum class FrameStatus {
  Waiting,  // every complete message is out; the rest waits for more bytes
  Stopped,  // the sink asked to stop
  Error,    // the stream cannot be framed: an unknown id or an impossible length
};

inline constexpr uint8_t kPauseMessageId = 0x33;

class Framer {
 public:
  // Frames buffer.bytes[0, length). Messages handed out are removed from the front;
  // held messages stay in the buffer.
  FrameStatus Frame(FrameBuffer& buffer, MessageSink& sink);
  void Reset();
  bool queueing() const { return queueing_; }
  size_t queuedCount() const { return queue_.size(); }

 private:
  struct Held {
    uint32_t offset;  // from the framing start
    uint32_t length;
  };
  // What framing does with one complete message at the frame position.
  bool DispatchServerMessage(FrameBuffer& buffer, size_t& start, size_t length, MessageSink& sink);
  bool FlushQueue(FrameBuffer& buffer, size_t& start, MessageSink& sink);

  bool queueing_ = false;
  size_t framePos_ = 0;  // offset of the next message from the framing start
  std::vector<Held> queue_;
};

}  // namespace kv::net
