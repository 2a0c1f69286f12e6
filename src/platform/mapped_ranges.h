#pragma once
// The address ranges of the mapped files. A file cut short while it is mapped turns a
// read past its new end into SIGBUS; the handler finds the range that holds the faulting
// address and stops the client with a message naming the file instead of a bus error.
#include <cstddef>
#include <string_view>

namespace kv::platform {

// Registers [begin, begin + size) as `path`'s mapping and installs the handler on first
// use. Returns a slot for UnregisterMappedRange, or -1 when every slot is taken (the
// range is then simply not covered).
int RegisterMappedRange(const void* begin, size_t size, std::string_view path);
void UnregisterMappedRange(int slot);

}  // namespace kv::platform
