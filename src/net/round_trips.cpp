/*
 * Scores game servers by timing UDP probes. MeasureServerRoundTrips opens and binds a socket,
 * SendProbes sends 20 rounds of one probe per server and stamps each send time in a Slot, and
 * ReceiveReplies matches each reply back to its Slot by the index and round bytes at offsets 2 and
 * 3. The sum of each server's slots becomes its score.
 */
#include "net/round_trips.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/log.h"

namespace kv::net {
namespace {

constexpr size_t kMaxProbedServers = 256;
constexpr uint32_t kNoTime = 0xFFFFFFFF;

struct Slot {
  // kNoTime marks a probe that never went out, so a reply naming it is ignored.
  uint32_t sentAt = kNoTime;
  uint32_t roundTrip = 0;  // 0 until a reply came
};

using Slots = std::vector<std::array<Slot, kProbeRounds>>;

// Binds the probe port, or a free one when it is taken; false when neither binds.
bool BindProbeSocket(platform::UdpSocket& socket) {
  std::string error;
  if (socket.Bind(kProbePort, &error)) return true;
  log::Write(log::Category::Net, "probe port %u: %s; using a free port", kProbePort, error.c_str());
  return socket.Bind(0, &error);
}

// Sends every probe; returns how many went out.
size_t SendProbes(platform::UdpSocket& socket, platform::Clock& clock,
                  std::span<const RoundTripServer> servers, Slots& slots,
                  const std::function<void(std::string_view)>& show) {
  size_t sent = 0;
  std::array<uint8_t, kProbeSize> probe{};
  // Bytes 0-1 carry the local port big-endian; bytes 2 and 3 are rewritten for each probe with the
  // server index and the round.
  StoreBE16(probe.data(), socket.Port());
  for (int round = 0; round < kProbeRounds; ++round) {
    for (size_t i = 0; i < slots.size(); ++i) {
      probe[2] = uint8_t(i);
      probe[3] = uint8_t(round);
      const uint32_t start = clock.TickCount();
      // A failed send is retried every millisecond; after 4 s without success the remaining probes
      // are skipped and only those already sent are awaited.
      while (socket.SendTo(servers[i].address, kProbePort, probe) <= 0) {
        if (clock.TickCount() - start >= kSendGiveUpMs) {
          show("Couldn't send for 4 seconds.");
          return sent;
        }
        clock.Sleep(1);
      }
      slots[i][round].sentAt = clock.TickCount();
      ++sent;
    }
  }
  return sent;
}

void ReceiveReplies(platform::UdpSocket& socket, platform::Clock& clock, size_t expected,
                    Slots& slots, const std::function<void(std::string_view)>& show) {
  std::array<uint8_t, kProbeSize> reply{};
  size_t received = 0;
  const uint32_t begin = clock.TickCount();
  // Stops once every sent probe has an answer or 8 s have passed; the unsigned subtraction still
  // works when the tick count wraps.
  while (received < expected && clock.TickCount() - begin < kReplyWindowMs) {
    uint32_t address = 0;
    uint16_t port = 0;
    const long got = socket.ReceiveFrom(reply, &address, &port);
    if (got <= 0) {
      clock.Sleep(1);
      continue;
    }
    if (size_t(got) != kProbeSize) continue;
    const size_t index = reply[2];
    const size_t round = reply[3];
    if (index >= slots.size()) {
      show("Bogus return ping");
      continue;
    }
    if (round >= size_t(kProbeRounds)) continue;
    Slot& slot = slots[index][round];
    // Skips duplicate replies and replies to probes that were never sent.
    if (slot.sentAt == kNoTime || slot.roundTrip != 0) continue;
    // At least 1 ms, because 0 means no reply.
    slot.roundTrip = std::max<uint32_t>(1, clock.TickCount() - slot.sentAt);
    ++received;
  }
}

}  // namespace

void MeasureServerRoundTrips(platform::Network& network, platform::Clock& clock,
                             std::span<RoundTripServer> servers,
                             const std::function<void(std::string_view)>& show) {
  std::string error;
  auto socket = network.OpenUdp(&error);
  if (!socket) {
    log::Write(log::Category::Net, "probe socket: %s", error.c_str());
    show("Socket Creation Failed");
    return;
  }
  if (!BindProbeSocket(*socket)) {
    show("Bind Failed");
    return;
  }
  Slots slots(std::min(servers.size(), kMaxProbedServers));
  const size_t sent = SendProbes(*socket, clock, servers, slots, show);
  ReceiveReplies(*socket, clock, sent, slots, show);
  for (size_t i = 0; i < slots.size(); ++i) {
    uint32_t score = 0;
    for (const Slot& slot : slots[i])
      score += slot.roundTrip != 0 ? slot.roundTrip : kMissedRoundMs;
    // Clamped to 65535, since 20 rounds of up to 8000 ms each can sum past 16 bits.
    servers[i].score = uint16_t(std::min<uint32_t>(score, 0xFFFF));
  }
}

}  // namespace kv::net
