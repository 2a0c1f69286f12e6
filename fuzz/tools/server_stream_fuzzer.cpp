// What a client sends the stand-in server, as the socket delivers it: in pieces of any
// size, with or without the cipher seed. Every message the stream hands out is framed
// by the length table, and every request reader takes it without reading past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client_requests.h"
#include "client_stream.h"
#include "common/bytes.h"
#include "net/message_table.h"

namespace {

using namespace kv::server;

void CheckFraming(kv::Bytes message) {
  if (message.empty() || message.size() > ClientStream::kMaxMessageLength) std::abort();
  const uint8_t id = message[0];
  if (!kv::net::IsKnownMessage(id)) std::abort();
  if (auto fixed = kv::net::FixedMessageLength(id); fixed && *fixed != message.size()) {
    std::abort();
  }
}

void ReadAsEveryRequest(kv::Bytes message) {
  ReadAccountLogin(message);
  ReadServerSelect(message);
  ReadGameLogin(message);
  ReadPlayRequest(message);
  ReadCreateRequest(message);
  ReadDeleteRequest(message);
  ReadWalkRequest(message);
  ReadSerialRequest(message);
  ReadStatusRequest(message);
  ReadKeepAlive(message);
  for (const auto& speech : {ReadSpeech(message), ReadUnicodeSpeech(message)}) {
    if (speech) NarrowLatin1(speech->text);
  }
  if (auto login = ReadAccountLogin(message)) {
    if (NarrowLatin1(WidenLatin1(login->account)) != login->account) std::abort();
  }
}

}  // namespace

// The first byte picks the seed mode and the first message; the second sets the sizes
// of the pieces the rest arrives in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const SeedMode modes[] = {SeedMode::Expected, SeedMode::Absent, SeedMode::Detect};
  const SeedMode mode = modes[(data[0] & 3) % 3];
  const uint8_t firstId = (data[0] & 4) ? 0x91 : 0x80;
  uint32_t pieces = data[1] | 1u;
  kv::Bytes rest(data + 2, size - 2);
  ClientStream stream(mode, firstId);
  while (!rest.empty()) {
    pieces = pieces * 1103515245u + 12345u;
    const size_t take = std::min(rest.size(), size_t(1 + (pieces >> 16) % 97));
    stream.Feed(rest.first(take));
    rest = rest.subspan(take);
    while (std::optional<kv::Bytes> message = stream.Next()) {
      CheckFraming(*message);
      ReadAsEveryRequest(*message);
    }
    if (stream.buffered() > ClientStream::kMaxBuffered) std::abort();
  }
  return 0;
}
