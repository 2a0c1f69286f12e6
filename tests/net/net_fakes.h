#pragma once
// Test doubles for the network: a scripted TCP socket, a network that hands them out,
// and a recorder of dispatched messages and connection-lost actions.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/message_table.h"
#include "platform/clock.h"
#include "platform/network_offline.h"
#include "platform/socket.h"

namespace kv::net::testing {

using ByteVector = std::vector<uint8_t>;

struct FakeTcpState {
  std::deque<ByteVector> incoming;  // each entry arrives by one Poll
  bool peerClosed = false;          // Receive reports kClosed once incoming is empty
  bool receiveFails = false;
  bool exception = false;
  size_t sendLimit = SIZE_MAX;  // bytes one Send accepts
  bool sendFails = false;
  ByteVector sent;
  bool closed = false;
};

class FakeTcpSocket final : public platform::TcpSocket {
 public:
  explicit FakeTcpSocket(std::shared_ptr<FakeTcpState> state) : state_(std::move(state)) {}
  bool Valid() const override { return !state_->closed; }
  void Close() override { state_->closed = true; }
  void SetBlocking(bool) override {}
  platform::PollResult Poll(bool wantWrite) override {
    platform::PollResult r;
    r.readable = !state_->incoming.empty() || state_->peerClosed || state_->receiveFails;
    r.writable = wantWrite;
    r.exception = state_->exception;
    return r;
  }
  long Send(std::span<const uint8_t> bytes) override {
    if (state_->sendFails) return platform::kFailed;
    const size_t n = std::min(bytes.size(), state_->sendLimit);
    state_->sent.insert(state_->sent.end(), bytes.begin(), bytes.begin() + long(n));
    return long(n);
  }
  long Receive(std::span<uint8_t> into) override {
    if (state_->receiveFails) return platform::kFailed;
    if (state_->incoming.empty()) return state_->peerClosed ? platform::kClosed : 0;
    ByteVector& next = state_->incoming.front();
    const size_t n = std::min(into.size(), next.size());
    std::copy(next.begin(), next.begin() + long(n), into.begin());
    next.erase(next.begin(), next.begin() + long(n));
    if (next.empty()) state_->incoming.pop_front();
    return long(n);
  }
  bool SendAll(std::span<const uint8_t> bytes) override {
    state_->sent.insert(state_->sent.end(), bytes.begin(), bytes.end());
    return true;
  }
  uint32_t PeerAddress() const override { return 0; }

 private:
  std::shared_ptr<FakeTcpState> state_;
};

// Hands out the scripted socket `nextSocket`; refuses while there is none.
class FakeNetwork final : public platform::OfflineNetwork {
 public:
  FakeNetwork() { localAddress = 0x0A000002; }
  std::unique_ptr<platform::TcpSocket> Connect(uint32_t, uint16_t, std::string* error) override {
    ++connects;
    if (!nextSocket) {
      if (error) *error = "refused";
      return nullptr;
    }
    return std::make_unique<FakeTcpSocket>(nextSocket);
  }

  std::shared_ptr<FakeTcpState> nextSocket;  // what the next Connect hands out
};

struct RecordingActions final : ConnectionLostActions {
  void ShowConnectionLost() override { ++shown; }
  void Reconnect() override {
    ++reconnects;
    if (onReconnect) onReconnect();
  }
  void Redraw() override { ++redraws; }
  int shown = 0;
  int reconnects = 0;
  int redraws = 0;
  std::function<void()> onReconnect;
};

struct RecordingConnectObserver final : ConnectObserver {
  void OnConnectEnded(bool connected) override { ends.push_back(connected); }
  std::vector<bool> ends;
};

// A connection with every collaborator faked; every handled id records its messages.
struct ConnectionFixture {
  ConnectionFixture() {
    for (int id = 0; id < 256; ++id) {
      dispatcher.Register(uint8_t(id), [this](std::span<const uint8_t> m) {
        received.emplace_back(m.begin(), m.end());
      });
    }
    state.reconnectWanted = true;
    state.worldEntered = true;  // no reconnect attempts unless a test wants them
  }

  FakeNetwork network;
  NetState state;
  Dispatcher dispatcher;
  RecordingActions actions;
  platform::ManualClock clock;
  ConnectionLostHandling lost{state, actions, clock};
  RecordingConnectObserver connectEnds;
  CNetConnection connection{NetContext{network, clock, state, dispatcher, lost, &connectEnds}};
  std::vector<ByteVector> received;
};

// A server message of its table length, or for a variable id with `payload` bytes after
// the header; the bytes after the id are filled with `fill`.
inline ByteVector MakeMessage(uint8_t id, uint8_t fill = 0xA5, size_t payload = 4) {
  ByteVector m;
  if (auto fixed = FixedMessageLength(id)) {
    m.assign(*fixed, fill);
  } else {
    m.assign(kVariableHeaderSize + payload, fill);
    m[1] = uint8_t(m.size() >> 8);
    m[2] = uint8_t(m.size());
  }
  m[0] = id;
  return m;
}

inline ByteVector Concat(const std::vector<ByteVector>& parts) {
  ByteVector all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace kv::net::testing
