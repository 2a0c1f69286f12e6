// The stand-in server fed what a hostile client sends, in pieces, on the login or the
// game port, either from the first byte on or once a scripted login has put its
// character in the world beside another player's. The server must neither crash nor
// send anything that the client's length table cannot frame, to either of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "account_store.h"
#include "core_client.h"
#include "demo_town.h"
#include "flat_terrain.h"
#include "platform/clock.h"
#include "server_core.h"

namespace {

using namespace kv::server;
using testing::CoreClient;
using testing::FindMessage;

void EnterWorld(AccountStore& accounts, CoreClient& client, const std::string& name) {
  AccountRecord& account = accounts.Create(name, "pw");
  account.slots[0] = FirstCharacter(name, account.password, 0);
  client.AccountLogin(name, "pw");
  std::optional<testing::Message> relay = FindMessage(client.SelectServer(0), 0x8C);
  if (!relay || relay->size() < 11) std::abort();
  client.GameLogin(kv::LoadBE32(&(*relay)[7]), name, "pw");
  if (!FindMessage(client.Play(name, "pw", 0), 0x1B)) std::abort();
}

// The server as an input finds it, built once per kind of start and copied for each
// input: logging two players in took half of every run.
struct Start {
  explicit Start(uint8_t flags)
      : clock{1000, 1'700'000'000},
        terrain(1000, 1000, 300),
        // One hashing round: the stream is under test here, not the cost of a password
        // hash, which would otherwise take most of the time of every login.
        accounts({}, 0, 1),
        core(Settings(flags), terrain, accounts, clock) {
    const bool login = (flags & 1) != 0;
    client.emplace(core, login || !(flags & 2) ? Port::Login : Port::Game, std::nullopt);
    // A well-behaved player beside the hostile one sees all it does.
    if (login) {
      watcher.emplace(core, Port::Login, std::nullopt);
      EnterWorld(accounts, *watcher, "watcher");
      EnterWorld(accounts, *client, "fuzz");
    }
    savedClock = clock;
    savedAccounts = accounts;
  }
  static CoreSettings Settings(uint8_t flags) {
    CoreSettings settings;
    // Clients of a standalone server send no seed; otherwise each connection shows
    // whether it does.
    settings.standalone = !(flags & 4);
    settings.gamePort = 7776;
    return settings;
  }
  // The copies share these with the original, so they go back before each input.
  void Rewind() {
    clock = savedClock;
    accounts = savedAccounts;
  }

  kv::platform::ManualClock clock;
  kv::platform::ManualClock savedClock;
  testing::FlatTerrain terrain;
  AccountStore accounts;
  AccountStore savedAccounts{{}, 0, 1};
  ServerCore core;
  std::optional<CoreClient> client;
  std::optional<CoreClient> watcher;
};

Start& StartFor(uint8_t flags) {
  static std::array<std::unique_ptr<Start>, 8> starts;
  std::unique_ptr<Start>& start = starts[flags & 7];
  if (!start) start = std::make_unique<Start>(flags & 7);
  start->Rewind();
  return *start;
}

}  // namespace

// The first byte: bit 0 logs in first, bit 1 opens the game port instead, bit 2 lets
// the server tell seeded clients apart; the second sets the sizes of the pieces the
// rest arrives in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Start& start = StartFor(data[0]);
  kv::platform::ManualClock& clock = start.clock;
  ServerCore core(start.core);
  CoreClient client(*start.client, core);
  std::optional<CoreClient> watcher;
  if (start.watcher) watcher.emplace(*start.watcher, core);

  uint32_t pieces = data[1] | 1u;
  kv::Bytes rest(data + 2, size - 2);
  while (!rest.empty() && !client.dropped()) {
    pieces = pieces * 1103515245u + 12345u;
    const size_t take = std::min(rest.size(), size_t(1 + (pieces >> 16) % 97));
    client.SendRaw(rest.first(take));
    rest = rest.subspan(take);
    client.Collect();
    if (watcher) {
      watcher->Collect();
      if (watcher->dropped()) std::abort();
    }
    clock.Advance(pieces >> 28);
    core.Tick();
  }
  // Both streams are framed once at the end: one that could not be framed at some
  // point cannot be framed then either.
  if (!client.Check()) std::abort();
  core.Close(client.id());
  if (watcher && !watcher->Check()) std::abort();
  return 0;
}
