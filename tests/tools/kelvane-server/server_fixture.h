#pragma once
// A ServerCore over a level made-up world (the demo town's square), with a manual
// clock and accounts kept in memory, and helpers to walk a client into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account_store.h"
#include "core_client.h"
#include "demo_town.h"
#include "flat_terrain.h"
#include "platform/clock.h"
#include "server_core.h"

namespace kv::server::testing {

inline constexpr uint16_t kTestGamePort = 7776;
inline constexpr uint32_t kLocalAddress = 0x7F000001;
inline constexpr uint32_t kWeek = 7 * 86400;

inline std::string TextAt(const Message& m, size_t offset, size_t width) {
  std::string text;
  for (size_t i = offset; i < offset + width && i < m.size() && m[i] != 0; ++i) text += char(m[i]);
  return text;
}

class ServerFixture : public ::testing::Test {
 protected:
  ServerFixture() : terrain(1000, 1000, 300) {}

  ServerCore& core() {
    if (!core_) {
      CoreSettings settings;
      settings.gamePort = kTestGamePort;
      settings.minDeleteAgeSeconds = kWeek;
      settings.randomSeed = 42;
      core_ = std::make_unique<ServerCore>(settings, terrain, accounts, clock);
    }
    return *core_;
  }

  // Logs in on the login port and follows the relay on the same connection, as a
  // client relayed to its own address does; ends at the character list.
  std::unique_ptr<CoreClient> ToCharacterList(const std::string& account,
                                              const std::string& password = "pw") {
    auto client = std::make_unique<CoreClient>(
        core(), Port::Login, standalone ? std::nullopt : std::optional(kLocalAddress));
    auto list = client->AccountLogin(account, password);
    EXPECT_EQ(CountMessages(list, 0xA8), 1u);
    auto relay = client->SelectServer(0);
    EXPECT_EQ(relay.size(), 1u);
    if (relay.size() != 1 || relay[0][0] != 0x8C) return client;
    const uint32_t key = LoadBE32(&relay[0][7]);
    lastCharacterList = client->GameLogin(key, account, password);
    EXPECT_EQ(CountMessages(lastCharacterList, 0xA9), 1u);
    return client;
  }

  // Into the world with the character in `slot` (the account's first one by default).
  std::unique_ptr<CoreClient> InWorld(const std::string& account, int slot = 0) {
    auto client = ToCharacterList(account);
    const AccountRecord* record = accounts.Find(account);
    if (!record || !record->slots[slot]) {
      ADD_FAILURE() << "no character in slot " << slot;
      return client;
    }
    lastWorld = client->Play(record->slots[slot]->name, "pw", uint32_t(slot));
    auto confirm = FindMessage(lastWorld, 0x1B);
    EXPECT_TRUE(confirm);
    lastSerial = confirm ? LoadBE32(&(*confirm)[1]) : 0;
    return client;
  }

  // An account whose character stands at (x, y).
  void AddCharacter(const std::string& account, int slot, const std::string& name, int x, int y) {
    AccountRecord* record = accounts.Find(account);
    if (!record) record = &accounts.Create(account, "pw");
    CharacterRecord c = FirstCharacter(name, record->password, 0);
    c.x = x;
    c.y = y;
    record->slots[slot] = c;
  }

  platform::ManualClock clock{1000, 1'700'000'000};
  FlatTerrain terrain;
  AccountStore accounts;
  bool standalone = false;  // the client sends no seed
  std::vector<Message> lastCharacterList;
  std::vector<Message> lastWorld;
  uint32_t lastSerial = 0;

 private:
  std::unique_ptr<ServerCore> core_;
};

}  // namespace kv::server::testing
