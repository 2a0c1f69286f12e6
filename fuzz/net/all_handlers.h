#pragma once
#include "net/dispatcher.h"

namespace kv::fuzz {

// Registers every server message handler the client has, so the receive fuzzer drives
// them all. Subsystems add their registration here as their handlers land.
void RegisterAllForFuzzing(net::Dispatcher& dispatcher);

}  // namespace kv::fuzz
