#include "platform/host_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kv::platform {
namespace {

using namespace std::chrono_literals;

// A name server that answers only when the test lets it. Its resolver holds it alive:
// a lookup's thread may outlive the test's own reference.
class GatedResolver : public std::enable_shared_from_this<GatedResolver> {
 public:
  HostLookup::Resolver Resolver() {
    return [self = shared_from_this()](const std::string& name) -> std::optional<uint32_t> {
      ++self->calls;
      std::unique_lock lock(self->mutex_);
      self->released_.wait(lock, [&] { return self->open_; });
      if (name == "nowhere") return std::nullopt;
      return 0x0A000001;
    };
  }
  void Release() {
    std::lock_guard lock(mutex_);
    open_ = true;
    released_.notify_all();
  }
  std::atomic<int> calls{0};

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
};

void AwaitLookup(const HostLookup& lookup, const std::string& name) {
  while (lookup.StillResolving(name)) std::this_thread::yield();
}

TEST(HostLookup, AnswersThatComeInTimeAreReturnedAndNotKept) {
  int calls = 0;
  HostLookup lookup(
      [&](const std::string& name) -> std::optional<uint32_t> {
        ++calls;
        return name == "kelvane.test" ? std::optional<uint32_t>(0x7F000001) : std::nullopt;
      },
      10s);
  EXPECT_EQ(lookup.Lookup("kelvane.test"), 0x7F000001u);
  EXPECT_EQ(lookup.Lookup("unknown.test"), std::nullopt);
  EXPECT_EQ(lookup.Lookup("kelvane.test"), 0x7F000001u);
  EXPECT_EQ(calls, 3);  // every lookup asks again: addresses may change between logins
}

TEST(HostLookup, AHangingResolverGivesUpAndItsLateAnswerServesTheNextLookup) {
  auto gate = std::make_shared<GatedResolver>();
  HostLookup lookup(gate->Resolver(), 1ms);
  EXPECT_EQ(lookup.Lookup("slow.test"), std::nullopt);
  EXPECT_TRUE(lookup.StillResolving("slow.test"));
  EXPECT_EQ(lookup.Lookup("slow.test"), std::nullopt);  // waits on the same lookup
  gate->Release();
  AwaitLookup(lookup, "slow.test");
  EXPECT_EQ(lookup.Lookup("slow.test"), 0x0A000001u);
  EXPECT_EQ(gate->calls, 1);
}

TEST(HostLookup, ALateFailureIsReportedOnceThenAskedAgain) {
  auto gate = std::make_shared<GatedResolver>();
  HostLookup lookup(gate->Resolver(), 1ms);
  EXPECT_EQ(lookup.Lookup("nowhere"), std::nullopt);
  gate->Release();
  AwaitLookup(lookup, "nowhere");
  EXPECT_EQ(lookup.Lookup("nowhere"), std::nullopt);
  EXPECT_FALSE(lookup.StillResolving("nowhere"));
  EXPECT_EQ(lookup.Lookup("nowhere"), std::nullopt);  // a new lookup, answered or not in 1 ms
  AwaitLookup(lookup, "nowhere");
  EXPECT_EQ(gate->calls, 2);
}

}  // namespace
}  // namespace kv::platform
