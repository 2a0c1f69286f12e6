// The store the world keeps its items and mobiles in: handlers hold pointers across adds
// and removals, walks go by serial, and a copy goes on by itself.
#include "serial_store.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv::server {
namespace {

struct Thing {
  uint32_t serial = 0;
  std::string name;  // long enough to live on the heap, so a shared copy would show
};

Thing Named(uint32_t serial) { return {serial, "thing number " + std::to_string(serial) + "!!"}; }

std::vector<uint32_t> Serials(const SerialStore<Thing>& store) {
  std::vector<uint32_t> serials;
  for (const Thing& t : store) serials.push_back(t.serial);
  return serials;
}

TEST(SerialStore, ObjectsKeepTheirAddressWhileOthersComeAndGo) {
  SerialStore<Thing> store;
  Thing* first = &store.Insert(Named(5));
  std::vector<std::pair<uint32_t, Thing*>> kept;
  // Far more than a block, with removals between, so slots are taken again too.
  for (uint32_t serial = 10; serial < 2000; ++serial) {
    kept.emplace_back(serial, &store.Insert(Named(serial)));
    if (serial % 3 == 0) store.Erase(serial - 1);
  }
  EXPECT_EQ(store.Find(5), first);
  EXPECT_EQ(first->name, Named(5).name);
  size_t live = 0;
  for (auto [serial, t] : kept) {
    if (!store.contains(serial)) continue;
    ++live;
    EXPECT_EQ(store.Find(serial), t);
    EXPECT_EQ(t->name, Named(serial).name);
  }
  EXPECT_EQ(live, store.size() - 1);
  EXPECT_EQ(store.Find(9), nullptr);
  EXPECT_FALSE(store.Erase(9));
}

TEST(SerialStore, WalksInAscendingSerialsWhateverTheOrderOfAdding) {
  SerialStore<Thing> store;
  for (uint32_t serial : {40u, 7u, 300u, 12u, 8u}) store.Insert(Named(serial));
  store.Erase(12);
  // The same serial again takes the old one's place.
  store.Insert({40, "replaced"});
  for (uint32_t serial = 1000; serial < 1400; ++serial) {
    store.Erase(store.Insert(Named(serial)).serial);
  }
  store.Insert(Named(9));
  EXPECT_EQ(Serials(store), (std::vector<uint32_t>{7, 8, 9, 40, 300}));
  EXPECT_EQ(store.Find(40)->name, "replaced");
  EXPECT_EQ(store.size(), 5u);
}

TEST(SerialStore, ACopyGoesOnByItself) {
  SerialStore<Thing> original;
  for (uint32_t serial = 1; serial <= 100; ++serial) original.Insert(Named(serial));
  for (uint32_t serial = 1; serial <= 100; serial += 2) original.Erase(serial);

  SerialStore<Thing> copy(original);
  copy.Find(2)->name = "changed";
  copy.Erase(4);
  copy.Insert(Named(101));
  original.Erase(6);

  EXPECT_EQ(original.Find(2)->name, Named(2).name);
  EXPECT_TRUE(original.contains(4));
  EXPECT_FALSE(original.contains(101));
  EXPECT_TRUE(copy.contains(6));
  EXPECT_EQ(copy.size(), 50u);
  EXPECT_EQ(original.size(), 49u);
  EXPECT_NE(copy.Find(8), original.Find(8));
  EXPECT_EQ(copy.Find(8)->name, original.Find(8)->name);
}

}  // namespace
}  // namespace kv::server
