/*
 * Runs each host-name resolution on a detached thread and lets the caller wait only as long as its
 * patience. A Pending record, shared by the thread and the map entry for the name, carries the
 * result. Lookup reuses an existing record for the same name, so a resolution that outlasted one
 * call answers a later one. The record is removed once a result has been read.
 */
#include "platform/host_lookup.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace kv::platform {

// Shared with the resolving thread, which may outlive the lookup that started it.
struct HostLookup::Pending {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::optional<uint32_t> address;
};

HostLookup::HostLookup(Resolver resolver, std::chrono::milliseconds patience)
    : resolver_(std::move(resolver)), patience_(patience) {}

std::shared_ptr<HostLookup::Pending> HostLookup::Begin(const std::string& name) {
  auto pending = std::make_shared<Pending>();
  // The lambda holds its own copies of the shared_ptr, the resolver and the name, so it stays
  // valid after the map entry or the HostLookup itself is gone.
  auto resolve = [pending, resolver = resolver_, name] {
    std::optional<uint32_t> address = resolver(name);
    std::lock_guard lock(pending->mutex);
    pending->address = address;
    pending->done = true;
    pending->finished.notify_all();
  };
  try {
    std::thread(resolve).detach();
  } catch (const std::system_error&) {
    resolve();  // No thread to spare: wait for the resolver here.
  }
  return pending;
}

std::optional<uint32_t> HostLookup::Lookup(const std::string& name) {
  auto found = pending_.find(name);
  std::shared_ptr<Pending> pending =
      found != pending_.end() ? found->second : (pending_[name] = Begin(name));
  std::unique_lock lock(pending->mutex);
  // On timeout the record stays in pending_, so the next call for the name waits on the same
  // resolution.
  if (!pending->finished.wait_for(lock, patience_, [&] { return pending->done; })) {
    return std::nullopt;
  }
  std::optional<uint32_t> address = pending->address;
  lock.unlock();
  pending_.erase(name);
  return address;
}

bool HostLookup::StillResolving(const std::string& name) const {
  auto found = pending_.find(name);
  if (found == pending_.end()) return false;
  std::lock_guard lock(found->second->mutex);
  return !found->second->done;
}

}  // namespace kv::platform
