// The account file: what is written comes back, odd names included, and a damaged
// file loses only its damaged lines.
#include "account_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/temp_dir.h"

namespace kv::server {
namespace {

CharacterRecord Character(const std::string& name) {
  CharacterRecord c;
  c.name = name;
  c.password = "p w%";
  c.created = 1'700'000'123;
  c.body = 0x191;
  c.skinHue = 0x83EA;
  c.hairStyle = 2;
  c.hairHue = 0x44E;
  c.beardStyle = 0;
  c.strength = 60;
  c.dexterity = 25;
  c.intelligence = 15;
  c.x = 5160;
  c.y = 160;
  c.z = -5;
  c.direction = 7;
  return c;
}

TEST(AccountStore, WhatIsWrittenComesBack) {
  AccountStore store;
  AccountRecord& a = store.Create("Sir Lancelot %1", "");
  a.slots[0] = Character("Lance");
  a.slots[3] = Character("Ga\xe9l\tthe \"quick\"");
  store.Create("bob", "pw");

  AccountStore copy;
  copy.Parse(store.Serialize());
  ASSERT_EQ(copy.size(), 2u);
  const AccountRecord* back = copy.Find("Sir Lancelot %1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->password, "");
  EXPECT_EQ(back->slots[0], a.slots[0]);
  EXPECT_EQ(back->slots[3], a.slots[3]);
  EXPECT_FALSE(back->slots[1]);
  EXPECT_EQ(copy.Find("bob")->CharacterCount(), 0);
}

TEST(AccountStore, DamagedLinesAreSkipped) {
  AccountStore store;
  store.Parse(
      "character 0 orphan pw 0 400 0 0 0 0 0 50 50 50 1 2 3 4\n"
      "account alice pw\n"
      "character 0 good pw 0 400 0 0 0 0 0 50 50 50 1144 1156 0 4\n"
      "character 7 badslot pw 0 400 0 0 0 0 0 50 50 50 1 2 3 4\n"
      "character 1 short pw 0 400\n"
      "character 2 badz pw 0 400 0 0 0 0 0 50 50 50 1 2 300 4\n"
      "character 3 baddir pw 0 400 0 0 0 0 0 50 50 50 1 2 3 9\n"
      "character 4 badhex%G1 pw 0 400 0 0 0 0 0 50 50 50 1 2 3 4\n"
      "account\n"
      "something else\n");
  ASSERT_EQ(store.size(), 1u);
  const AccountRecord* alice = store.Find("alice");
  ASSERT_TRUE(alice);
  EXPECT_EQ(alice->CharacterCount(), 1);
  ASSERT_TRUE(alice->slots[0]);
  EXPECT_EQ(alice->slots[0]->name, "good");
  EXPECT_EQ(alice->slots[0]->x, 1144);
}

TEST(AccountStore, SavesAndLoadsItsFile) {
  platform::testing::TempDir dir;
  const std::string path = dir.File(kAccountsFileName);
  AccountStore store(path);
  EXPECT_TRUE(store.Load());  // no file yet: empty
  store.Create("alice", "pw").slots[1] = Character("Al");
  ASSERT_TRUE(store.Save());
  AccountStore again(path);
  ASSERT_TRUE(again.Load());
  ASSERT_TRUE(again.Find("alice"));
  EXPECT_EQ(again.Find("alice")->slots[1], store.Find("alice")->slots[1]);
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A kill during a write leaves the writer's temporary beside the file, passwords and all:
// the next start removes those (and only those), and a rewrite keeps the file's mode.
TEST(AccountStore, StartRemovesStaleTemporariesAndSavesKeepTheMode) {
  namespace fs = std::filesystem;
  platform::testing::TempDir dir;
  const std::string path = dir.File(kAccountsFileName);
  AccountStore first(path);
  first.Create("alice", "pw");
  ASSERT_TRUE(first.Save());
  const std::string stale[] = {path + ".tmpa1B2c3", path + ".tmpZZZZZZ"};
  const std::string kept[] = {path + ".tmp",
                              path + ".tmpabc",
                              path + ".tmpabcdefg",
                              path + ".tmp-x_yz",
                              dir.File("kv.cfg.tmpa1B2c3"),
                              dir.File("notes.txt")};
  for (const std::string& f : stale) WriteText(f, "account mallory secret\n");
  for (const std::string& f : kept) WriteText(f, "mine");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

  AccountStore again(path);
  ASSERT_TRUE(again.Load());
  for (const std::string& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  again.Create("bob", "pw");
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AccountStore, FieldEncoding) {
  EXPECT_EQ(EncodeField(""), "%");
  EXPECT_EQ(EncodeField("a b%"), "a%20b%25");
  EXPECT_EQ(DecodeField("a%20b%25"), "a b%");
  EXPECT_EQ(DecodeField("%"), "");
  EXPECT_FALSE(DecodeField("abc%2"));
  EXPECT_FALSE(DecodeField("%zz"));
}

}  // namespace
}  // namespace kv::server
