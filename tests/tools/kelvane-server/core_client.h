#pragma once
// A scripted client of a ServerCore, in-process: what it sends goes through the
// session's parser exactly as socket bytes would, and what the server queued comes
// back decompressed and framed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/cipher.h"
#include "net/requests/login_requests.h"
#include "net/requests/movement_requests.h"
#include "server_core.h"
#include "server_stream.h"

namespace kv::server::testing {

class CoreClient {
 public:
  // With a seed the client sends it first and enciphers everything after it.
  CoreClient(ServerCore& core, Port port, std::optional<uint32_t> seed)
      : core_(core), id_(core.Open(port)) {
    if (seed) {
      uint8_t bytes[4];
      StoreBE32(bytes, *seed);
      core_.Receive(id_, bytes);
      cipher_.emplace(*seed);
    }
  }

  // The same client on a copy of the server it was connected to.
  CoreClient(const CoreClient& other, ServerCore& copy)
      : core_(copy),
        id_(other.id_),
        cipher_(other.cipher_),
        stream_(other.stream_),
        unread_(other.unread_) {}
  SessionId id() const { return id_; }

  void Send(Bytes message) {
    std::vector<uint8_t> bytes(message.begin(), message.end());
    if (cipher_) cipher_->Apply(bytes);
    core_.Receive(id_, bytes);
  }
  // Bytes as they are, past the cipher.
  void SendRaw(Bytes bytes) { core_.Receive(id_, bytes); }

  // Everything the server has queued for this client since the last call.
  std::vector<Message> Receive() {
    Bytes pending = core_.PendingOutput(id_);
    stream_.Feed(pending);
    core_.ConsumeOutput(id_, pending.size());
    return stream_.Take();
  }

  // What the server has queued is taken off it but only framed, and let go, by the next
  // Check(): for a caller that checks the stream and reads none of it. Decompressing it in
  // one go rather than in the small pieces it was sent in takes a fraction of the time.
  void Collect() {
    Bytes pending = core_.PendingOutput(id_);
    unread_.insert(unread_.end(), pending.begin(), pending.end());
    core_.ConsumeOutput(id_, pending.size());
  }
  // False once the stream so far cannot be framed.
  bool Check() {
    Collect();
    stream_.Feed(unread_, false);
    unread_.clear();
    return !stream_.broken();
  }

  void EnableCompression() { stream_.EnableCompression(); }

  // The steps of a login, each returning what the server answered.
  std::vector<Message> AccountLogin(const std::string& account, const std::string& password) {
    uint8_t buffer[128];
    Send(net::BuildAccountLogin(buffer, account, password, 0));
    return Receive();
  }
  std::vector<Message> SelectServer(uint16_t index) {
    uint8_t buffer[8];
    Send(net::BuildSelectServer(buffer, index));
    return Receive();
  }
  std::vector<Message> GameLogin(uint32_t key, const std::string& account,
                                 const std::string& password) {
    uint8_t buffer[128];
    Send(net::BuildGameLogin(buffer, key, account, password));
    EnableCompression();
    return Receive();
  }
  std::vector<Message> Play(const std::string& name, const std::string& password, uint32_t slot) {
    uint8_t buffer[128];
    Send(net::BuildPlayCharacter(buffer, name, password, slot, 0x7F000001));
    return Receive();
  }
  std::vector<Message> Walk(uint8_t direction, uint8_t sequence) {
    uint8_t buffer[8];
    Send(net::BuildWalkRequest(buffer, direction, sequence));
    return Receive();
  }

  bool dropped() const { return core_.ShouldDrop(id_); }
  // The server sent something the client's length table cannot frame.
  bool outputBroken() const { return stream_.broken(); }
  bool closing() const { return core_.ShouldClose(id_); }

 private:
  ServerCore& core_;
  SessionId id_;
  std::optional<net::Cipher> cipher_;
  ServerStream stream_;
  std::vector<uint8_t> unread_;
};

// The first message with `id`, or nothing.
inline std::optional<Message> FindMessage(const std::vector<Message>& messages, uint8_t id) {
  for (const Message& m : messages) {
    if (m[0] == id) return m;
  }
  return std::nullopt;
}

inline size_t CountMessages(const std::vector<Message>& messages, uint8_t id) {
  size_t n = 0;
  for (const Message& m : messages) n += m[0] == id;
  return n;
}

}  // namespace kv::server::testing
