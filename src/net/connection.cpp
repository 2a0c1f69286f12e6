/*
 * Runs one TCP connection through a non-blocking connect, the clear seed send and a per-pass poll.
 * Inbound bytes go from the socket into receive_, through the decoder into decompressed_ once
 * compression is on, then to the framer, which calls back OnFramed and Deliver to dispatch each
 * message. Outbound messages are checked, given their length, enciphered in place in send_ and
 * flushed when the socket is writable. generation_ changes on each Connect, so a handler that
 * reconnects during dispatch stops framing of the old stream. Failures go to
 * ConnectionLostHandling.
 */
#include "net/connection.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/bytes.h"
#include "common/log.h"
#include "net/message_table.h"
#include "net/trace.h"

namespace kv::net {

CNetInfo::CNetInfo() : CNetInfo(platform::MakePosixNetwork()) {}

CNetInfo::CNetInfo(std::unique_ptr<platform::Network> network) : network_(std::move(network)) {}

CNetConnection::CNetConnection(const NetContext& context)
    : context_(context),
      // Not zeroed: a connection only ever reads what it has written.
      receive_(std::make_unique_for_overwrite<FrameBuffer>()),
      decompressed_(std::make_unique_for_overwrite<FrameBuffer>()),
      send_(std::make_unique_for_overwrite<SendBuffer>()),
      localAddress_(context.network.LocalAddress()) {}

CNetConnection::~CNetConnection() = default;

// A socket that is still connecting counts as not connected, even if it is valid.
bool CNetConnection::connected() const { return socket_ && !connecting_ && socket_->Valid(); }

void CNetConnection::Close() {
  if (socket_) socket_->Close();
  connecting_ = false;
}

void CNetConnection::ResetStreams() {
  // Deliver and ProcessReceiveBuffer compare this counter before and after their work to see
  // whether a handler started a new connection.
  ++generation_;
  receive_->length = 0;
  decompressed_->length = 0;
  send_->length = 0;
  framer_.Reset();
  decoder_.Reset();
  compression_ = false;
  // Connect sets up a fresh cipher only when not standalone, so a standalone connection sends in
  // clear.
  cipher_.reset();
}

ConnectStatus CNetConnection::Connect(uint32_t address, uint16_t port) {
  ResetStreams();
  if (context_.receiveObserver) context_.receiveObserver->OnConnecting();
  socket_.reset();
  connecting_ = false;
  std::string error;
  socket_ = context_.network.StartConnect(address, port, &error);
  if (!socket_) {
    log::Write(log::Category::Net, "connect failed: %s", error.c_str());
    return ConnectStatus::Failed;
  }
  NetState& state = context_.state;
  if (state.standalone == 0) {
    // The key falls back to the local address only on the first connect; later connects reuse it,
    // so the seed stays the same.
    if (state.loginKey == 0) state.loginKey = localAddress_;
    seed_ = state.loginKey;
    cipher_.emplace(seed_);
  }
  connectStart_ = context_.clock.TickCount();
  return ContinueConnect();
}

ConnectStatus CNetConnection::ContinueConnect() {
  std::string error;
  platform::ConnectProgress progress = socket_->CheckConnect(&error);
  // Unsigned subtraction keeps working across a tick wrap: a start of 0xFFFFFF00 and a current
  // 0x100 give 0x200 elapsed.
  const bool overdue = context_.clock.TickCount() - connectStart_ >= kConnectTimeoutMs;
  if (progress == platform::ConnectProgress::Pending && overdue) {
    error = "connect: no answer in time";
    progress = platform::ConnectProgress::Failed;
  }
  connecting_ = progress == platform::ConnectProgress::Pending;
  if (connecting_) return ConnectStatus::Connecting;
  if (progress == platform::ConnectProgress::Failed) {
    log::Write(log::Category::Net, "connect failed: %s", error.c_str());
    socket_.reset();
    return ConnectStatus::Failed;
  }
  if (!SendSeed()) {
    socket_.reset();
    return ConnectStatus::Failed;
  }
  // This runs whether or not a seed was sent, since SendSeed leaves the socket blocking.
  socket_->SetBlocking(false);
  return ConnectStatus::Connected;
}

bool CNetConnection::SendSeed() {
  if (!cipher_) return true;
  // The seed goes out first and in clear.
  std::array<uint8_t, 4> seed;
  StoreBE32(seed.data(), seed_);
  // The four seed bytes are sent blocking, so they leave whole before any queued message.
  socket_->SetBlocking(true);
  if (socket_->SendAll(seed)) return true;
  log::Write(log::Category::Net, "sending the seed failed");
  return false;
}

void CNetConnection::PollConnect() {
  const ConnectStatus status = ContinueConnect();
  // The observer hears only the end of a connect, never a pass where it is still pending.
  if (status == ConnectStatus::Connecting) return;
  if (context_.connectObserver) {
    context_.connectObserver->OnConnectEnded(status == ConnectStatus::Connected);
  }
}

void CNetConnection::SendServerMessage(std::span<const uint8_t> message) {
  if (message.empty()) return;
  const uint8_t id = message[0];
  const bool variable = IsVariableMessage(id);
  const auto fixed = FixedMessageLength(id);
  // A variable message needs at least its header and at most 0xFFFF bytes, because its length
  // field is 16 bits. A fixed message must match its table length exactly; for example, a fixed id
  // of length 5 sent with 6 bytes is logged and not queued.
  const bool wellFormed = variable
                              ? (message.size() >= kVariableHeaderSize && message.size() <= 0xFFFF)
                              : (fixed && *fixed == message.size());
  if (!wellFormed) {
    log::Write(log::Category::Net, "malformed message 0x%02X of %zu bytes not sent", id,
               message.size());
    return;
  }
  SendBuffer& b = *send_;
  // A message is queued whole or not at all; no part of it enters the buffer.
  if (message.size() > b.bytes.size() - b.length) {
    TraceMessage(Direction::ClientToServer, message, "dropped: send buffer full");
    return;
  }
  if (context_.network.Delivers()) {
    TraceMessage(Direction::ClientToServer, message);
  } else {
    TraceNotSent(message, "a replay sends nothing");
  }
  uint8_t* out = b.bytes.data() + b.length;
  std::memcpy(out, message.data(), message.size());
  // The length field is overwritten with the real size before enciphering; a 300-byte message gets
  // 0x01 0x2C at offsets 1 and 2.
  if (variable) StoreBE16(out + 1, uint16_t(message.size()));
  // The cipher advances at queue time, so the queue order is the keystream order, and Flush sends
  // the bytes as they stand.
  if (cipher_) cipher_->Apply(std::span<uint8_t>(out, message.size()));
  b.length += message.size();
}

std::span<const uint8_t> CNetConnection::pendingSend() const {
  return {send_->bytes.data(), send_->length};
}

void CNetConnection::Poll() {
  if (connecting_) {
    PollConnect();
    return;
  }
  if (!connected()) {
    // When no server is configured, having no socket is not reported as a loss.
    if (!context_.state.noServerConfigured) Lose("dunno, select with invalid socket");
    return;
  }
  // Writability is asked for only when something is queued.
  const platform::PollResult ready = socket_->Poll(send_->length > 0);
  if (ready.error) return;
  if (ready.exception) {
    Close();
    Lose("exception state on socket");
    return;
  }
  ReceiveStatus received = ReceiveStatus::Open;
  if (ready.readable) {
    received = ReceiveFromSocket();
    if (received == ReceiveStatus::Failed) {
      Close();
      Lose("Exiting due to closed connection.");
      return;
    }
  }
  // Nothing is flushed to a peer that has closed. Bytes left in receive_ from an earlier pass are
  // processed even when nothing new arrived.
  if (ready.writable && received == ReceiveStatus::Open && !Flush()) return;
  if (receive_->length > 0 && !ProcessReceiveBuffer()) return;
  // Data the peer sent before closing is dispatched before the loss is reported.
  if (received == ReceiveStatus::PeerClosed) {
    // What the peer sent before closing has been handled; now the loss.
    Close();
    Lose("Exiting due to closed connection.");
  }
}

CNetConnection::ReceiveStatus CNetConnection::ReceiveFromSocket() {
  FrameBuffer& receive = *receive_;
  for (;;) {
    const std::span<uint8_t> free = receive.Free();
    // A full buffer ends the read; the remaining bytes wait in the socket until framing frees
    // room.
    if (free.empty()) return ReceiveStatus::Open;
    const long got = socket_->Receive(free);
    if (got == platform::kClosed) return ReceiveStatus::PeerClosed;
    if (got < 0) return ReceiveStatus::Failed;
    receive.length += size_t(got);
    // A read shorter than the free room means the socket had no more, while a full read tries
    // again.
    if (size_t(got) < free.size()) return ReceiveStatus::Open;
  }
}

bool CNetConnection::Flush() {
  SendBuffer& b = *send_;
  const long sent = socket_->Send({b.bytes.data(), b.length});
  if (sent < 0) {
    Close();
    Lose("socket error in send");
    return false;
  }
  // A partial send moves the unsent tail to the front: of 100 queued bytes with 60 sent, 40 remain
  // at offset 0.
  std::memmove(b.bytes.data(), b.bytes.data() + sent, b.length - size_t(sent));
  b.length -= size_t(sent);
  return true;
}

void CNetConnection::ProcessReceived(std::span<const uint8_t> bytes) {
  FrameBuffer& receive = *receive_;
  while (!bytes.empty()) {
    const std::span<uint8_t> free = receive.Free();
    // Bytes larger than the free room go through in pieces, with each piece framed before the next
    // is copied.
    const size_t n = std::min(free.size(), bytes.size());
    if (n == 0) return;
    std::memcpy(free.data(), bytes.data(), n);
    receive.length += n;
    bytes = bytes.subspan(n);
    if (!ProcessReceiveBuffer()) return;
  }
}

bool CNetConnection::ProcessReceiveBuffer() {
  const uint64_t generation = generation_;
  FrameBuffer& receive = *receive_;
  FrameStatus status;
  if (!compression_) {
    status = framer_.Frame(receive, *this);
  } else {
    FrameBuffer& decompressed = *decompressed_;
    for (;;) {
      // Each pass decodes into the free room of decompressed_ and drops the consumed input from
      // receive_.
      const DecodeResult r = decoder_.Decode(receive.Held(), decompressed.Free());
      receive.DropFront(r.consumed);
      decompressed.length += r.produced;
      status = framer_.Frame(decompressed, *this);
      // The loop goes on only while the framer waits for bytes and the decoder still moved; if
      // nothing was consumed or produced, the input is used up or the output room is full.
      if (status != FrameStatus::Waiting || (r.consumed == 0 && r.produced == 0)) break;
    }
  }
  // A stop, or a stream replaced by a handler's Connect, ends the processing without reporting a
  // loss.
  if (status == FrameStatus::Stopped || generation != generation_) return false;
  if (status == FrameStatus::Error) {
    // Nothing after a broken message can be framed: give up the stream.
    ResetStreams();
    Close();
    Lose("framing error");
    return false;
  }
  return true;
}

void CNetConnection::OnFramed(std::span<const uint8_t> message) {
  TraceMessage(Direction::ServerToClient, message);
  if (context_.receiveObserver) context_.receiveObserver->OnReceived(message, compression_);
}

bool CNetConnection::Deliver(std::span<const uint8_t> message) {
  const uint64_t generation = generation_;
  context_.dispatcher.Dispatch(message);
  // This is recorded after dispatch, so a handler still sees the previous message's id.
  context_.state.lastMessageId = message[0];
  // A false return tells the framer that a handler reconnected and the old stream must not be
  // framed further.
  return generation == generation_;
}

void CNetConnection::Lose(std::string_view reason) { context_.connectionLost.Run(reason); }

}  // namespace kv::net
