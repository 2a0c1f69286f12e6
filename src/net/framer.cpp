#include "net/framer.h"

#include "common/bytes.h"
#include "net/message_table.h"

namespace kv::net {
namespace {

constexpr size_t kQueueGrowth = 16;

// The length of the message at `msg`, 0 when more bytes are needed to know it and
// SIZE_MAX when the stream is broken.
constexpr size_t kBroken = SIZE_MAX;

size_t MessageLength(const uint8_t* msg, size_t available) {
  const uint8_t id = msg[0];
  if (!IsKnownMessage(id)) return kBroken;
  if (auto fixed = FixedMessageLength(id)) return *fixed;
  if (available < kVariableHeaderSize) return 0;
  const size_t length = LoadBE16(msg + 1);
  return length < kVariableHeaderSize ? kBroken : length;
}

}  // namespace

void Framer::Reset() {
  queueing_ = false;
  framePos_ = 0;
  queue_.clear();
}

FrameStatus Framer::Frame(FrameBuffer& buffer, MessageSink& sink) {
  // Messages handed out are skipped by advancing `start`; the buffer is compacted once
  // at the end rather than after every message.
  size_t start = 0;
  for (;;) {
    const size_t available = buffer.length - start - framePos_;
    // At least two bytes: a lone one-byte message waits for the next.
    const uint8_t* msg = buffer.bytes.data() + start + framePos_;
    const size_t length = available >= 2 ? MessageLength(msg, available) : 0;
    if (length == kBroken) return FrameStatus::Error;
    if (length != 0 && framePos_ + length > kNetBufferSize) {
      // Held messages leave no room for this one: release them early.
      queueing_ = false;
      if (!FlushQueue(buffer, start, sink)) return FrameStatus::Stopped;
      continue;
    }
    if (length == 0 || available < length) {
      // A buffer filled by held messages can only be freed by releasing them.
      if (queueing_ && framePos_ > 0 && start == 0 && buffer.full()) {
        queueing_ = false;
        if (!FlushQueue(buffer, start, sink)) return FrameStatus::Stopped;
        continue;
      }
      break;
    }
    sink.OnFramed({msg, length});
    if (!DispatchServerMessage(buffer, start, length, sink)) return FrameStatus::Stopped;
  }
  buffer.DropFront(start);
  return FrameStatus::Waiting;
}

bool Framer::DispatchServerMessage(FrameBuffer& buffer, size_t& start, size_t length,
                                   MessageSink& sink) {
  uint8_t* msg = buffer.bytes.data() + start + framePos_;
  const bool isPause = msg[0] == kPauseMessageId;
  if (!queueing_) {
    if (isPause) {
      queueing_ = msg[1] != 0;
    } else if (!sink.Deliver({msg, length})) {
      return false;
    }
    start += length;
    return true;
  }
  if (!isPause) {
    if (queue_.size() == queue_.capacity()) queue_.reserve(queue_.capacity() + kQueueGrowth);
    queue_.push_back({uint32_t(framePos_), uint32_t(length)});
    framePos_ += length;
    return true;
  }
  if (msg[1] == 0) {
    framePos_ += length;
    queueing_ = false;
    return FlushQueue(buffer, start, sink);
  }
  // A second pause while paused is dropped from the buffer and changes nothing.
  const size_t after = start + framePos_ + length;
  std::memmove(msg, msg + length, buffer.length - after);
  buffer.length -= length;
  return true;
}

bool Framer::FlushQueue(FrameBuffer& buffer, size_t& start, MessageSink& sink) {
  for (size_t i = 0; i < queue_.size(); ++i) {
    const Held held = queue_[i];
    if (!sink.Deliver({buffer.bytes.data() + start + held.offset, held.length})) return false;
  }
  queue_.clear();
  start += framePos_;
  framePos_ = 0;
  return true;
}

}  // namespace kv::net
