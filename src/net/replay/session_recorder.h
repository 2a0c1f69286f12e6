#pragma once
// Writes a recording (--record) as the session goes: every record is flushed when it is
// written, so a client that dies leaves a file that replays up to its last record.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "net/receive_observer.h"
#include "net/replay/session_record.h"
#include "platform/clock.h"

namespace kv::net {

class SessionRecorder final : public ReceiveObserver {
 public:
  // nullptr with the reason in `error` when the file cannot be created.
  static std::unique_ptr<SessionRecorder> Create(const std::string& path,
                                                 const platform::Clock& clock, std::string* error);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Writes the start facts; times count from `facts.startTick` on the clock. Nothing is
  // recorded before.
  void Begin(const StartFacts& facts);
  void OnConnecting() override;
  void OnReceived(std::span<const uint8_t> message, bool compressed) override;
  void Input(const platform::Event& event);
  // The main loop ran a game tick; `skipsDraw` when it did not draw.
  void Tick(bool skipsDraw);
  // The end of the session; nothing is written after it.
  void End();
  // False once a write failed (a full disk): the recording stops there.
  bool ok() const { return file_ != nullptr; }

 private:
  SessionRecorder(std::FILE* file, const platform::Clock& clock);
  void Write(RecordKind kind, std::span<const uint8_t> payload);
  uint32_t Now() const;

  std::FILE* file_;
  const platform::Clock& clock_;
  uint32_t startTick_ = 0;
  bool begun_ = false;
  uint32_t lastMs_ = 0;
  uint8_t connection_ = 0;
};

}  // namespace kv::net
