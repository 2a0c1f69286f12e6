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
#include "net/receive_observer.h"
#include "platform/clock.h"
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

// A connect that gets no answer within this time fails as a refused one does.
inline constexpr uint32_t kConnectTimeoutMs = 10000;

// How CNetConnection::Connect stands when it returns.
enum class ConnectStatus { Connected, Connecting, Failed };

// Told how a connect that was still under way when Connect returned has ended.
class ConnectObserver {
 public:
  virtual ~ConnectObserver() = default;
  virtual void OnConnectEnded(bool connected) = 0;
};

// What a connection works with; all of it outlives the connection.
struct NetContext {
  platform::Network& network;
  platform::Clock& clock;
  NetState& state;
  Dispatcher& dispatcher;
  ConnectionLostHandling& connectionLost;
  ConnectObserver* connectObserver;  // may be null
  ReceiveObserver* receiveObserver = nullptr;
};

class CNetConnection final : private MessageSink {
 public:
  explicit CNetConnection(const NetContext& context);
  ~CNetConnection() override;
  CNetConnection(const CNetConnection&) = delete;
  CNetConnection& operator=(const CNetConnection&) = delete;

  // Connects (address and port in host order) without waiting for the peer, and sends
  // the cipher seed unless standalone once the connection stands. Everything of an
  // earlier connection is dropped, compression included. May be called from a handler:
  // framing of the old stream stops at once. A connect still under way is followed by
  // Poll and ends within kConnectTimeoutMs, told to the ConnectObserver.
  ConnectStatus Connect(uint32_t address, uint16_t port);
  // Once per main-loop pass: follow a connect under way, or send what is queued,
  // receive, decompress, frame, dispatch.
  void Poll();
  void Close();
  bool connected() const;
  bool connecting() const { return connecting_; }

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
  // Where the connect under way stands; a connect past its time fails.
  ConnectStatus ContinueConnect();
  void PollConnect();
  bool SendSeed();
  ReceiveStatus ReceiveFromSocket();
  bool Flush();
  // Decompresses, frames and dispatches what the receive buffer holds. False when the
  // stream broke or a handler started a new connection.
  bool ProcessReceiveBuffer();
  void Lose(std::string_view reason);

  struct SendBuffer {
    std::array<uint8_t, kNetBufferSize> bytes;  // read only up to length
    size_t length = 0;
  };

  NetContext context_;
  // Three blocks of 64 KB rather than one of 192 KB: blocks this size come from the
  // allocator's pools, so a new connection (one per login step) maps no fresh pages.
  std::unique_ptr<FrameBuffer> receive_;
  std::unique_ptr<FrameBuffer> decompressed_;
  std::unique_ptr<SendBuffer> send_;
  std::unique_ptr<platform::TcpSocket> socket_;
  std::optional<Cipher> cipher_;
  Decoder decoder_;
  Framer framer_;
  bool compression_ = false;
  bool connecting_ = false;
  uint32_t connectStart_ = 0;  // tick count at the start of the connect under way
  uint32_t seed_ = 0;          // the cipher's seed, sent once the connection stands
  uint32_t localAddress_ = 0;
  // Counts Connect calls, so framing notices when a handler replaced the stream.
  uint64_t generation_ = 0;
};

}  // namespace kv::net
