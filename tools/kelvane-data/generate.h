#pragma once
// `kelvane-data generate`: writes a complete demo install into a directory.
#include <cstdint>
#include <string>

namespace kv::demo {

// False, with `error` set, when a file could not be written.
bool GenerateInstall(const std::string& outDir, uint32_t seed, std::string* error);

}  // namespace kv::demo
