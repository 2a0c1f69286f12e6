#pragma once
// `kelvane-data iff FILE`: the tree of FORMs and CHUNKs of an IFF file, one element a line.
#include <ostream>
#include <string>

namespace kv::demo {

// Returns the process exit status: 0, or 1 when the file cannot be read or is malformed.
int DumpIff(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace kv::demo
