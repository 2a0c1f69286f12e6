// Spells on the stand-in server: the book opened on request after its spells, casting
// heard as the spell's words with a journal line, casts refused for spells the book
// lacks, and a scroll put into the book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/spell_table.h"
#include "demo_ids.h"
#include "net/requests/item_requests.h"
#include "net/requests/other_requests.h"
#include "server_fixture.h"

namespace kv::server::testing {
namespace {

constexpr uint8_t kOpenBook = 0x43;
constexpr uint8_t kCast = 0x56;
constexpr size_t kSpeechText = 44;

class Spells : public ServerFixture {
 protected:
  std::vector<Message> Command(CoreClient& c, uint8_t type, const std::string& text) {
    uint8_t buffer[64];
    c.Send(net::BuildCommand(buffer, type, text));
    return c.Receive();
  }
  // The speech lines of a reply, as "type:text".
  static std::vector<std::string> Lines(const std::vector<Message>& messages) {
    std::vector<std::string> lines;
    for (const Message& m : messages) {
      if (m[0] == 0x1C) lines.push_back(std::to_string(m[9]) + ":" + TextAt(m, kSpeechText, 200));
    }
    return lines;
  }
};

TEST_F(Spells, TheBookComesWithItsSpellsBeforeItsWindow) {
  auto c = InWorld("alice");
  const std::vector<Message> reply = Command(*c, kOpenBook, "");
  ASSERT_EQ(reply.size(), 3u);
  EXPECT_EQ(reply[0][0], 0x25);  // the book in the backpack
  const uint32_t book = LoadBE32(&reply[0][1]);
  EXPECT_EQ(LoadBE16(&reply[0][5]), demo::kItemSpellbook);
  ASSERT_EQ(reply[1][0], 0x3C);
  std::vector<int> amounts;
  for (size_t i = 0; i < LoadBE16(&reply[1][3]); ++i) {
    amounts.push_back(LoadBE16(&reply[1][5 + 19 * i + 7]));
    EXPECT_EQ(LoadBE32(&reply[1][5 + 19 * i + 13]), book);
  }
  // Light, Spark, Mend Wounds, Keen Sight, Fireball, Bless, Lightning, Explosion.
  EXPECT_EQ(amounts, (std::vector<int>{1, 2, 3, 8, 17, 22, 26, 43}));
  EXPECT_EQ(reply[2], (Message{0x24, uint8_t(book >> 24), uint8_t(book >> 16), uint8_t(book >> 8),
                               uint8_t(book), 0xFF, 0xFF}));
}

TEST_F(Spells, ACastIsHeardAsItsWordsWithASoundAndAJournalLine) {
  AddCharacter("bob", 0, "bob", demo::kPlayerStart.x + 2, demo::kPlayerStart.y);
  auto bob = InWorld("bob");
  auto c = InWorld("alice");
  bob->Receive();
  // Fireball is spell 16: the request carries 17.
  const std::vector<Message> reply = Command(*c, kCast, "17");
  EXPECT_EQ(Lines(reply), (std::vector<std::string>{"0:Vor Kessa", "1:You cast Fireball."}));
  bool chimed = false;
  for (const Message& m : reply) chimed = chimed || (m[0] == 0x54 && LoadBE16(&m[2]) == 0x1E9);
  EXPECT_TRUE(chimed);
  // Others hear the words, not the caster's journal line.
  EXPECT_EQ(Lines(bob->Receive()), std::vector<std::string>{"0:Vor Kessa"});
}

TEST_F(Spells, SpellsTheBookLacksAndBadNumbersAreNotCast) {
  auto c = InWorld("alice");
  EXPECT_EQ(Lines(Command(*c, kCast, "20")),
            std::vector<std::string>{"1:You do not know that spell."});
  for (const char* bad : {"0", "65", "-1", "x", "", "17 0"}) {
    EXPECT_TRUE(Command(*c, kCast, bad).empty()) << bad;
  }
}

TEST_F(Spells, AScrollLetGoOverTheBookAddsItsSpell) {
  auto c = InWorld("alice");
  const std::vector<Message> opened = Command(*c, kOpenBook, "");
  const uint32_t book = LoadBE32(&opened[0][1]);
  const uint32_t pack = LoadBE32(&opened[0][14]);
  uint8_t buffer[16];
  c->Send(net::BuildUseRequest(buffer, pack));
  uint32_t scroll = 0;
  for (const Message& m : c->Receive()) {
    if (m[0] != 0x3C) continue;
    for (size_t i = 0; i < LoadBE16(&m[3]); ++i) {
      if (data::IsSpellScroll(LoadBE16(&m[5 + 19 * i + 4]))) scroll = LoadBE32(&m[5 + 19 * i]);
    }
  }
  ASSERT_NE(scroll, 0u);
  c->Send(net::BuildPickUpItem(buffer, scroll, 1));
  c->Receive();
  c->Send(net::BuildDropItem(buffer, scroll, 0xFFFF, 0xFFFF, 0, book));
  const std::vector<Message> dropped = c->Receive();
  ASSERT_FALSE(dropped.empty());
  EXPECT_EQ(dropped.front(), Message{0x29});
  EXPECT_EQ(Lines(dropped), std::vector<std::string>{"1:Poison is now in your spellbook."});
  EXPECT_EQ(Lines(Command(*c, kCast, "20")),
            (std::vector<std::string>{"0:Nox Vel", "1:You cast Poison."}));
}

}  // namespace
}  // namespace kv::server::testing
