#pragma once
// `kelvane-data generate`: writes a complete demo install into a directory.
#include <cstdint>
#include <string>

namespace kv::demo {

// Raised whenever the generator's output changes: `./dev demo` makes the demo install
// again only when the number in its stamp file is older.
inline constexpr int kGeneratorVersion = 15;
inline constexpr const char* kGeneratorStampName = "demo-generator.txt";

// False, with `error` set, when a file could not be written.
bool GenerateInstall(const std::string& outDir, uint32_t seed, std::string* error);

}  // namespace kv::demo
