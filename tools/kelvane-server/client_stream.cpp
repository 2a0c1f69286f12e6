/*
 * Cuts one client's bytes into whole messages. Feed holds input while a Detect stream decides
 * whether a seed comes first. TakeBytes then takes the 4 seed bytes, builds the cipher from them
 * and appends the remaining bytes deciphered. Next frames one message at a time from the buffer,
 * using the id and the length table. Break is the only way into the error state: it empties the
 * buffer and the error is never reset, so a broken stream frames nothing more and Feed refuses all
 * further input.
 */
#include "client_stream.h"

#include <algorithm>

#include "net/message_table.h"

namespace kv::server {

const char* StreamErrorText(StreamError error) {
  switch (error) {
    case StreamError::None:
      return "none";
    case StreamError::UnknownId:
      return "unknown message id";
    case StreamError::BadLength:
      return "impossible message length";
    case StreamError::TooLong:
      return "oversize message";
    case StreamError::Overflow:
      return "too much unread input";
  }
  // Reached only for a value outside the enumeration, such as one cast from an integer.
  return "?";
}

// Dropping the buffer and rewinding readPos_ discards every unframed byte.
void ClientStream::Break(StreamError error) {
  error_ = error;
  buffer_.clear();
  readPos_ = 0;
}

namespace {

constexpr uint8_t kAccountLoginId = 0x80;
constexpr size_t kAccountLoginLength = 62;

// A text field as the client writes it: printable text, then NUL padding.
bool PlausibleField(Bytes field) {
  // Accepts printable bytes followed only by NULs, e.g. "abc" then padding. Rejects an empty or
  // NUL-first field, and any non-NUL byte after the padding has begun.
  size_t i = 0;
  while (i < field.size() && field[i] >= 0x20 && field[i] < 0x7F) ++i;
  if (i == 0) return false;
  for (; i < field.size(); ++i) {
    if (field[i] != 0) return false;
  }
  return true;
}

}  // namespace

bool ClientStream::DetectSeed() {
  const Bytes b(undecided_);
  if (b.empty()) return false;
  // A first byte other than the required id can only be the start of a seed.
  if (b[0] != firstId_) {
    mode_ = SeedMode::Expected;
    return true;
  }
  // The server's relay keys never begin with the game login's id.
  if (firstId_ != kAccountLoginId) {
    mode_ = SeedMode::Absent;
    return true;
  }
  // A seed that begins like the account login: the enciphered message after it must
  // decipher to the same id.
  if (b.size() < 5) return false;
  // With 0x80 first, the fifth byte is deciphered under a cipher seeded from the first four. Any
  // result other than 0x80 means those four bytes were not a seed, so the login came plain.
  net::Cipher trial(LoadBE32(b.data()));
  if (trial.Apply(b[4]) != kAccountLoginId) {
    mode_ = SeedMode::Absent;
    return true;
  }
  if (b.size() < kAccountLoginLength) return false;
  // Both readings still fit, so the two 30-byte text fields after the id decide. Printable text
  // followed by NUL padding in both means plain.
  const bool plain = PlausibleField(b.subspan(1, 30)) && PlausibleField(b.subspan(31, 30));
  mode_ = plain ? SeedMode::Absent : SeedMode::Expected;
  return true;
}

bool ClientStream::Feed(Bytes bytes) {
  if (broken()) return false;
  if (mode_ != SeedMode::Detect) return TakeBytes(bytes);
  undecided_.insert(undecided_.end(), bytes.begin(), bytes.end());
  // While undecided, every byte is held. Once decided, all held bytes go through TakeBytes
  // together, in arrival order.
  if (!DetectSeed()) return true;
  const std::vector<uint8_t> held = std::move(undecided_);
  undecided_.clear();
  return TakeBytes(held);
}

bool ClientStream::TakeBytes(Bytes bytes) {
  if (mode_ == SeedMode::Expected && !seed_) {
    // Seed bytes may arrive split over several calls. Only what completes the 4 is taken, and
    // anything after it is message data.
    const size_t take = std::min(bytes.size(), size_t(4) - seedBytes_.size());
    seedBytes_.insert(seedBytes_.end(), bytes.begin(), bytes.begin() + take);
    bytes = bytes.subspan(take);
    if (seedBytes_.size() < 4) return true;
    seed_ = LoadBE32(seedBytes_.data());
    cipher_.emplace(*seed_);
  }
  // Counts unread bytes plus the new ones. For example, 65000 buffered and 600 arriving breaks the
  // stream.
  if (buffered() + bytes.size() > kMaxBuffered) {
    Break(StreamError::Overflow);
    return false;
  }
  // Drop what was read before growing the buffer.
  if (readPos_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(readPos_));
    readPos_ = 0;
  }
  const size_t start = buffer_.size();
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  // Only the newly appended bytes are deciphered, so no byte passes through the cipher twice.
  if (cipher_) cipher_->Apply(MutableBytes(buffer_.data() + start, bytes.size()));
  return true;
}

std::optional<Bytes> ClientStream::Next() {
  if (broken() || buffered() == 0) return std::nullopt;
  const uint8_t* at = buffer_.data() + readPos_;
  const size_t available = buffered();
  const uint8_t id = at[0];
  if (!net::IsKnownMessage(id)) {
    Break(StreamError::UnknownId);
    return std::nullopt;
  }
  size_t length = 0;
  if (auto fixed = net::FixedMessageLength(id)) {
    length = *fixed;
  } else {
    // Variable messages carry a 16-bit big-endian length after the id, and the framing waits until
    // those bytes have come.
    if (available < net::kVariableHeaderSize) return std::nullopt;
    length = LoadBE16(at + 1);
    if (length < net::kVariableHeaderSize) {
      Break(StreamError::BadLength);
      return std::nullopt;
    }
    if (length > kMaxMessageLength) {
      Break(StreamError::TooLong);
      return std::nullopt;
    }
  }
  // For example, a length of 10 with 7 bytes buffered consumes nothing, and the same message is
  // framed again after the next Feed.
  if (available < length) return std::nullopt;
  // The span points into buffer_, which the next TakeBytes compacts, hence its validity only until
  // the next Feed.
  readPos_ += length;
  return Bytes(at, length);
}

}  // namespace kv::server
