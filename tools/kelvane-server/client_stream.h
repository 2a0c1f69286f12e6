#pragma once
// What one client sends, cut into messages: the optional 4-byte cipher seed first,
// then enciphered (or, standalone, plain) messages framed by the length table. Any
// byte that cannot be framed breaks the stream for good; the server then drops the
// client.
//
// A client sends a seed unless its login server is configured by number; the stream
// can tell the two apart by the first message it must carry (0x80 on the login port,
// 0x91 on the game port), so one server serves both kinds of client.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "net/cipher.h"

namespace kv::server {

enum class StreamError {
  None,
  UnknownId,  // an id the length table does not know
  BadLength,  // a variable length below its own header
  TooLong,    // a variable length above what any client message needs
  Overflow,   // more unread bytes than the stream will hold
};

const char* StreamErrorText(StreamError error);

enum class SeedMode {
  Expected,  // the first 4 bytes are the seed
  Absent,    // no seed, nothing enciphered
  Detect,    // decided from the first bytes
};

class ClientStream {
 public:
  // Generous for any client message: Unicode speech, gump replies, book pages.
  static constexpr size_t kMaxMessageLength = 4096;
  static constexpr size_t kMaxBuffered = 65536;

  // `firstId` is the message the client must begin with; Detect needs it.
  ClientStream(SeedMode mode, uint8_t firstId) : mode_(mode), firstId_(firstId) {}

  // Takes bytes as the socket delivered them. False once the stream is broken.
  bool Feed(Bytes bytes);
  // The next whole message, id first; valid until the next Feed or Next. Nothing when
  // more bytes are needed or the stream is broken.
  std::optional<Bytes> Next();

  bool broken() const { return error_ != StreamError::None; }
  StreamError error() const { return error_; }
  // The seed once its 4 bytes have come.
  std::optional<uint32_t> seed() const { return seed_; }
  // Expected or Absent once decided.
  SeedMode mode() const { return mode_; }
  size_t buffered() const { return buffer_.size() - readPos_; }
  // Part of a seed or a message has come and its rest has not (after Next ran dry).
  bool partial() const {
    return buffered() > 0 || !undecided_.empty() || (!seed_ && !seedBytes_.empty());
  }

 private:
  void Break(StreamError error);
  // Settles Detect from the bytes so far; false while they cannot tell yet.
  bool DetectSeed();
  bool TakeBytes(Bytes bytes);

  SeedMode mode_;
  uint8_t firstId_;
  std::vector<uint8_t> undecided_;
  std::vector<uint8_t> seedBytes_;
  std::optional<uint32_t> seed_;
  std::optional<net::Cipher> cipher_;
  std::vector<uint8_t> buffer_;
  size_t readPos_ = 0;
  StreamError error_ = StreamError::None;
};

}  // namespace kv::server
