#pragma once
// The one connection to a login or game server: cipher on what is sent, decompression
// of what is received once compression is on, framing, the server's pause, dispatch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "net/cipher.h"
#include "net/connection_lost.h"
#include "net/decoder.h"
#include "net/dispatcher.h"
#include "net/frame_buffer.h"
#include "net/framer.h"
#include "net/net_state.h"
#include "platform/socket.h"

namespace kv::net {

// Owns the socket layer for the life of the process.
class CNetInfo {
 public:
  CNetInfo();
  explicit CNetInfo(std::unique_ptr<platform::Network> network);
  platform::Network& network() { return *network_; }

 private:
  std::unique_ptr<platform::Network> network_;
};

// What a connection works with; all of it outlives the connection.
struct NetContext {
  platform::Network& network;
  NetState& state;
  Dispatcher& dispatcher;
  ConnectionLostHandling& connectionLost;
};

class CNetConnection final : private MessageSink {
 public:
  explicit CNetConnection(const NetContext& context);
  ~CNetConnection() override;
  CNetConnection(const CNetConnection&) = delete;
  CNetConnection& operator=(const CNetConnection&) = delete;

  // Connects (address and port in host order), sends the cipher seed unless standalone.
  // Everything of an earlier connection is dropped, compression included. May be
  // called from a handler: framing of the old stream stops at once.
  bool Connect(uint32_t address, uint16_t port);
  // Once per main-loop pass: send what is queued, receive, decompress, frame, dispatch.
  void Poll();
  void Close();
  bool connected() const;

  // Queues a finished message (see MessageBuilder), enciphered when the cipher is on.
  // A message that does not fit in the send buffer is dropped.
  void SendServerMessage(std::span<const uint8_t> message);
  // Everything received from now on is compressed (the game server, once 0x91 is sent).
  void EnableCompression() { compression_ = true; }
  bool compressionOn() const { return compression_; }
  bool cipherOn() const { return cipher_.has_value(); }
  uint32_t localAddress() const { return localAddress_; }

  // Handles bytes as if the socket had delivered them; Poll uses the same path.
  void ProcessReceived(std::span<const uint8_t> bytes);
  // Bytes queued to send, already enciphered.
  std::span<const uint8_t> pendingSend() const;
  const Framer& framer() const { return framer_; }

 private:
  enum class ReceiveStatus { Open, PeerClosed, Failed };

  void OnFramed(std::span<const uint8_t> message) override;
  bool Deliver(std::span<const uint8_t> message) override;

  void ResetStreams();
  ReceiveStatus ReceiveFromSocket();
  bool Flush();
  // Decompresses, frames and dispatches what the receive buffer holds. False when the
  // stream broke or a handler started a new connection.
  bool ProcessReceiveBuffer();
  void Lose(std::string_view reason);

  struct Buffers {
    FrameBuffer receive;
    FrameBuffer decompressed;
    std::array<uint8_t, kNetBufferSize> send{};
    size_t sendLength = 0;
  };

  NetContext context_;
  std::unique_ptr<Buffers> buffers_;
  std::unique_ptr<platform::TcpSocket> socket_;
  std::optional<Cipher> cipher_;
  Decoder decoder_;
  Framer framer_;
  bool compression_ = false;
  uint32_t localAddress_ = 0;
  // Counts Connect calls, so framing notices when a handler replaced the stream.
  uint64_t generation_ = 0;
};

}  // namespace kv::net
