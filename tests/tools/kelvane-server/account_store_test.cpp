// The account file: what is written comes back, odd names included; passwords are kept
// only as salted hashes; a damaged file stops the load at its line and is never saved
// over.
#include "account_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "password_hash.h"
#include "platform/files.h"
#include "platform/temp_dir.h"

namespace kv::server {
namespace {

CharacterRecord Character(const std::string& name) {
  CharacterRecord c;
  c.name = name;
  c.password = HashPassword("p w%", std::array<uint8_t, 2>{1, 2});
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
  EXPECT_TRUE(PasswordMatches(back->password, ""));
  EXPECT_EQ(back->slots[0], a.slots[0]);
  EXPECT_EQ(back->slots[3], a.slots[3]);
  EXPECT_FALSE(back->slots[1]);
  EXPECT_EQ(copy.Find("bob")->CharacterCount(), 0);
}

std::string ReadText(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

constexpr char kGoodCharacter[] = "character 0 Al pw 0 400 0 0 0 0 0 50 50 50 1144 1156 0 4\n";

// Any record it cannot read stops the load with the file and the line; the accounts in
// the file stay there, untouched by later saves, instead of being claimable again.
TEST(AccountStore, DamagedFileIsRefusedAtItsLineAndNeverSavedOver) {
  const std::string v1 = "kelvane-server accounts 1\n";
  const std::string alice = "account alice pw\n";
  const std::string utf16("\xFF\xFEk\0e\0l\0v\0\n\0", 12);
  struct Case {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"17 words", v1 + alice + "character 0 Al pw 0 400 0 0 0 0 0 50 50 50 1144 1156 0\n", 3},
      {"cut off", v1 + alice + kGoodCharacter + "character 1 Bo pw 0 40", 4},
      {"UTF-16", utf16, 1},
      {"empty", "", 1},
      {"no header", alice, 1},
      {"orphan character", v1 + kGoodCharacter + alice, 2},
      {"slot 7", v1 + alice + "character 7 Al pw 0 400 0 0 0 0 0 50 50 50 1 2 3 4\n", 3},
      {"z 300", v1 + alice + "character 2 Al pw 0 400 0 0 0 0 0 50 50 50 1 2 300 4\n", 3},
      {"bad escape", v1 + "account al%G1ce pw\n", 2},
      {"account twice", v1 + alice + "\n# note\n" + alice, 5},
      {"slot twice", v1 + alice + kGoodCharacter + kGoodCharacter, 4},
      {"unknown record", v1 + alice + "guild knights\n", 3},
      {"plain text in a hashed file", "kelvane-server accounts 2\n" + alice, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::TempDir dir;
    const std::string path = dir.File(kAccountsFileName);
    WriteText(path, c.text);
    AccountStore store(path);
    std::string error;
    EXPECT_FALSE(store.Load(&error));
    EXPECT_EQ(error.rfind(path + ":" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_EQ(store.size(), 0u);
    store.Create("mallory", "pw");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadText(path), c.text);
  }
}

// The file holds no password a reader could use, equal passwords do not look alike,
// and a file from before hashing is upgraded as it loads.
TEST(AccountStore, PasswordsAreKeptSaltedAndHashed) {
  platform::testing::TempDir dir;
  const std::string path = dir.File(kAccountsFileName);
  // One literal: gcc's -Warray-bounds misreads a concatenation of short strings.
  WriteText(path,
            "kelvane-server accounts 1\naccount alice s3cret-pw\n"
            "character 0 Al s3cret-pw 0 400 0 0 0 0 0 50 50 50 1144 1156 0 4\n");
  AccountStore store(path, 7);
  ASSERT_TRUE(store.Load());
  store.Create("bob", "s3cret-pw");
  ASSERT_TRUE(store.Save());
  const std::string text = ReadText(path);
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;

  AccountStore again(path);
  ASSERT_TRUE(again.Load());
  const AccountRecord* alice = again.Find("alice");
  const AccountRecord* bob = again.Find("bob");
  ASSERT_TRUE(alice && bob && alice->slots[0]);
  EXPECT_TRUE(PasswordMatches(alice->password, "s3cret-pw"));
  EXPECT_TRUE(PasswordMatches(alice->slots[0]->password, "s3cret-pw"));
  EXPECT_TRUE(PasswordMatches(bob->password, "s3cret-pw"));
  EXPECT_FALSE(PasswordMatches(bob->password, "s3cret-pW"));
  EXPECT_FALSE(PasswordMatches(bob->password, ""));
  EXPECT_NE(alice->password, bob->password);
  EXPECT_NE(alice->password, alice->slots[0]->password);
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
