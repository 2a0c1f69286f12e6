/*
 * Stands in for the network during a replay. Connect numbers sockets from 1 in the order the
 * client opens them, and each ReplaySocket hands back the recorded messages of its own connection
 * as the shared ReplayClock makes them due. Nothing leaves the process: sends report every byte as
 * sent, and UDP and listening fail with a reason.
 */
#include "net/replay/replay_network.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "net/encoder.h"

namespace kv::net {

namespace {

class ReplaySocket final : public platform::TcpSocket {
 public:
  // Keeps pointers into recording.messages, so the recording must outlive the socket; the messages
  // kept stay in arrival order.
  ReplaySocket(const Recording& recording, const ReplayClock& clock, int connection)
      : clock_(clock) {
    for (const RecordedMessage& message : recording.messages) {
      if (message.connection == connection) messages_.push_back(&message);
    }
  }

  bool Valid() const override { return open_; }
  void Close() override { open_ = false; }
  void SetBlocking(bool) override {}
  platform::PollResult Poll(bool wantWrite) override {
    TakeDue();
    return {false, !pending_.empty(), wantWrite, false};
  }
  long Send(std::span<const uint8_t> bytes) override { return long(bytes.size()); }
  long Receive(std::span<uint8_t> into) override {
    TakeDue();
    // Reads from the unread tail of pending_. For example, 10 waiting bytes read 4 at a time
    // return 4, then 4, then 2, after which the buffer is cleared and taken_ is reset to zero.
    const size_t n = std::min(into.size(), pending_.size() - taken_);
    if (n == 0) return 0;
    std::memcpy(into.data(), pending_.data() + taken_, n);
    taken_ += n;
    if (taken_ == pending_.size()) {
      pending_.clear();
      taken_ = 0;
    }
    return long(n);
  }
  bool SendAll(std::span<const uint8_t>) override { return true; }
  uint32_t PeerAddress() const override { return 0x7F000001; }

 private:
  // Moves every message whose time has come into the bytes waiting to be received.
  void TakeDue() {
    // Stops at the first message that is not yet due, by time or by tick count, so a later message
    // never overtakes an earlier one.
    while (next_ < messages_.size() &&
           clock_.Due(messages_[next_]->atMs, messages_[next_]->ticksBefore)) {
      const RecordedMessage& message = *messages_[next_++];
      // The recording holds messages after decompression, so compressing them again gives the
      // client the stream it first received.
      if (message.compressed) {
        CompressMessage(message.bytes, pending_);
      } else {
        pending_.insert(pending_.end(), message.bytes.begin(), message.bytes.end());
      }
    }
  }

  const ReplayClock& clock_;
  std::vector<const RecordedMessage*> messages_;
  size_t next_ = 0;
  std::vector<uint8_t> pending_;
  size_t taken_ = 0;
  bool open_ = true;
};

}  // namespace

ReplayNetwork::ReplayNetwork(const Recording& recording, const ReplayClock& clock)
    : recording_(recording), clock_(clock) {}

std::unique_ptr<platform::TcpSocket> ReplayNetwork::Connect(uint32_t, uint16_t, std::string*) {
  // The pre-increment makes the first connection 1, which matches the numbers
  // SessionRecorder::OnConnecting gives to recorded messages.
  return std::make_unique<ReplaySocket>(recording_, clock_, ++connections_);
}

std::unique_ptr<platform::UdpSocket> ReplayNetwork::OpenUdp(std::string* error) {
  *error = "no network in a replay";
  return nullptr;
}

std::unique_ptr<platform::TcpListener> ReplayNetwork::Listen(uint32_t, uint16_t,
                                                             std::string* error) {
  *error = "no network in a replay";
  return nullptr;
}

std::optional<uint32_t> ReplayNetwork::LookupHost(const std::string&) { return 0x7F000001; }

}  // namespace kv::net
